// Text (88h) in character cells of the shared glyph library: 8 x 12, or 12 x 18 when the
// character size is 12 (board type 16 starts so; 81h switches). The first cell's top
// row is the row above the current point (device y + 1), so that a host that puts the
// current point one row under a cell's top left corner finds its text there. Only the
// glyphs' set pixels are drawn, in the colour through the raster operation: a cell has
// no background, and black letters stay black on a transparent board. The current point
// moves on by the cells drawn.

#include "machine/pc_state.h"

#include "fonts/font_12x18.h"
#include "fonts/font_8x12.h"

namespace machine::pgl {

namespace {

struct Cells {
    const uint8_t* glyphs;
    int width;
    int height;
    int bytesPerRow;
};

Cells cells() {
    if (board().characterSize == 12) {
        return {fontData12x18, 12, 18, 2};
    }
    return {fontData8x12, 8, 12, 1};
}

} // namespace

void drawText(const uint8_t* text, size_t count) {
    Board& pgl = board();
    const Cells font = cells();
    raster::Surface surface = screenSurface();
    raster::DrawState state = pgl.draw;
    state.transparent = false;
    const int top = screenRow(pgl.currentY + 1);
    for (size_t index = 0; index < count; ++index) {
        const int left = pgl.currentX + int(index) * font.width;
        const uint8_t* glyph =
            font.glyphs + size_t(text[index]) * size_t(font.height * font.bytesPerRow);
        for (int row = 0; row < font.height; ++row) {
            const uint8_t* bits = glyph + row * font.bytesPerRow;
            for (int column = 0; column < font.width; ++column) {
                if (bits[column / 8] & (0x80 >> (column % 8))) {
                    raster::plotPixel(surface, state, left + column, top + row);
                }
            }
        }
    }
    pgl.currentX = int(int16_t(pgl.currentX + int(count) * font.width));
}

} // namespace machine::pgl
