// The ordered dither written out afresh from its rule, one generator step per channel,
// for tests to hold the program's reducers and everything that draws through them
// against. The generator is the 15-bit shift register started at 1234h that moves
// right by one, taking bit 0 xor bit 1 in at bit 14. A pixel that is not black takes
// three steps: red, blue, green for RRRGGGBB, red, green, blue for 15-bit words; black
// takes none and stays 0. A channel keeps its top bits and is raised by one, below its
// top level, when fraction plus noise carries out of the fraction or when the dither
// table says so for the sum's level and the pixel's phase (bit 1: y odd; bit 0: x odd at
// the block's first pixel, then turning over with every pixel of the block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ReferenceDither {
  public:
    // A block of `width` x `height` true-colour pixels (blue, green, red) placed at (x, y).
    std::vector<uint8_t> rgb332(int x, int y, int width, int height, const uint8_t* triplets) {
        std::vector<uint8_t> out;
        eachPixel(
            x, y, width, height, triplets,
            [&](int b, int g, int r, int phase) {
                const int r3 = raise(r >> 5, 7, r & 31, step() & 7, 32, 3, phase);
                const int b2 = raise(b >> 6, 3, b & 63, step() & 15, 64, 4, phase);
                const int g3 = raise(g >> 5, 7, g & 31, step() & 7, 32, 3, phase);
                out.push_back(uint8_t((r3 << 5) | (g3 << 2) | b2));
            },
            [&] { out.push_back(0); });
        return out;
    }
    std::vector<uint16_t> rgb555(int x, int y, int width, int height, const uint8_t* triplets) {
        std::vector<uint16_t> out;
        eachPixel(
            x, y, width, height, triplets,
            [&](int b, int g, int r, int phase) {
                const int r5 = raise(r >> 3, 31, r & 7, step() & 1, 8, 1, phase);
                const int g5 = raise(g >> 3, 31, g & 7, step() & 1, 8, 1, phase);
                const int b5 = raise(b >> 3, 31, b & 7, step() & 1, 8, 1, phase);
                out.push_back(uint16_t((r5 << 10) | (g5 << 5) | b5));
            },
            [&] { out.push_back(0); });
        return out;
    }

  private:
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
    template <typename Colour, typename Black>
    static void eachPixel(int x, int y, int width, int height, const uint8_t* triplets,
                          Colour colour, Black black) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // The column bit runs on through the whole block, not from each row's start.
                const size_t pixel = size_t(row) * size_t(width) + size_t(column);
                const uint8_t* p = triplets + 3 * pixel;
                const int phase = (((y + row) & 1) << 1) | int((size_t(x) + pixel) & 1);
                if (p[0] + p[1] + p[2] == 0) {
                    black();
                } else {
                    colour(p[0], p[1], p[2], phase);
                }
            }
        }
    }
};
