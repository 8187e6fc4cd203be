// Any file handed to the PCX reader: it must come back without a crash, a hang or
// an access out of bounds.
#include "fuzz_screen.h"

#include "imagefiles/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzInput(data, size, [](ByteReader& input, ImageSink& sink, const LoadOptions& options) {
        readPcx(input, sink, options);
    });
    return 0;
}
