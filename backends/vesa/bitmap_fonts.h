// The VESA back-end's text: a table of bitmap fonts with the two built-in ones,
// selection by number, and the renderer of the draw-text slot. Text has a
// transparent background: only the 1 bits of a glyph are drawn.
#pragma once

#include <cstdint>

namespace vesa {

struct FontEntry {
    char name[30];
    int16_t number; // -1: a free entry
    int16_t firstCharacter;
    int16_t lastCharacter;
    int16_t cellWidth;
    int16_t cellHeight;
    const uint8_t* glyphData;
};

constexpr int fontTableCapacity = 4;

struct FontTable {
    FontEntry entries[fontTableCapacity];
    int16_t count;
    int16_t current;
};

extern FontTable fontTable;
// Bytes per glyph row of the text being drawn; the bitmap expansion steps by it.
extern int16_t glyphRowBytes;

void initFontTable();
// 0, or 1 after "font %d not found!\n" with the current font left as it was.
int16_t selectFontByNumber(int16_t number);
// Count 0 or less draws the whole zero-terminated text. Returns the cell width.
int16_t drawText(int16_t x, int16_t y, int16_t count, const char* text);

} // namespace vesa
