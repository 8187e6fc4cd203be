// Screen pixels as the driver's block operations carry them, blockPixelBytes() bytes
// each: a palette index on 4- and 8-bit screens, a 15-bit word on 16-bit screens, four
// bytes (green, red, blue, 0) on 24- and 32-bit screens. The fatbits editor keeps them
// as they come, so that painting a cell back puts back exactly what was there on every
// depth.
#pragma once

#include <cstdint>

struct PixelColour {
    int16_t red, green, blue; // 0-255 each
};

// The colour a pixel of `pixelBytes` bytes shows: through the palette's component
// tables for an index, the components widened to 8 bits for a 15-bit word.
PixelColour screenPixelColour(const uint8_t* pixel, int16_t pixelBytes);
