// The palette: 256 entries of red, green and blue with 8-bit components. It powers up
// as a grey ramp; 4-bit screens show the first 16 entries.

#include "machine/pc_state.h"

namespace machine::pgl {

void resetPalette() {
    auto& palette = board().palette;
    for (int index = 0; index < 256; ++index) {
        palette[size_t(index) * 3] = palette[size_t(index) * 3 + 1] =
            palette[size_t(index) * 3 + 2] = uint8_t(index);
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
