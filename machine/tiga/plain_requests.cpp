// Plain requests: a function code, the number of argument words n, then n words (a
// 32-bit argument takes two, low word first). A request whose list holds fewer words
// than its code needs is dropped; words beyond what it needs are ignored.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

namespace {

class PlainArguments {
  public:
    explicit PlainArguments(const ArgumentWords& words) : words(words) {
        uint16_t declared = 0;
        if (words.word(1, declared)) {
            count = std::min<int>(declared, words.size() - 2);
        }
    }
    // Reads `n` signed words from the first argument word on; false when they are not all there.
    template <size_t n> bool signedWords(std::array<int, n>& values, int first = 0) const {
        for (size_t index = 0; index < n; ++index) {
            if (first + int(index) >= count ||
                !words.signedWord(2 + first + int(index), values[index])) {
                return false;
            }
        }
        return true;
    }
    bool longValue(int index, uint32_t& value) const {
        return index + 1 < count && words.longValue(2 + index, value);
    }
    bool word(int index, uint16_t& value) const {
        return index < count && words.word(2 + index, value);
    }

  private:
    const ArgumentWords& words;
    int count = 0;
};

void box(const PlainArguments& arguments, void (*draw)(Outline, int, int, int, int),
         Outline outline) {
    std::array<int, 4> v{}; // width, height, left, top
    if (arguments.signedWords(v)) {
        draw(outline, v[0], v[1], v[2], v[3]);
    }
}

void colour(const PlainArguments& arguments, uint32_t& target) {
    uint32_t value = 0;
    if (arguments.longValue(0, value)) {
        target = value;
    }
}

void paletteEntry(const PlainArguments& arguments) {
    uint32_t index = 0;
    std::array<int, 4> components{}; // r, g, b and the fourth byte
    if (arguments.longValue(0, index) && arguments.signedWords(components, 2)) {
        setPaletteEntry(index, uint8_t(components[0]), uint8_t(components[1]),
                        uint8_t(components[2]), uint8_t(components[3]));
    }
}

} // namespace

void plainRequest(const ArgumentWords& words) {
    uint16_t code = 0;
    if (!words.word(0, code)) {
        return;
    }
    const PlainArguments arguments(words);
    Board& tiga = board();
    switch (code) {
    case 0x3C0B: { // width, height, source x, source y, destination x, destination y
        std::array<int, 6> v{};
        if (arguments.signedWords(v)) {
            copyBlock(v[0], v[1], v[2], v[3], v[4], v[5]);
        }
        break;
    }
    case 0x3C0C: { // x0, y0, x1, y1
        std::array<int, 4> v{};
        if (arguments.signedWords(v)) {
            drawLine(v[0], v[1], v[2], v[3]);
        }
        break;
    }
    case 0x3C0D:
        box(arguments, drawEllipse, Outline::Frame);
        break;
    case 0x3C14:
        box(arguments, drawEllipse, Outline::Fill);
        break;
    case 0x3C12:
        box(arguments, drawRectangle, Outline::Frame);
        break;
    case 0x3C17:
        box(arguments, drawRectangle, Outline::Fill);
        break;
    case 0x3C10: { // x, y
        std::array<int, 2> v{};
        if (arguments.signedWords(v)) {
            drawPixel(v[0], v[1]);
        }
        break;
    }
    case 0x3C2C: { // x, y, work area (32 bits), its size
        std::array<int, 2> seed{};
        uint32_t workArea = 0;
        uint16_t workBytes = 0;
        if (arguments.signedWords(seed) && arguments.longValue(2, workArea) &&
            arguments.word(4, workBytes)) {
            seedFill(seed[0], seed[1], workArea, workBytes);
        }
        break;
    }
    case 0x3C30: { // source w, h, x, y, destination w, h, x, y, line buffer (32 bits)
        std::array<int, 8> v{};
        uint32_t lineBuffer = 0;
        if (arguments.signedWords(v) && arguments.longValue(8, lineBuffer)) {
            stretchBlock({v[2], v[3], v[0], v[1]}, {v[6], v[7], v[4], v[5]}, lineBuffer);
        }
        break;
    }
    case 0x3E25:
        colour(arguments, tiga.draw.background);
        break;
    case 0x3E27:
        colour(arguments, tiga.draw.colour);
        break;
    case 0x3E29:
        paletteEntry(arguments);
        break;
    case 0x3E2B: {
        uint16_t op = 0;
        if (arguments.word(0, op) && op < raster::rasterOpCount) {
            tiga.draw.op = raster::RasterOp(op);
        }
        break;
    }
    case 0x3E2D: { // width, height, x, y
        std::array<int, 4> v{};
        if (arguments.signedWords(v)) {
            setClip(v[0], v[1], v[2], v[3]);
        }
        break;
    }
    case 0x3E36: {
        uint16_t shown = 0;
        if (arguments.word(0, shown)) {
            tiga.cursor.shown = shown != 0;
        }
        break;
    }
    case 0x3E3C: {
        uint32_t value = 0;
        if (arguments.longValue(0, value)) {
            clearScreen(value);
        }
        break;
    }
    case 0x3E44: { // colour (32 bits), mask (32 bits), size, shape
        uint32_t cursorColour = 0;
        uint32_t mask = 0;
        std::array<int, 2> v{};
        if (arguments.longValue(0, cursorColour) && arguments.longValue(2, mask) &&
            arguments.signedWords(v, 4)) {
            setCursorAttributes(cursorColour, mask, v[0], v[1]);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace machine::tiga
