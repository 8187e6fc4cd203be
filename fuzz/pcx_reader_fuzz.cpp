// Any file handed to the PCX reader: it must come back without a crash, a hang or
// an access out of bounds.
#include "fuzz_screen.h"

#include "imagefiles/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFuzzInput(data, size, "PCX",
                  [](const char* name) { read_pcx_file(name, keepImageOrigin); });
    return 0;
}
