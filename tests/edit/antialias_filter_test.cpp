// The antialias brush's samples and its choice of palette entry, on a small source square
// with a palette of its own.
#include "edit/antialias_filter.h"
#include "gfx/drawing_state.h"
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AntialiasFilterTest : public ::testing::Test {
  protected:
    Palette savedPalette = currentPalette;
    int16_t savedDrawColour = drawingState.drawColour;

    void TearDown() override {
        currentPalette = savedPalette;
        refreshComponentTables();
        drawingState.drawColour = savedDrawColour;
    }
    static void usePalette(const Palette& palette) {
        currentPalette = palette;
        refreshComponentTables();
    }
};

// Entry i of a 4 x 4 square's pixel (column, row) = 4 row + column + 1, each with a colour
// of its own, so that a wrong sample or a wrong count shows in the sums.
Palette distinctColours() {
    Palette palette{};
    for (int i = 1; i <= 16; ++i) {
        palette.entries[i] = PaletteEntry{uint8_t(i * 13), uint8_t(255 - i * 11), uint8_t(i * i)};
    }
    return palette;
}

TEST_F(AntialiasFilterTest, NineSamplesAroundEveryKindOfCell) {
    const Palette palette = distinctColours();
    usePalette(palette);
    std::vector<uint8_t> pixels(16);
    for (int i = 0; i < 16; ++i) {
        pixels[i] = uint8_t(i + 1);
    }
    const CellSource source{pixels.data(), 4, 1};
    struct Sample {
        int column, row, count;
    };
    struct Case {
        int column, row;
        std::vector<Sample> samples; // how often each pixel is taken, nine in all
    };
    const Case cases[] = {
        // A neighbour past the edge is the centre's own row or column.
        {0, 0, {{0, 0, 4}, {1, 0, 2}, {0, 1, 2}, {1, 1, 1}}},
        {3, 3, {{3, 3, 4}, {2, 3, 2}, {3, 2, 2}, {2, 2, 1}}},
        {0, 2, {{0, 1, 2}, {1, 1, 1}, {0, 2, 2}, {1, 2, 1}, {0, 3, 2}, {1, 3, 1}}},
        {2,
         1,
         {{1, 0, 1},
          {2, 0, 1},
          {3, 0, 1},
          {1, 1, 1},
          {2, 1, 1},
          {3, 1, 1},
          {1, 2, 1},
          {2, 2, 1},
          {3, 2, 1}}},
    };
    for (const Case& c : cases) {
        int red = 0, green = 0, blue = 0, taken = 0;
        for (const Sample& sample : c.samples) {
            const PaletteEntry& entry = palette.entries[sample.row * 4 + sample.column + 1];
            red += sample.count * entry.red;
            green += sample.count * entry.green;
            blue += sample.count * entry.blue;
            taken += sample.count;
        }
        ASSERT_EQ(taken, 9);
        const AverageColour average = averageAroundCell(source, int16_t(c.column), int16_t(c.row));
        EXPECT_EQ(average.red, red / 9) << c.column << "," << c.row;
        EXPECT_EQ(average.green, green / 9) << c.column << "," << c.row;
        EXPECT_EQ(average.blue, blue / 9) << c.column << "," << c.row;
    }
}

TEST_F(AntialiasFilterTest, UniformAreaGivesTheNearestEntry) {
    struct Case {
        const char* what;
        uint8_t area;
        int duplicateAt; // -1: none
        int16_t expected;
    };
    const Case cases[] = {
        {"its own entry", 200, -1, 200},
        {"an equal entry before it wins", 200, 3, 3},
        {"an equal entry after it loses", 100, 150, 100},
    };
    for (const Case& c : cases) {
        Palette palette{};
        for (int i = 0; i < 256; ++i) {
            palette.entries[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(255 - i)};
        }
        if (c.duplicateAt >= 0) {
            palette.entries[c.duplicateAt] = palette.entries[c.area];
        }
        usePalette(palette);
        const std::vector<uint8_t> pixels(8 * 8, c.area);
        const CellSource source{pixels.data(), 8, 1};
        for (int16_t cell : {0, 3, 7}) {
            EXPECT_EQ(antialiasColour(source, cell, cell), c.expected) << c.what << " " << cell;
        }
    }
}

TEST_F(AntialiasFilterTest, HiColourPixelsAndNoEntryNearEnough) {
    // 15-bit words: red in bits 14-10; 31 widens to 255.
    const uint16_t red = 0x7C00, white = 0x7FFF;
    Palette palette{};
    usePalette(palette); // all black
    drawingState.drawColour = 77;
    std::vector<uint16_t> words(4 * 4, white);
    const CellSource source{reinterpret_cast<const uint8_t*>(words.data()), 4, 2};
    // White is 765 away from every entry: the brush gives the drawing colour.
    EXPECT_EQ(antialiasColour(source, 1, 1), 77);

    palette.entries[9] = PaletteEntry{255, 0, 0};
    usePalette(palette);
    words.assign(4 * 4, red);
    const AverageColour average = averageAroundCell(source, 2, 2);
    EXPECT_EQ(average.red, 255);
    EXPECT_EQ(average.green, 0);
    EXPECT_EQ(average.blue, 0);
    EXPECT_EQ(antialiasColour(source, 2, 2), 9);
}

} // namespace
