// Any file handed to the TGA reader: it must come back without a crash, a hang or
// an access out of bounds.
#include "fuzz_screen.h"

#include "imagefiles/targa_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzInput(data, size, [](ByteReader& input, ImageSink& sink, const LoadOptions& options) {
        readTarga("INPUT.TGA", input, sink, options);
    });
    return 0;
}
