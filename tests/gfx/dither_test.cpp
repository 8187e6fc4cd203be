// Expected bytes worked out by hand from the noise generator (state 1234h, then 091Ah,
// 448Dh, 6246h, 7123h, 3891h, 5C48h, ...) and the dither table.
#include "gfx/dither.h"

#include "support/reference_dither.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Triplets = std::vector<uint8_t>; // blue, green, red per pixel

std::vector<uint8_t> reduce332(int16_t x, int16_t y, int16_t width, int16_t height,
                               const Triplets& source) {
    std::vector<uint8_t> out(size_t(width) * height, 0xEE);
    dither_rgb332(x, y, width, height, source.data(), out.data());
    return out;
}

class DitherTest : public ::testing::Test {
  protected:
    void SetUp() override { resetDitherNoise(); }
};

TEST_F(DitherTest, Rgb332FollowsTheNoiseAndThePhase) {
    EXPECT_EQ(reduce332(0, 0, 2, 1, {100, 100, 100, 100, 100, 100}),
              (std::vector<uint8_t>{114, 109}));
}

TEST_F(DitherTest, Rgb332BlackPixelsLeaveTheNoiseAlone) {
    EXPECT_EQ(reduce332(0, 0, 3, 1, {100, 100, 100, 0, 0, 0, 100, 100, 100}),
              (std::vector<uint8_t>{114, 0, 110}));
}

TEST_F(DitherTest, Rgb332NoiseCarriesOverBetweenCalls) {
    EXPECT_EQ(reduce332(0, 0, 1, 1, {100, 100, 100}), (std::vector<uint8_t>{114}));
    EXPECT_EQ(reduce332(0, 0, 1, 1, {100, 100, 100}), (std::vector<uint8_t>{110}));
}

TEST_F(DitherTest, Rgb332TopLevelsAreNeverRaised) {
    const Triplets source = {255, 255, 255, 192, 224, 224, 255, 230, 250};
    EXPECT_EQ(reduce332(5, 7, 3, 1, source), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF}));
}

TEST_F(DitherTest, Rgb332OddWidthKeepsThePixelPhaseAcrossRows) {
    // One pixel per row: the second row's pixel has phase 3, not 2, and is raised.
    EXPECT_EQ(reduce332(0, 0, 1, 2, {0, 0, 16, 0, 0, 16}), (std::vector<uint8_t>{32, 32}));
}

TEST_F(DitherTest, Rgb332ConvertsInPlaceAndNothingForEmptyBlocks) {
    Triplets buffer = {100, 100, 100, 100, 100, 100};
    dither_rgb332(0, 0, 2, 1, buffer.data(), buffer.data());
    EXPECT_EQ(buffer[0], 114);
    EXPECT_EQ(buffer[1], 109);
    EXPECT_EQ(reduce332(0, 0, 0, 4, {}), std::vector<uint8_t>{});
}

TEST_F(DitherTest, Rgb555FollowsTheNoise) {
    Triplets buffer = {100, 100, 100, 0, 0, 0, 255, 255, 255};
    std::vector<uint16_t> out(3);
    dither_rgb555(0, 0, 2, 0, buffer.data(), out.data());
    EXPECT_EQ(out, (std::vector<uint16_t>{13741, 0, 0x7FFF}));
}

// The reference of the tests, written from the generator's definition, against the
// reducers over random blocks: black pixels (no step), odd widths, several calls in a
// row carrying the noise over, and long enough to run the generator through more than
// one period.
TEST_F(DitherTest, BothReducersFollowTheGeneratorStepByStepOverManyCalls) {
    ReferenceDither reference332, reference555;
    uint32_t seed = 7;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int call = 0; call < 300; ++call) {
        const int16_t width = int16_t(1 + next(97)), height = int16_t(1 + next(3));
        const int16_t x = int16_t(next(1024)), y = int16_t(next(768));
        Triplets source(size_t(width) * height * 3);
        for (size_t i = 0; i < source.size(); i += 3) {
            const bool black = next(5) == 0;
            for (size_t c = 0; c < 3; ++c) {
                source[i + c] = black ? 0 : uint8_t(next(256));
            }
        }
        const std::vector<uint8_t> expected332 =
            reference332.rgb332(x, y, width, height, source.data());
        const std::vector<uint16_t> expected555 =
            reference555.rgb555(x, y, width, height, source.data());
        SCOPED_TRACE(testing::Message() << "call " << call << ", " << width << " x " << height);
        ASSERT_EQ(reduce332(x, y, width, height, source), expected332);
        std::vector<uint16_t> words(expected555.size());
        dither_rgb555(x, y, int16_t(x + width - 1), int16_t(y + height - 1), source.data(),
                      words.data());
        ASSERT_EQ(words, expected555);
    }
}

} // namespace
