// The palette: 256 entries of red, green and blue with 8-bit components and a fourth
// byte the board keeps but does not show. It powers up as a grey ramp.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::tiga {

void resetPalette() {
    auto& palette = board().palette;
    for (int index = 0; index < 256; ++index) {
        uint8_t* entry = palette.data() + index * 4;
        entry[0] = entry[1] = entry[2] = uint8_t(index);
        entry[3] = 0;
    }
}

void setPaletteEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue, uint8_t fourth) {
    if (index > 255) {
        return;
    }
    uint8_t* entry = board().palette.data() + index * 4;
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    entry[3] = fourth;
}

// As many whole entries as the count asks, the data holds and the palette has room for.
void writePalette(uint32_t start, uint32_t count, const uint8_t* entries, uint32_t bytes) {
    if (start > 255 || entries == nullptr) {
        return;
    }
    const uint32_t written = std::min({count, bytes / 4, 256 - start});
    std::memcpy(board().palette.data() + start * 4, entries, size_t(written) * 4);
}

std::array<uint8_t, 3> paletteColour(uint8_t index) {
    const uint8_t* entry = board().palette.data() + index * 4;
    return {entry[0], entry[1], entry[2]};
}

} // namespace machine::tiga
