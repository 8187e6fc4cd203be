// The palette: 256 entries of red, green and blue with 8-bit components. It powers up
// as a colour cube; 4-bit screens show the first 16 entries.

#include "machine/pc_state.h"

namespace machine::pgl {

// Index bits RRRGGGBB. A program that marks what it shows by inverting indices needs
// an index and its inverse to differ on the screen; on a grey ramp the middle greys
// 7Fh and 80h would look the same.
void resetPalette() {
    constexpr uint8_t redGreenLevels[8] = {0, 32, 64, 96, 128, 160, 192, 255};
    constexpr uint8_t blueLevels[4] = {0, 64, 128, 255};
    for (int index = 0; index < 256; ++index) {
        setPaletteEntry(index, redGreenLevels[(index >> 5) & 7], redGreenLevels[(index >> 2) & 7],
                        blueLevels[index & 3]);
    }
}

void setPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index < 0 || index > 255) {
        return;
    }
    uint8_t* entry = board().palette.data() + size_t(index) * 3;
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
}

std::array<uint8_t, 3> paletteColour(uint8_t index) {
    const uint8_t* entry = board().palette.data() + size_t(index) * 3;
    return {entry[0], entry[1], entry[2]};
}

} // namespace machine::pgl
