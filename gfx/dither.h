// Ordered dithering of true-colour blocks (blue, green, red bytes per pixel) to the
// 8-bit uniform layout RRRGGGBB and to 15-bit words. Each reducer keeps its own
// noise generator running for the whole run, so output depends on earlier calls.
#pragma once

#include <cstdint>

void dither_rgb332(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* source,
                   uint8_t* destination);
void dither_rgb555(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* source,
                   uint16_t* destination);
// Puts both generators back to their start state, where every run of the program starts
// them: a run's dithering must not depend on what an earlier run in the process drew.
void resetDitherNoise();
