// The true-colour rows routine: what it hands to the driver's write block on 16-bit
// screens (15-bit words, each row dithered from its own position) and on 24- and
// 32-bit screens (green, red, blue, 0 per pixel), one row per call.
#include "gfx/true_colour_rows.h"

#include "gfx/dither.h"
#include "gfx/graphics_driver.h"

#include "support/reference_dither.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct WrittenRow {
    int16_t x, y, width, height;
    std::vector<uint8_t> bytes;
};
std::vector<WrittenRow> written;
int bytesPerPixel = 2;

void recordingWriteBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    written.push_back(
        {x, y, width, height,
         std::vector<uint8_t>(bytes, bytes + size_t(width) * height * size_t(bytesPerPixel))});
}

class TrueColourRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recordDevice(DeviceTiga, 0);
        driverTable = GraphicsDriver{};
        driverTable.writeBlock = recordingWriteBlock;
        written.clear();
        resetDitherNoise();
    }
    void TearDown() override { modeTable[0] = VideoModeEntry{}; }
    void useDepth(int16_t bits) {
        modeTable[0].bitsPerPixel = bits;
        currentModeEntry = &modeTable[0];
        bytesPerPixel = bits == 16 ? 2 : 4;
    }
};

// Two rows of three pixels: blue, green, red each.
const std::vector<uint8_t> block = {10, 20, 30, 0,  0,  0,  255, 128, 1,
                                    1,  2,  3,  90, 91, 92, 250, 5,   70};

TEST_F(TrueColourRowsTest, SixteenBitScreensGetEachRowDitheredFromItsOwnPosition) {
    useDepth(16);
    // Worked out step by step apart from the program's dither; the generator runs on
    // from the first row into the second.
    const std::vector<uint16_t> expected = {0x1041, 0x0000, 0x021F, 0x0000, 0x2D6B, 0x243F};
    trueColourRows(7, 4, 3, 2, block.data());
    ASSERT_EQ(written.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(written[row].x, 7);
        EXPECT_EQ(written[row].y, 4 + row);
        EXPECT_EQ(written[row].width, 3);
        EXPECT_EQ(written[row].height, 1);
        std::vector<uint16_t> words(3);
        std::memcpy(words.data(), written[row].bytes.data(), 6);
        EXPECT_EQ(words, std::vector<uint16_t>(expected.begin() + 3 * row,
                                               expected.begin() + 3 * row + 3));
    }
    EXPECT_EQ(written[0].bytes[2] | written[0].bytes[3], 0); // black stays 0
}

// Long enough that every bit of the generator's start state shows in some word, against
// the reference written from the dither's rule: one generator running on through the rows,
// each row placed at its own screen position.
TEST_F(TrueColourRowsTest, SixteenBitRowsFollowTheReferenceDitherOverAWideBlock) {
    useDepth(16);
    const int16_t x = 13, y = 6, width = 16, height = 4;
    std::vector<uint8_t> triplets(size_t(width) * height * 3);
    for (size_t i = 0; i < triplets.size(); ++i) {
        // Every seventh pixel black, which takes no step of the generator.
        triplets[i] = (i / 3) % 7 == 3 ? 0 : uint8_t(i * i * 37 + i * 11 + 5);
    }
    trueColourRows(x, y, width, height, triplets.data());
    ReferenceDither reference;
    ASSERT_EQ(written.size(), size_t(height));
    for (int row = 0; row < height; ++row) {
        SCOPED_TRACE(row);
        const std::vector<uint16_t> expected = reference.rgb555(
            x, y + row, width, 1, triplets.data() + size_t(row) * size_t(width) * 3);
        std::vector<uint16_t> words(static_cast<size_t>(width));
        std::memcpy(words.data(), written[row].bytes.data(), words.size() * 2);
        EXPECT_EQ(words, expected);
    }
}

TEST_F(TrueColourRowsTest, DeeperScreensGetGreenRedBlueZero) {
    for (int16_t bits : {24, 32}) {
        SCOPED_TRACE(bits);
        useDepth(bits);
        written.clear();
        trueColourRows(-2, 9, 3, 2, block.data());
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[1].x, -2);
        EXPECT_EQ(written[1].y, 10);
        EXPECT_EQ(written[0].bytes,
                  (std::vector<uint8_t>{20, 30, 10, 0, 0, 0, 0, 0, 128, 1, 255, 0}));
        EXPECT_EQ(written[1].bytes,
                  (std::vector<uint8_t>{2, 3, 1, 0, 91, 92, 90, 0, 5, 70, 250, 0}));
    }
}

TEST_F(TrueColourRowsTest, EmptyBlocksWriteNothing) {
    useDepth(16);
    trueColourRows(0, 0, 0, 5, block.data());
    trueColourRows(0, 0, 5, 0, block.data());
    EXPECT_TRUE(written.empty());
}

} // namespace
