// Glyph data of the two built-in bitmap fonts: code page 437, 256 glyphs each, in
// code order, one bit per pixel with the most significant bit leftmost. A glyph
// row is 1 byte in the 8 x 12 font and 2 bytes in the 12 x 18 font. The VESA
// back-end draws both; the generic layer draws the 8 x 12 glyphs. Both live with the
// data the boards share (fonts/).
#pragma once

#include "fonts/font_12x18.h"
#include "fonts/font_8x12.h"

#include <cstdint>

constexpr int fontGlyphCount = 256;
constexpr int font8x12GlyphBytes = 12;
constexpr int font12x18GlyphBytes = 36;
