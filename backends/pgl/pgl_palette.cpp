// The palette slots: entries written one by one or, on the boards that take it, as a
// range; read back one entry per packet.
#include "backends/pgl/pgl_state.h"

namespace pgl {

void setPaletteEntry(int16_t index, int16_t red, int16_t green, int16_t blue) {
    sendPaletteEntry(uint8_t(index), uint8_t(red), uint8_t(green), uint8_t(blue));
}

void setPaletteRange(int16_t count, int16_t first, const uint8_t* triplets) {
    if (!writesPaletteRanges()) {
        return; // types 2 and 6 know no range write
    }
    sendWritePalette(count, uint8_t(first), triplets);
}

void getPaletteEntry(int16_t index, uint8_t* rgb) {
    if (rgb == nullptr) {
        return;
    }
    sendReadPaletteEntry(uint8_t(index), rgb);
}

int16_t getPaletteRange(int16_t count, int16_t first, uint8_t* triplets) {
    const auto entries = int16_t(int8_t(uint8_t(count)));
    // The byte may say more than the caller's count (a negative count): the buffer
    // holds count entries, no more.
    for (int16_t k = 0; k < entries && k < count && triplets != nullptr; ++k) {
        sendReadPaletteEntry(uint8_t(first + k), triplets + 3 * k);
    }
    return entries;
}

} // namespace pgl
