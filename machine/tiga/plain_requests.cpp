// Plain requests: a function code, the number of argument words n, then n words (a
// 32-bit argument takes two, low word first). A request whose list holds fewer words
// than its code needs is dropped; words beyond what it needs are ignored.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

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

namespace {

template <void (*draw)(Outline, int, int, int, int), Outline outline>
void box(const PlainArguments& arguments) {
    std::array<int, 4> v{}; // width, height, left, top
    if (arguments.signedWords(v)) {
        draw(outline, v[0], v[1], v[2], v[3]);
    }
}

template <uint32_t raster::DrawState::*target> void colour(const PlainArguments& arguments) {
    uint32_t value = 0;
    if (arguments.longValue(0, value)) {
        board().draw.*target = value;
    }
}

void copy(const PlainArguments& arguments) {
    std::array<int, 6> v{}; // width, height, source x, source y, destination x, destination y
    if (arguments.signedWords(v)) {
        copyBlock(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
}

void line(const PlainArguments& arguments) {
    std::array<int, 4> v{}; // x0, y0, x1, y1
    if (arguments.signedWords(v)) {
        drawLine(v[0], v[1], v[2], v[3]);
    }
}

void pixel(const PlainArguments& arguments) {
    std::array<int, 2> v{}; // x, y
    if (arguments.signedWords(v)) {
        drawPixel(v[0], v[1]);
    }
}

void fill(const PlainArguments& arguments) {
    std::array<int, 2> seed{}; // x, y, then the work area (32 bits) and its size
    uint32_t workArea = 0;
    uint16_t workBytes = 0;
    if (arguments.signedWords(seed) && arguments.longValue(2, workArea) &&
        arguments.word(4, workBytes)) {
        seedFill(seed[0], seed[1], workArea, workBytes);
    }
}

void stretch(const PlainArguments& arguments) {
    // Source w, h, x, y, destination w, h, x, y, then the line buffer (32 bits).
    std::array<int, 8> v{};
    uint32_t lineBuffer = 0;
    if (arguments.signedWords(v) && arguments.longValue(8, lineBuffer)) {
        stretchBlock({v[2], v[3], v[0], v[1]}, {v[6], v[7], v[4], v[5]}, lineBuffer);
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

void rasterOp(const PlainArguments& arguments) {
    uint16_t op = 0;
    if (arguments.word(0, op) && op < raster::rasterOpCount) {
        board().draw.op = raster::RasterOp(op);
    }
}

void clip(const PlainArguments& arguments) {
    std::array<int, 4> v{}; // width, height, x, y
    if (arguments.signedWords(v)) {
        setClip(v[0], v[1], v[2], v[3]);
    }
}

void cursorShown(const PlainArguments& arguments) {
    uint16_t shown = 0;
    if (arguments.word(0, shown)) {
        board().cursor.shown = shown != 0;
    }
}

void clear(const PlainArguments& arguments) {
    uint32_t value = 0;
    if (arguments.longValue(0, value)) {
        clearScreen(value);
    }
}

void cursorAttributes(const PlainArguments& arguments) {
    uint32_t cursorColour = 0; // then the mask (32 bits), the size and the shape
    uint32_t mask = 0;
    std::array<int, 2> v{};
    if (arguments.longValue(0, cursorColour) && arguments.longValue(2, mask) &&
        arguments.signedWords(v, 4)) {
        setCursorAttributes(cursorColour, mask, v[0], v[1]);
    }
}

const PlainRequest requests[] = {
    {0x3C0B, "copy block", "wwwwww", copy},
    {0x3C0C, "line", "wwww", line},
    {0x3C0D, "ellipse", "wwww", box<drawEllipse, Outline::Frame>},
    {0x3C10, "pixel", "ww", pixel},
    {0x3C12, "rectangle", "wwww", box<drawRectangle, Outline::Frame>},
    {0x3C14, "filled ellipse", "wwww", box<drawEllipse, Outline::Fill>},
    {0x3C17, "filled rectangle", "wwww", box<drawRectangle, Outline::Fill>},
    {0x3C2C, "seed fill", "wwlw", fill},
    {0x3C30, "stretch block", "wwwwwwwwl", stretch},
    {0x3E25, "background", "l", colour<&raster::DrawState::background>},
    {0x3E27, "foreground", "l", colour<&raster::DrawState::colour>},
    {0x3E29, "palette entry", "lwwww", paletteEntry},
    {0x3E2B, "raster op", "w", rasterOp},
    {0x3E2D, "clip", "wwww", clip},
    {0x3E36, "cursor shown", "w", cursorShown},
    {0x3E3C, "clear screen", "l", clear},
    {0x3E44, "cursor attributes", "llww", cursorAttributes},
};

} // namespace

const PlainRequest* findPlainRequest(uint16_t code) {
    for (const PlainRequest& request : requests) {
        if (request.code == code) {
            return &request;
        }
    }
    return nullptr;
}

std::span<const PlainRequest> plainRequests() {
    return requests;
}

uint32_t plainRequest(const ArgumentWords& words) {
    uint16_t code = 0;
    if (!words.word(0, code)) {
        return 0;
    }
    if (const PlainRequest* request = findPlainRequest(code)) {
        request->execute(PlainArguments(words));
    }
    return 0;
}

} // namespace machine::tiga
