// True-colour blocks (blue, green, red bytes) to the screen as every true-colour
// reader shows them: dithered to RRRGGGBB bytes on an 8-bit screen, through the
// true-colour rows routine on deeper ones.
#pragma once

#include "imagefiles/image_sink.h"

#include <cstdint>

// What the screen output goes by, decided by the mode and the menus.
struct ScreenOptions {
    // The palette is the uniform one: indices are dithered from their colours.
    bool uniformPalette = false;
    bool trueColourDisplay = false;
    bool verbose = false;
};

// `reduced` holds width x rows bytes for the 8-bit screen. Coordinates are absolute
// and computed wide, so that positions beyond the 16-bit screen space are dropped
// instead of wrapping back onto the screen.
void showTrueColourBlock(int x, int y, int width, int rows, const uint8_t* triplets,
                         uint8_t* reduced, BlockNarration narration, const ScreenOptions& options);

// Rows that all hold one colour, stepping by `step` from `firstY`: only the rows and
// columns that land on the screen are converted and drawn.
void showUniformRows(int x, int firstY, int step, int rowCount, int width, const uint8_t colour[3],
                     const ScreenOptions& options);
