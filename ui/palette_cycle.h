// Palette cycling: the palette rotates on the screen until a click; keys steer it.
#pragma once

#include <cstdint>

// Rotates until a button is pressed: the left one keeps the rotated palette, the
// right one brings back the palette from before. " " pauses until the next key,
// "+" and "-" set the direction, a digit the delay. Returns 1.
int16_t cyclePalette();
