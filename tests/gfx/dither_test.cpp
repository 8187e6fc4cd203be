// Expected bytes worked out by hand from the noise generator (state 1234h, then 091Ah,
// 448Dh, 6246h, 7123h, 3891h, 5C48h, ...) and the dither table.
#include "gfx/dither.h"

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

// A reference taken step by step from the generator's definition, one step per channel,
// against the reducers over random blocks: black pixels (no step), odd widths, several
// calls in a row carrying the noise over, and long enough to run the generator through
// more than one period.
struct ReferenceDither {
    uint16_t state = 0x1234;
    unsigned step() {
        const unsigned tap = (state ^ (state >> 1)) & 1;
        state = uint16_t((state >> 1) | (tap << 14));
        return state;
    }
    static int raise(int value, int maximum, int fraction, int noise, int top, int shift,
                     int phase) {
        static const int table[4][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 1}};
        const int sum = fraction + noise;
        return value < maximum ? value + (table[(sum >> shift) & 3][phase] | (sum >= top)) : value;
    }
};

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
        std::vector<uint8_t> expected332;
        std::vector<uint16_t> expected555;
        int phase = ((y & 1) << 1) | (x & 1);
        for (size_t i = 0; i < source.size(); i += 3) {
            const int b = source[i], g = source[i + 1], r = source[i + 2];
            uint8_t byte = 0;
            uint16_t word = 0;
            if (b + g + r != 0) {
                const int r3 = ReferenceDither::raise(r >> 5, 7, r & 31, reference332.step() & 7,
                                                      32, 3, phase);
                const int b2 = ReferenceDither::raise(b >> 6, 3, b & 63, reference332.step() & 15,
                                                      64, 4, phase);
                const int g3 = ReferenceDither::raise(g >> 5, 7, g & 31, reference332.step() & 7,
                                                      32, 3, phase);
                byte = uint8_t((r3 << 5) | (g3 << 2) | b2);
                const int r5 =
                    ReferenceDither::raise(r >> 3, 31, r & 7, reference555.step() & 1, 8, 1, phase);
                const int g5 =
                    ReferenceDither::raise(g >> 3, 31, g & 7, reference555.step() & 1, 8, 1, phase);
                const int b5 =
                    ReferenceDither::raise(b >> 3, 31, b & 7, reference555.step() & 1, 8, 1, phase);
                word = uint16_t((r5 << 10) | (g5 << 5) | b5);
            }
            expected332.push_back(byte);
            expected555.push_back(word);
            phase ^= 1;
            if ((i / 3 + 1) % size_t(width) == 0) {
                phase ^= 2;
            }
        }
        SCOPED_TRACE(testing::Message() << "call " << call << ", " << width << " x " << height);
        ASSERT_EQ(reduce332(x, y, width, height, source), expected332);
        std::vector<uint16_t> words(expected555.size());
        dither_rgb555(x, y, int16_t(x + width - 1), int16_t(y + height - 1), source.data(),
                      words.data());
        ASSERT_EQ(words, expected555);
    }
}

} // namespace
