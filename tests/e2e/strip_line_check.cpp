// Whether a picture of the whole window shows TEXT in a line of the message strip
// (a message may follow a start-up line that did not end), glyph by glyph as the
// 8 x 12 font draws it at text scale 1:
//
//   strip_line_check WINDOW.png TEXT
//
// Exits 0 when it does, 1 when not, 2 when the picture cannot be read.
#include "fonts/font_8x12.h"
#include "host/message_strip.h"
#include "support/png_image.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int margin = 2; // the strip's margin at text scale 1

bool showsAt(const Image& window, int left, int top, const std::string& text) {
    const unsigned background = window.pixel(0, window.height - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (int row = 0; row < host::glyphHeight; ++row) {
            const uint8_t bits = fontData8x12[uint8_t(text[i]) * host::glyphHeight + row];
            for (int column = 0; column < host::glyphWidth; ++column) {
                const int x = left + int(i) * host::glyphWidth + column;
                const bool lit = (bits & (0x80 >> column)) != 0;
                if ((window.pixel(x, top + row) != background) != lit) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: strip_line_check WINDOW.png TEXT\n", stderr);
        return 2;
    }
    const Image window = readPng(argv[1]);
    const std::string text = argv[2];
    const int stripTop = window.height - host::MessageStrip::height(1);
    if (window.rgb.empty() || stripTop < 0 || window.width < margin + int(text.size()) * 8) {
        std::fprintf(stderr, "%s: no window picture with a strip at text scale 1\n", argv[1]);
        return 2;
    }
    for (int line = 0; line < host::MessageStrip::lineCount; ++line) {
        const int top = stripTop + margin + line * host::glyphHeight;
        for (int left = margin; left + int(text.size()) * host::glyphWidth <= window.width;
             left += host::glyphWidth) {
            if (showsAt(window, left, top, text)) {
                std::printf("line %d of the strip shows \"%s\"\n", line + 1, text.c_str());
                return 0;
            }
        }
    }
    std::fprintf(stderr, "the strip does not show \"%s\"\n", text.c_str());
    return 1;
}
