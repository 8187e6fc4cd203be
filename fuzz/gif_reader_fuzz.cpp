// Any file handed to the GIF reader: it must come back, or end through one of its
// documented exits, without a crash, a hang or an access out of bounds.
#include "fuzz_screen.h"

#include "imagefiles/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzInput(data, size, [](ByteReader& input, ImageSink& sink, const LoadOptions& options) {
        readGif("INPUT.GIF", input, sink, options);
    });
    return 0;
}
