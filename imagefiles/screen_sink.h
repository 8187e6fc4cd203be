// The sink that shows what a reader hands on, as the load command wants it: the
// palette into the palette record, the image where the placement routine puts the
// image origin, indexed rows through the block output of the current depth and
// true-colour rows through the true-colour output.
#pragma once

#include "imagefiles/image_placement.h"
#include "imagefiles/image_sink.h"
#include "imagefiles/true_colour_output.h"

#include <cstdint>
#include <vector>

class ScreenSink final : public ImageSink {
  public:
    ScreenSink(PlaceImageRoutine place, const ScreenOptions& options)
        : place_(place), options_(options) {}

    void paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override;
    void colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override;
    int16_t place(int16_t width, int16_t height) override;
    void indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) override;
    void trueColourRows(int x, int y, int width, int rows, const uint8_t* triplets,
                        BlockNarration narration) override;
    void uniformRows(int x, int firstY, int step, int rowCount, int width,
                     const uint8_t colour[3]) override;

  private:
    PlaceImageRoutine place_;
    ScreenOptions options_;
    std::vector<uint8_t> reduced_; // a true-colour block's bytes for the 8-bit screen
};
