// The 12 x 18 glyphs shared by the VESA display's large font and the PGL board's text
// on the board type with the larger cell: code page 437, 256 glyphs in code order, 18
// rows of two bytes each, the most significant bit of the first byte leftmost. Data
// only; it includes nothing of the program or the PC.
#pragma once

#include <cstdint>

extern const uint8_t fontData12x18[256 * 36];
