// The 8 x 12 glyphs shared by the VESA display's text and the TIGA board's built-in
// font, so that menus and dialogs have the same geometry on both displays: code page
// 437, 256 glyphs in code order, 12 rows of one byte each, the most significant bit
// leftmost. Data only; it includes nothing of the program or the PC.
#pragma once

#include <cstdint>

extern const uint8_t fontData8x12[256 * 12];
