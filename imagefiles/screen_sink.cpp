/*
 * Passes what an image reader hands on to the screen. Palette entries go to both the palette
 * record and the channel tables, colour-map entries to the channel tables alone, and placement to
 * the routine given at construction. True-colour and uniform rows are shifted by the image origin
 * and drawn with the sink's options.
 */
#include "imagefiles/screen_sink.h"

#include "gfx/palette.h"
#include "imagefiles/block_output.h"

#include <cstddef>

void ScreenSink::paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    currentPalette.entries[index] = PaletteEntry{red, green, blue};
    paletteRed[index] = red;
    paletteGreen[index] = green;
    paletteBlue[index] = blue;
}

// Leaves currentPalette untouched; only the tables pixels are drawn through change.
void ScreenSink::colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    paletteRed[index] = red;
    paletteGreen[index] = green;
    paletteBlue[index] = blue;
}

int16_t ScreenSink::place(int16_t width, int16_t height) {
    return place_(width, height);
}

void ScreenSink::indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) {
    // Rows always start at column 0 of the block output.
    blockOutput(0, y, width, rows, pixels,
                options_.uniformPalette ? PaletteUse::Uniform : PaletteUse::Indexed);
}

void ScreenSink::trueColourRows(int x, int y, int width, int rows, const uint8_t* triplets,
                                BlockNarration narration) {
    if (width <= 0 || rows <= 0) {
        return;
    }
    const size_t needed = size_t(width) * size_t(rows);
    // The buffer only grows and is kept between calls; a 640-pixel block of 8 rows needs 5120
    // bytes.
    if (reduced_.size() < needed) {
        reduced_.resize(needed);
    }
    showTrueColourBlock(imageOriginX + x, imageOriginY + y, width, rows, triplets, reduced_.data(),
                        narration, options_);
}

void ScreenSink::uniformRows(int x, int firstY, int step, int rowCount, int width,
                             const uint8_t colour[3]) {
    showUniformRows(imageOriginX + x, imageOriginY + firstY, step, rowCount, width, colour,
                    options_);
}
