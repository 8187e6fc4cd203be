// Text of the generic layer: each glyph row is read, its set bits become the current
// colour, and the row is written back. The glyph is stored whatever the raster
// operation, and the viewport does not apply.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 12;

// Columns of the cell that lie on the screen are drawn; a row off the screen would
// land on another line of the frame buffer or outside it.
void drawGlyph(int32_t x, int32_t y, const uint8_t* glyph) {
    const int32_t firstColumn = std::max<int32_t>(0, -x);
    const int32_t lastColumn = std::min<int32_t>(cellWidth - 1, screenMaxX - x);
    if (lastColumn < firstColumn) {
        return;
    }
    const uint32_t bytes = uint32_t(lastColumn - firstColumn + 1) * genericPixelBytes;
    uint8_t row[cellWidth * genericPixelBytes];
    for (int32_t line = 0; line < cellHeight; ++line) {
        const int32_t screenY = y + line;
        if (screenY < 0 || screenY > screenMaxY || glyph[line] == 0) {
            continue;
        }
        const uint32_t address = genericBitAddress(int16_t(x + firstColumn), int16_t(screenY));
        readSpan(address, row, bytes);
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            if (glyph[line] & (1 << column)) {
                storeGenericPixel(row + (column - firstColumn) * genericPixelBytes,
                                  genericState.colour);
            }
        }
        writeSpan(row, address, bytes);
    }
}

} // namespace

int16_t genericDrawText(int16_t x, int16_t y, int16_t count, const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const size_t length = count < 0 ? std::strlen(text) : size_t(count);
    for (size_t i = 0; i < length; ++i) {
        const int32_t left = int32_t(x) + int32_t(i) * cellWidth;
        if (left > screenMaxX) {
            break;
        }
        drawGlyph(left, y, genericFontGlyph(uint8_t(text[i])));
    }
    return 0;
}

int32_t genericTextWidth(const char* text) {
    return text != nullptr ? int32_t(std::strlen(text)) * cellWidth : 0;
}
