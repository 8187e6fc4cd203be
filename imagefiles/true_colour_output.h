// True-colour blocks (blue, green, red bytes) to the screen as every true-colour
// reader shows them: dithered to RRRGGGBB bytes on an 8-bit screen, through the
// true-colour rows routine on deeper ones.
#pragma once

#include <cstdint>

// Whether the progress of each block is told in verbose mode.
enum class BlockNarration { Quiet, Told };

// `reduced` holds width x rows bytes for the 8-bit screen. Coordinates are absolute
// and computed wide, so that positions beyond the 16-bit screen space are dropped
// instead of wrapping back onto the screen.
void showTrueColourBlock(int x, int y, int width, int rows, const uint8_t* triplets,
                         uint8_t* reduced, BlockNarration narration);

// Rows that all hold one colour, stepping by `step` from `firstY`: only the rows and
// columns that land on the screen are converted and drawn.
void showUniformRows(int x, int firstY, int step, int rowCount, int width, const uint8_t colour[3]);
