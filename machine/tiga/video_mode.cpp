// The monitor shows either the PC's text screen or the board's graphics: mode −1
// (FFFFh) is TIGA graphics, any other number the text screen, which entry 28 reports
// back as it was given. Leaving graphics keeps the last picture for a screenshot.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

namespace {

constexpr uint16_t styleClearScreen = 0x0002;

} // namespace

uint16_t setVideoMode(uint16_t mode, uint16_t style) {
    Board& tiga = board();
    if (mode == tigaVideoMode) {
        if (style & styleClearScreen) {
            std::fill(tiga.memory.begin(), tiga.memory.begin() + frameBufferBytes, uint8_t(0));
        }
        tiga.graphicsMode = true;
        return 1;
    }
    if (tiga.graphicsMode) {
        keepGraphicsFrame();
    }
    tiga.graphicsMode = false;
    tiga.textMode = mode;
    return 1;
}

uint16_t currentVideoMode() {
    const Board& tiga = board();
    return tiga.graphicsMode ? tigaVideoMode : tiga.textMode;
}

} // namespace machine::tiga
