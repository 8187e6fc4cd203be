/*
 * Writes blocks of palette indices to the screen through graphicsDriver, offset by the image
 * origin. Indexed routines hand the driver the indices or their 16-bit palette words. Uniform
 * routines expand each index to its palette colour, dither that onto the mode's format in the same
 * buffer, and write the result. The true-colour routine builds generic pixels a row at a time.
 * blockOutput picks the routine from the current mode's depth on every call.
 */
#include "imagefiles/block_output.h"

#include "gfx/dither.h"
#include "gfx/generic_layer.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

#include <cstring>
#include <vector>

namespace {

bool emptyBlock(int16_t width, int16_t height) {
    // Routines that test this write nothing for a block with a side of zero or less.
    return width <= 0 || height <= 0;
}

// Each index becomes the blue, green, red triplet of its palette entry.
std::vector<uint8_t> indicesToTriplets(int16_t width, int16_t height, const uint8_t* pixels) {
    // A 4 x 2 block, for example, gives 8 indices and 24 output bytes.
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> out(count * 3);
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
    // No empty-block test here: the sides reach the driver unchanged.
    graphicsDriver->writeBlock(int16_t(imageOriginX + x), int16_t(imageOriginY + y), width, height,
                               pixels);
}

void blockOutputUniform8(int16_t x, int16_t y, int16_t width, int16_t height,
                         const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const int16_t screenX = int16_t(imageOriginX + x), screenY = int16_t(imageOriginY + y);
    std::vector<uint8_t> buffer = indicesToTriplets(width, height, pixels);
    // The dither writes its result over the triplets in the same buffer, which is then written at
    // the same screen position.
    dither_rgb332(screenX, screenY, width, height, buffer.data(), buffer.data());
    graphicsDriver->writeBlock(screenX, screenY, width, height, buffer.data());
}

void blockOutputIndexed16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> out(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // memcpy stores the word in the machine's byte order without needing an aligned address; 3
        // pixels give 6 bytes.
        const uint16_t word = paletteWord(pixels[i]);
        std::memcpy(out.data() + 2 * i, &word, 2);
    }
    graphicsDriver->writeBlock(int16_t(imageOriginX + x), int16_t(imageOriginY + y), width, height,
                               out.data());
}

void blockOutputUniform16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    const int16_t screenX = int16_t(imageOriginX + x), screenY = int16_t(imageOriginY + y);
    std::vector<uint8_t> buffer = indicesToTriplets(width, height, pixels);
    // This dither takes the block's inclusive corners: a 4 x 2 block at (10, 20) gives (10, 20) to
    // (13, 21). Its 2-byte results are written over the buffer, which holds 3 bytes per pixel.
    dither_rgb555(screenX, screenY, int16_t(screenX + width - 1), int16_t(screenY + height - 1),
                  buffer.data(), reinterpret_cast<uint16_t*>(buffer.data()));
    graphicsDriver->writeBlock(screenX, screenY, width, height, buffer.data());
}

// The block output of 24- and 32-bit modes: each index becomes the generic layer's
// pixel from the palette's component tables, a row at a time.
void blockOutputTrueColour(int16_t x, int16_t y, int16_t width, int16_t height,
                           const uint8_t* pixels) {
    if (emptyBlock(width, height)) {
        return;
    }
    // One row buffer is reused for every line, each written as a block one pixel high.
    std::vector<uint8_t> rowBytes(size_t(width) * genericPixelBytes);
    uint8_t* row = rowBytes.data();
    for (int16_t line = 0; line < height; ++line) {
        for (int16_t column = 0; column < width; ++column) {
            // The input pointer only advances, so input rows are packed, width bytes each, with no
            // padding.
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

BlockOutputRoutine blockOutputFor(int bitsPerPixel, PaletteUse use) {
    const bool uniform = use == PaletteUse::Uniform;
    switch (bitsPerPixel) {
    case 16:
        // 24 and 32 bits ignore `use` and always go through the palette's component tables.
        return uniform ? blockOutputUniform16 : blockOutputIndexed16;
    case 24:
    case 32:
        return blockOutputTrueColour;
    default:
        // 8 bits, and the 16-colour modes, whose blocks carry one index per byte too.
        return uniform ? blockOutputUniform8 : blockOutputIndexed8;
    }
}

void blockOutput(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* pixels,
                 PaletteUse use) {
    // Looked up on each call, so a mode change between two blocks is followed.
    blockOutputFor(currentModeEntry->bitsPerPixel, use)(x, y, width, height, pixels);
}
