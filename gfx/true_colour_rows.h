// True-colour pixels (blue, green, red bytes) onto a 16-, 24- or 32-bit screen.
// Image readers and the shaded triangles call it directly, not through the table.
#pragma once

#include <cstdint>

// A block of width x height triplets, rows from the top, whose top-left pixel lands
// at the absolute screen position (x, y).
void trueColourRows(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* triplets);
