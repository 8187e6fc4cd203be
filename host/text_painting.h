// Text in the window's own pixels (the strip under the PC's screen, the view of the
// whole text screen), drawn with the 8 x 12 bitmap font into RGB frames. Nothing of it
// reaches the PC's screen.
#pragma once

#include "machine/machine.h"

#include <cstdint>
#include <string>

namespace host {

constexpr int glyphWidth = 8;
constexpr int glyphHeight = 12;

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

// A frame of this size filled with one colour.
machine::Frame blankFrame(int width, int height, Rgb colour);

// Characters of code page 437 from (x, y) on, each glyph `scale` times its size;
// what falls outside the frame is left out.
void paintText(machine::Frame& frame, int x, int y, const std::string& text, Rgb colour, int scale);

// The whole 80 x 25 text screen, grey on black, one glyph per cell.
machine::Frame paintTextScreen(const machine::TextScreen& screen);

} // namespace host
