#include "gfx/true_colour_rows.h"

#include "gfx/dither.h"
#include "gfx/generic_layer.h"
#include "gfx/graphics_driver.h"

#include <cstddef>
#include <vector>

namespace {

// One row of output, grown to the widest row seen: 15-bit words or 32-bit pixels.
std::vector<uint8_t> rowBuffer;

uint8_t* rowSpace(size_t bytes) {
    if (rowBuffer.size() < bytes) {
        rowBuffer.resize(bytes);
    }
    return rowBuffer.data();
}

// Each row is dithered on its own, so every row starts its dither phase afresh from
// its own screen position.
void rowsAs15Bit(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* triplets) {
    auto* words = reinterpret_cast<uint16_t*>(rowSpace(size_t(width) * 2));
    const size_t rowBytes = size_t(width) * 3;
    for (int row = 0; row < height; ++row) {
        const int16_t screenY = int16_t(y + row);
        dither_rgb555(x, screenY, int16_t(x + width - 1), screenY, triplets, words);
        graphicsDriver->writeBlock(x, screenY, width, 1, words);
        triplets += rowBytes;
    }
}

// The generic layer's pixel: green, red, blue, then a zero byte.
void rowsAs32Bit(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* triplets) {
    uint8_t* pixels = rowSpace(size_t(width) * genericPixelBytes);
    for (int row = 0; row < height; ++row) {
        uint8_t* out = pixels;
        for (int column = 0; column < width; ++column) {
            storeGenericPixel(out, genericPixelOf(triplets[2], triplets[1], triplets[0]));
            out += genericPixelBytes;
            triplets += 3;
        }
        graphicsDriver->writeBlock(x, int16_t(y + row), width, 1, pixels);
    }
}

} // namespace

void trueColourRows(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* triplets) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (currentModeEntry->bitsPerPixel == 16) {
        rowsAs15Bit(x, y, width, height, triplets);
    } else {
        rowsAs32Bit(x, y, width, height, triplets);
    }
}
