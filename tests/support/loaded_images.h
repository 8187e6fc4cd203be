// The images of every kind that end-to-end runs load through the file dialog, and what
// a display must show of one: the same as another display shows, and, for an image that
// brings its palette, exactly the colours of that palette.
#pragma once

#include "imagefiles/reader_reference.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct ImageKind {
    const char* name;
    std::string bytes;
    int width, height;
    // For images that bring their palette, the fixture whose second decode gives
    // indices and palette.
    const char* folder;
    const char* reference;
};

// One file of each kind the load command reads, under the name the dialog is told.
inline std::vector<ImageKind> imagesOfEveryKind() {
    return {
        {"IMG.GIF", fixture("gif/netpbm-16-colours-interlaced.gif"), 61, 45, "", nullptr},
        {"IMG.BMP", fixture("bmp/indexed8.bmp"), 23, 17, "bmp", "indexed8.bmp"},
        {"TRUE.BMP", fixture("bmp/rgb24.bmp"), 23, 17, "", nullptr},
        {"IMG.PCX", fixture("pcx/planar4.pcx"), 23, 17, "pcx", "planar4.pcx"},
        {"IMG.TGA", fixture("tga/mapped8_rle.tga"), 23, 17, "", nullptr},
        {"TRUE.TGA", fixture("tga/rgb24_bottom_up.tga"), 23, 17, "", nullptr},
        {"IMG.RAW", rawImage(16, 16), 16, 16, "", nullptr},
    };
}

// An entry of red, green, blue bytes as a screenshot gives a pixel.
inline unsigned paletteColour(const std::vector<uint8_t>& palette, uint8_t index) {
    const size_t entry = size_t(index) * 3;
    return unsigned(palette[entry]) << 16 | unsigned(palette[entry + 1]) << 8 | palette[entry + 2];
}

// The image at (left, top), with `around` pixels on every side, as two displays show
// it: alike within the card's rounding, and the image not one flat colour, which two
// blank screens would be alike in.
inline void expectShownAlike(const Image& shown, const Image& other, int left, int top, int width,
                             int height, int around) {
    int differing = 0, colours = 0;
    for (int y = top - around; y < top + height + around; ++y) {
        for (int x = left - around; x < left + width + around; ++x) {
            differing += !nearlyEqual(shown.pixel(x, y), other.pixel(x, y));
            colours += shown.pixel(x, y) != shown.pixel(left, top);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colours, 0);
}

// An image that brings its palette, shown at (left, top) in that palette's colours
// exactly, pixel for pixel as the second decoder read it.
inline void expectOwnPalette(const Image& shown, int left, int top, const ImageKind& kind) {
    const readerreference::Decoded decoded =
        readerreference::reference(kind.folder, kind.reference);
    ASSERT_EQ(decoded.width, kind.width);
    for (int y = 0; y < kind.height; ++y) {
        for (int x = 0; x < kind.width; ++x) {
            ASSERT_EQ(shown.pixel(left + x, top + y),
                      paletteColour(decoded.palette, decoded.samples[size_t(y) * kind.width + x]))
                << x << "," << y;
        }
    }
}
