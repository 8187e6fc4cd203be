// Any bytes handed to the TIGA board as a font file: installing must refuse or accept
// them without a crash or an access out of bounds, and an accepted font must draw
// every character. The bytes are put at the very end of the board's memory, so a
// length that lies runs into the end rather than into slack.
#include "machine/pc_state.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace tiga = machine::tiga;
    static bool booted = false;
    if (!booted) {
        machine::Config config;
        config.display = machine::DisplayKind::Tiga;
        machine::boot(config);
        booted = true;
    }
    const uint32_t bytes = uint32_t(std::min<size_t>(size, tiga::heapBytes));
    const uint32_t byteAddress = tiga::boardMemoryBytes - bytes;
    tiga::hostToBoard(data, byteAddress * 8, bytes);
    const uint32_t number = tiga::installFont(byteAddress * 8);
    if (number != 0 && tiga::selectFont(int(number))) {
        std::string all;
        for (int code = 1; code < 256; ++code) {
            all.push_back(char(code));
        }
        tiga::drawText(-5, 470, all);
        tiga::textWidth(all);
        tiga::resetFonts();
    }
    return 0;
}
