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

// The generator's coming states as one run of bits: bit k of the window is bit 0 of the
// state k steps on, so the state k steps on is the window shifted right by k. A new
// bit enters at bit 14 and reaches bit 1 only 13 steps later, so fourteen steps at a
// time follow from the fifteen bits before them, and a pixel's three steps are one
// shift instead of three dependent ones.
struct NoiseWindow {
    uint64_t bits;
    int count; // bits known, at least 15 (one whole state)

    explicit NoiseWindow(uint16_t state) : bits(state & 0x7FFFu), count(15) { refill(); }
    void refill() {
        while (count <= 64 - 14) {
            const int from = count - 15;
            bits |= (((bits >> from) ^ (bits >> (from + 1))) & 0x3FFFu) << count;
            count += 14;
        }
    }
    // The state after `steps` steps, keeping its low bits only.
    unsigned after(int steps, unsigned mask) const { return unsigned(bits >> steps) & mask; }
    void advance(int steps) {
        bits >>= steps;
        count -= steps;
        if (count < 18) {
            refill();
        }
    }
    uint16_t state() const { return uint16_t(bits & 0x7FFFu); }
};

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
    NoiseWindow noise(noise332);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Source and destination may share a buffer: read the triplet first.
            const int blue = source[0], green = source[1], red = source[2];
            source += 3;
            uint8_t out = 0;
            // Red takes the first step, blue the second, green the third.
            if (blue + green + red != 0) {
                const int r = raise(red >> 5, 7, red & 31, noise.after(1, 7), 32, 3, phase);
                const int b = raise(blue >> 6, 3, blue & 63, noise.after(2, 15), 64, 4, phase);
                const int g = raise(green >> 5, 7, green & 31, noise.after(3, 7), 32, 3, phase);
                out = uint8_t((r << 5) | (g << 2) | b);
                noise.advance(3);
            }
            *destination++ = out;
            phase ^= 1;
        }
        phase ^= 2;
    }
    noise332 = noise.state();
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
    NoiseWindow noise(noise555);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int blue = source[0], green = source[1], red = source[2];
            source += 3;
            uint16_t word = 0;
            if (blue + green + red != 0) {
                const int r = raise(red >> 3, 31, red & 7, noise.after(1, 1), 8, 1, phase);
                const int g = raise(green >> 3, 31, green & 7, noise.after(2, 1), 8, 1, phase);
                const int b = raise(blue >> 3, 31, blue & 7, noise.after(3, 1), 8, 1, phase);
                word = uint16_t((r << 10) | (g << 5) | b);
                noise.advance(3);
            }
            std::memcpy(out, &word, 2);
            out += 2;
            phase ^= 1;
        }
        phase ^= 2;
    }
    noise555 = noise.state();
}

void resetDitherNoise() {
    noise332 = noiseStart;
    noise555 = noiseStart;
}
