#include "edit/screen_pixel.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

namespace {
// As the HiColor DAC widens a 5-bit level: the top bits repeat below.
int16_t widenFiveBits(int level) {
    return int16_t((level << 3) | (level >> 2));
}
} // namespace

PixelColour screenPixelColour(const uint8_t* pixel, int16_t pixelBytes) {
    switch (pixelBytes) {
    case 1:
        return PixelColour{paletteRed[pixel[0]], paletteGreen[pixel[0]], paletteBlue[pixel[0]]};
    case 2: {
        const int word = pixel[0] | (pixel[1] << 8);
        return PixelColour{widenFiveBits((word >> 10) & 31), widenFiveBits((word >> 5) & 31),
                           widenFiveBits(word & 31)};
    }
    default:
        return PixelColour{pixel[1], pixel[0], pixel[2]};
    }
}
