// Any file handed to the RAW image reader: it must come back without a crash, a hang or
// an access out of bounds.
#include "fuzz_screen.h"

#include "imagefiles/raw_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzInput(data, size, [](ByteReader& input, ImageSink& sink, const LoadOptions&) {
        readRaw(input, sink);
    });
    return 0;
}
