// The font table with the two built-in fonts, selection by number, and the text
// renderer of the VESA back-end.
#include "backends/vesa/bitmap_fonts.h"

#include <cstdio>
#include <cstring>

#include "gfx/font_data.h"
#include "backends/vesa/vesa_state.h"

namespace vesa {

FontTable fontTable{};
int16_t glyphRowBytes = 1;

namespace {

// Text is laid out on a fixed 1024 x 768 area whatever the mode; the bitmap
// expansion then leaves out what the mode's screen does not have.
constexpr int textAreaRight = 1023;
constexpr int textAreaBottom = 767;

int rowBytesForWidth(int width) {
    return width <= 8 ? 1 : width <= 16 ? 2 : 4;
}

void enterFont(int index, const char* name, int16_t number, int16_t width, int16_t height,
               const uint8_t* glyphs) {
    FontEntry& entry = fontTable.entries[index];
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.number = number;
    entry.firstCharacter = 0;
    entry.lastCharacter = 255;
    entry.cellWidth = width;
    entry.cellHeight = height;
    entry.glyphData = glyphs;
}

// One glyph row with its first `shift` columns dropped, the rest moved to the left
// across the row's bytes.
void shiftRowLeft(const uint8_t* row, int rowBytes, int shift, uint8_t* shifted) {
    uint64_t bits = 0;
    for (int i = 0; i < rowBytes; ++i)
        bits = bits << 8 | row[i];
    bits <<= shift;
    for (int i = rowBytes - 1; i >= 0; --i, bits >>= 8)
        shifted[i] = uint8_t(bits);
}

void drawGlyph(const FontEntry& font, int x, int y, const uint8_t* glyph) {
    const int width = font.cellWidth;
    const int height = font.cellHeight;
    const int rowBytes = glyphRowBytes;
    int firstRow = 0;
    int rows = height;
    if (y < 0) {
        firstRow = -y;
        rows -= firstRow;
    }
    if (y + height - 1 > textAreaBottom)
        rows -= y + height - 1 - textAreaBottom;
    if (rows <= 0)
        return;
    const int top = y + firstRow;
    const uint8_t* bits = glyph + firstRow * rowBytes;

    if (x >= 0 && x + width - 1 <= textAreaRight) {
        expandBitmap(x, top, width, rows, bits);
        return;
    }
    // Cut by the left or right edge of the text area: row by row.
    int visibleWidth = width;
    if (x + width - 1 > textAreaRight)
        visibleWidth = textAreaRight + 1 - x;
    int shift = 0;
    int left = x;
    if (x < 0) {
        shift = -x;
        visibleWidth -= shift;
        left = 0;
    }
    uint8_t shifted[4];
    for (int row = 0; row < rows; ++row, bits += rowBytes) {
        shiftRowLeft(bits, rowBytes, shift, shifted);
        expandBitmap(left, top + row, visibleWidth, 1, shifted);
    }
}

} // namespace

void initFontTable() {
    for (FontEntry& entry : fontTable.entries) {
        entry = FontEntry{};
        entry.number = -1;
    }
    enterFont(0, "IBM 8x12", 0, 8, 12, fontData8x12);
    enterFont(1, "IBM 12x18", 1, 12, 18, fontData12x18);
    fontTable.count = 2;
    fontTable.current = 0;
}

int16_t selectFontByNumber(int16_t number) {
    for (int i = 0; i < fontTable.count && i < fontTableCapacity; ++i) {
        if (fontTable.entries[i].number == number) {
            fontTable.current = int16_t(i);
            return 0;
        }
    }
    std::printf("font %d not found!\n", number);
    return 1;
}

int16_t drawText(int16_t x, int16_t y, int16_t count, const char* text) {
    const FontEntry& font = fontTable.entries[fontTable.current];
    if (text == nullptr || font.glyphData == nullptr)
        return font.cellWidth;
    const int length = count > 0 ? count : int(std::strlen(text));
    glyphRowBytes = int16_t(rowBytesForWidth(font.cellWidth));
    const int glyphBytes = glyphRowBytes * font.cellHeight;
    int left = x;
    for (int i = 0; i < length; ++i, left += font.cellWidth) {
        const int code = static_cast<unsigned char>(text[i]);
        if (left > textAreaRight || left + font.cellWidth - 1 < 0)
            continue;
        if (code < font.firstCharacter || code > font.lastCharacter)
            continue;
        drawGlyph(font, left, y, font.glyphData + (code - font.firstCharacter) * glyphBytes);
    }
    return font.cellWidth;
}

} // namespace vesa
