// The hardware cursor: a cross the scanout lays over the picture, never drawn into
// the frame buffer. Its pixels are the screen's own, exclusive-ored: in palette modes
// the index with the colour under the mask, in direct-colour modes every colour bit,
// so it shows on any picture. Attributes (3E44h): colour, mask, the length of each
// arm from the centre, and a shape (one shape: the cross). The centre stays uncovered.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

namespace {

uint32_t inversion(const Cursor& cursor) {
    switch (currentMode().pixelSize) {
    case 8:
        return cursor.colour & cursor.mask & 0xFF;
    case 16:
        return 0x7FFF; // the 5-5-5 colour bits
    default:
        return 0x00FFFFFF;
    }
}

void invertAt(ScreenPixels& screen, int x, int y, uint32_t bits) {
    if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
        screen.values[size_t(y) * size_t(screen.width) + size_t(x)] ^= bits;
    }
}

} // namespace

void resetCursor() {
    board().cursor = Cursor{};
}

void setCursorAttributes(uint32_t colour, uint32_t mask, int size, int shape) {
    Cursor& cursor = board().cursor;
    cursor.colour = colour;
    cursor.mask = mask;
    cursor.size = std::clamp(size, 1, 64);
    cursor.shape = shape;
}

void drawCursor(ScreenPixels& screen) {
    const Cursor& cursor = board().cursor;
    if (!cursor.shown) {
        return;
    }
    const uint32_t bits = inversion(cursor);
    for (int arm = 1; arm <= cursor.size; ++arm) {
        invertAt(screen, cursor.x - arm, cursor.y, bits);
        invertAt(screen, cursor.x + arm, cursor.y, bits);
        invertAt(screen, cursor.x, cursor.y - arm, bits);
        invertAt(screen, cursor.x, cursor.y + arm, bits);
    }
}

} // namespace machine::tiga
