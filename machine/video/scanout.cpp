// What the card's monitor shows: the current graphics mode read from video memory
// offset 0 on, row after row at the mode's pitch. 8-bit pixels go through the DAC;
// 15- and 16-bit pixels are RGB words; the planar mode takes one bit of each plane.

#include "machine/pc_state.h"

namespace machine::video {

namespace {

// Widens a 5-bit component to 8 bits by copying its top bits into the low ones: 31 gives 248 | 7 =
// 255, and 0 stays 0.
uint8_t stretch5(uint32_t c) {
    return uint8_t(c << 3 | c >> 2);
}
// The same for 6 bits: 63 gives 252 | 3 = 255.
uint8_t stretch6(uint32_t c) {
    return uint8_t(c << 2 | c >> 4);
}

// Addresses past the end of video memory read as 0, so rows of a mode that run beyond memory show
// black.
struct Reader {
    const Card& card;
    uint8_t byte(uint64_t address) const {
        return address < card.memoryBytes ? card.memory[size_t(address)] : 0;
    }
};

// The frame is row-major RGB, three bytes per pixel; x and y must lie within frame.width and
// frame.height.
void putPixel(Frame& frame, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* pixel = frame.rgb.data() + (size_t(y) * size_t(frame.width) + size_t(x)) * 3;
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

} // namespace

bool cardScanout(Frame& frame) {
    const Card& card = pcState().video;
    const DisplayMode& mode = card.mode;
    // With no card or a text mode the frame is left untouched and false is returned.
    if (!card.present || !mode.graphics()) {
        return false;
    }
    frame.width = mode.width;
    frame.height = mode.height;
    frame.rgb.assign(size_t(mode.width) * mode.height * 3, 0);

    // Each index is masked by the pel mask before the DAC lookup, once per frame rather than per
    // pixel.
    std::array<std::array<uint8_t, 3>, 256> palette;
    for (int index = 0; index < 256; ++index) {
        palette[size_t(index)] = dacColour(uint8_t(index & card.pelMask));
    }
    const Reader memory{card};
    for (int y = 0; y < mode.height; ++y) {
        const uint64_t row = uint64_t(y) * mode.pitch;
        for (int x = 0; x < mode.width; ++x) {
            if (mode.model == MemoryModel::DirectColour) {
                const uint64_t address = row + uint64_t(x) * 2;
                const uint32_t word = memory.byte(address) | memory.byte(address + 1) << 8;
                // 16-bit words are 5-6-5 with red at bit 11; 15-bit words are 5-5-5 with red at
                // bit 10 and the top bit ignored.
                if (mode.bitsPerPixel == 16) {
                    putPixel(frame, x, y, stretch5(word >> 11 & 31), stretch6(word >> 5 & 63),
                             stretch5(word & 31));
                } else {
                    putPixel(frame, x, y, stretch5(word >> 10 & 31), stretch5(word >> 5 & 31),
                             stretch5(word & 31));
                }
                continue;
            }
            uint8_t index = 0;
            if (mode.model == MemoryModel::Planar) {
                // Byte address a keeps its four planes at 4a to 4a + 3, and bit 7 is the leftmost
                // pixel: x = 10 on row 0 reads bytes 4 to 7 at bit 5.
                const uint64_t address = (row + uint64_t(x) / 8) * 4;
                const int bit = 7 - x % 8;
                for (int plane = 0; plane < 4; ++plane) {
                    index |= uint8_t((memory.byte(address + uint64_t(plane)) >> bit & 1) << plane);
                }
            } else {
                index = memory.byte(row + uint64_t(x));
            }
            const auto& colour = palette[index];
            putPixel(frame, x, y, colour[0], colour[1], colour[2]);
        }
    }
    return true;
}

} // namespace machine::video
