#include "gfx/dither.h"

#include <cstring>

namespace {

constexpr uint16_t noiseStart = 0x1234;
uint16_t noise332 = noiseStart;
uint16_t noise555 = noiseStart;

// Level L (rows) against dither phase p (columns).
constexpr uint8_t ditherTable[4][4] = {
    {0, 0, 0, 0},
    {1, 0, 0, 0},
    {1, 0, 0, 1},
    {1, 1, 0, 1},
};

uint16_t step(uint16_t& state) {
    const uint16_t tap = (state ^ (state >> 1)) & 1;
    state = uint16_t(state >> 1);
    if (tap) {
        state |= 0x4000;
    }
    return state;
}

// One channel: keep the top bits, raise by one when fraction plus noise says so.
int raise(int value, int maximum, int fraction, int noise, int carryBit, int levelShift,
          int phase) {
    const int sum = fraction + noise;
    const int carry = (sum & carryBit) ? 1 : 0;
    const int level = (sum >> levelShift) & 3;
    if (value < maximum) {
        value += ditherTable[level][phase] | carry;
    }
    return value;
}

} // namespace

void dither_rgb332(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* source,
                   uint8_t* destination) {
    if (width <= 0 || height <= 0) {
        return;
    }
    int phase = ((y & 1) << 1) | (x & 1);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Source and destination may share a buffer: read the triplet first.
            const int blue = source[0], green = source[1], red = source[2];
            source += 3;
            uint8_t out = 0;
            if (blue + green + red != 0) {
                const int r = raise(red >> 5, 7, red & 31, step(noise332) & 7, 32, 3, phase);
                const int b = raise(blue >> 6, 3, blue & 63, step(noise332) & 15, 64, 4, phase);
                const int g = raise(green >> 5, 7, green & 31, step(noise332) & 7, 32, 3, phase);
                out = uint8_t((r << 5) | (g << 2) | b);
            }
            *destination++ = out;
            phase ^= 1;
        }
        phase ^= 2;
    }
}

void dither_rgb555(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* source,
                   uint16_t* destination) {
    const int width = x1 - x0 + 1;
    const int height = y1 - y0 + 1;
    if (width <= 0 || height <= 0) {
        return;
    }
    int phase = ((y0 & 1) << 1) | (x0 & 1);
    // In-place use: a word overwrites two bytes of the triplet already read, and the
    // destination never overtakes the source.
    auto* out = reinterpret_cast<uint8_t*>(destination);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int blue = source[0], green = source[1], red = source[2];
            source += 3;
            uint16_t word = 0;
            if (blue + green + red != 0) {
                const int r = raise(red >> 3, 31, red & 7, step(noise555) & 1, 8, 1, phase);
                const int g = raise(green >> 3, 31, green & 7, step(noise555) & 1, 8, 1, phase);
                const int b = raise(blue >> 3, 31, blue & 7, step(noise555) & 1, 8, 1, phase);
                word = uint16_t((r << 10) | (g << 5) | b);
            }
            std::memcpy(out, &word, 2);
            out += 2;
            phase ^= 1;
        }
        phase ^= 2;
    }
}

void resetDitherNoise() {
    noise332 = noiseStart;
    noise555 = noiseStart;
}
