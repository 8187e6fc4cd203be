/*
 * Paints text into RGB frames with a bitmap font. blankFrame fills a frame with one colour, and
 * paintText lays glyphs left to right at a whole-number scale. paintTextScreen renders a text
 * screen grey on black at scale 1. Pixels outside the frame are skipped, so text may run past any
 * edge.
 */
#include "host/text_painting.h"

#include "fonts/font_8x12.h"

namespace host {

machine::Frame blankFrame(int width, int height, Rgb colour) {
    machine::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
        frame.rgb[i] = colour.red;
        frame.rgb[i + 1] = colour.green;
        frame.rgb[i + 2] = colour.blue;
    }
    return frame;
}

namespace {

void paintPixel(machine::Frame& frame, int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
        return;
    }
    // Three bytes per pixel, rows packed: pixel (x, y) starts at byte (y times width plus x) times
    // 3.
    uint8_t* pixel = &frame.rgb[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 3];
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

void paintGlyph(machine::Frame& frame, int x, int y, uint8_t character, Rgb colour, int scale) {
    for (int row = 0; row < glyphHeight; ++row) {
        // Each glyph has glyphHeight bytes, one per row, with its leftmost pixel in the high bit;
        // character 65 starts at byte 65 times glyphHeight.
        const uint8_t bits = fontData8x12[character * glyphHeight + row];
        for (int column = 0; column < glyphWidth; ++column) {
            if ((bits & (0x80 >> column)) == 0) {
                continue;
            }
            // Each set bit becomes a scale-by-scale block of pixels.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    paintPixel(frame, x + column * scale + dx, y + row * scale + dy, colour);
                }
            }
        }
    }
}

} // namespace

void paintText(machine::Frame& frame, int x, int y, const std::string& text, Rgb colour,
               int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each glyph starts glyphWidth times scale pixels after the last. The cast to uint8_t
        // makes bytes above 127 index the font's upper half and not a negative offset.
        paintGlyph(frame, x + int(i) * glyphWidth * scale, y, uint8_t(text[i]), colour, scale);
    }
}

machine::Frame paintTextScreen(const machine::TextScreen& screen) {
    constexpr Rgb grey{170, 170, 170}; // attribute 7
    // The frame fits the whole text screen; row r is painted in the band starting r times
    // glyphHeight pixels from the top.
    machine::Frame frame = blankFrame(machine::textScreenColumns * glyphWidth,
                                      machine::textScreenRows * glyphHeight, Rgb{});
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        paintText(frame, 0, int(row) * glyphHeight, screen.rows[row], grey, 1);
    }
    return frame;
}

} // namespace host
