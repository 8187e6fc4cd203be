// Glyphs of a bitmap font. Each pixel's source is the colour or the background, and goes
// through transparency and the raster operation as any other source pixel.
#include "machine/raster/raster_internal.h"

#include <algorithm>

namespace machine::raster {

void drawGlyph(Surface& surface, const DrawState& state, int x, int y, const Glyph& glyph) {
    const Area area = drawArea(surface, state);
    if (glyph.rows == nullptr || glyph.width <= 0 || glyph.height <= 0 || glyph.bytesPerRow <= 0 ||
        area.empty() || state.op == RasterOp::Dest || uint8_t(state.op) >= rasterOpCount) {
        return;
    }
    // A row holds bytesPerRow * 8 pixels at most: nothing is read past it.
    const int64_t width = std::min<int64_t>(glyph.width, int64_t(glyph.bytesPerRow) * 8);
    const int64_t firstRow = std::max<int64_t>(0, int64_t(area.top) - y);
    const int64_t lastRow = std::min<int64_t>(glyph.height, int64_t(area.bottom) - y) - 1;
    const int64_t firstColumn = std::max<int64_t>(0, int64_t(area.left) - x);
    const int64_t lastColumn = std::min<int64_t>(width, int64_t(area.right) - x) - 1;
    const int bytesPerPixel = surface.bytesPerPixel;
    const uint32_t mask = pixelMask(bytesPerPixel);
    const uint32_t colour = state.colour & mask;
    const uint32_t background = state.background & mask;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const uint8_t* bits = glyph.rows + size_t(row) * size_t(glyph.bytesPerRow);
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const bool set = (bits[column / 8] >> (7 - column % 8)) & 1;
            const uint32_t source = set ? colour : background;
            if (state.transparent && source == 0) {
                continue;
            }
            fillRow(state.op, source, pixelAddress(surface, int(x + column), int(y + row)), 1,
                    bytesPerPixel);
        }
    }
}

} // namespace machine::raster
