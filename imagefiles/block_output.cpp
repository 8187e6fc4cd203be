#include "imagefiles/block_output.h"

#include "gfx/dither.h"
#include "gfx/generic_layer.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

#include <cstring>
#include <vector>

namespace {

// Three bytes for every pixel of the largest block seen so far.
std::vector<uint8_t> conversionBuffer;

uint8_t* conversionSpace(int16_t width, int16_t height) {
    const size_t needed = size_t(width) * size_t(height) * 3;
    if (conversionBuffer.size() < needed) {
        conversionBuffer.resize(needed);
    }
    return conversionBuffer.data();
}

bool emptyBlock(int16_t width, int16_t height) {
    return width <= 0 || height <= 0;
}

// Each index becomes the blue, green, red triplet of its palette entry.
uint8_t* indicesToTriplets(int16_t width, int16_t height, const uint8_t* pixels) {
    uint8_t* out = conversionSpace(width, height);
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        const PaletteEntry& entry = currentPalette.entries[pixels[i]];
        out[3 * i] = entry.blue;
        out[3 * i + 1] = entry.green;
        out[3 * i + 2] = entry.red;
    }
    return out;
}

} // namespace

void blockOutputIndexed8(int16_t x, int16_t y, int16_t width, int16_t height,
                         const uint8_t* pixels) {
    graphicsDriver->writeBlock(int16_t(imageOriginX + x), int16_t(imageOriginY + y), width, height,
                               pixels);
}

void blockOutputUniform8(int16_t x, int16_t y, int16_t width, int16_t height,
                         const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const int16_t screenX = int16_t(imageOriginX + x), screenY = int16_t(imageOriginY + y);
    uint8_t* buffer = indicesToTriplets(width, height, pixels);
    dither_rgb332(screenX, screenY, width, height, buffer, buffer);
    graphicsDriver->writeBlock(screenX, screenY, width, height, buffer);
}

void blockOutputIndexed16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    uint8_t* out = conversionSpace(width, height);
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t word = paletteWord(pixels[i]);
        std::memcpy(out + 2 * i, &word, 2);
    }
    graphicsDriver->writeBlock(int16_t(imageOriginX + x), int16_t(imageOriginY + y), width, height,
                               out);
}

void blockOutputUniform16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const int16_t screenX = int16_t(imageOriginX + x), screenY = int16_t(imageOriginY + y);
    uint8_t* buffer = indicesToTriplets(width, height, pixels);
    dither_rgb555(screenX, screenY, int16_t(screenX + width - 1), int16_t(screenY + height - 1),
                  buffer, reinterpret_cast<uint16_t*>(buffer));
    graphicsDriver->writeBlock(screenX, screenY, width, height, buffer);
}

// The block output of 24- and 32-bit modes: each index becomes the generic layer's
// pixel from the palette's component tables, a row at a time.
void blockOutputTrueColour(int16_t x, int16_t y, int16_t width, int16_t height,
                           const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const size_t rowBytes = size_t(width) * genericPixelBytes;
    if (conversionBuffer.size() < rowBytes) {
        conversionBuffer.resize(rowBytes);
    }
    uint8_t* row = conversionBuffer.data();
    for (int16_t line = 0; line < height; ++line) {
        for (int16_t column = 0; column < width; ++column) {
            const uint8_t index = *pixels++;
            storeGenericPixel(row + size_t(column) * genericPixelBytes,
                              genericPixelOf(uint8_t(paletteRed[index]),
                                             uint8_t(paletteGreen[index]),
                                             uint8_t(paletteBlue[index])));
        }
        graphicsDriver->writeBlock(int16_t(imageOriginX + x), int16_t(imageOriginY + y + line),
                                   width, 1, row);
    }
}
