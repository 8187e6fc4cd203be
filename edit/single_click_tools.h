// Tools that act at the click alone, without a rubber band: seed fill at the click,
// the screen cleared to the drawing colour, one pixel, and the picking tool that
// draws nothing. Each returns 1.
#pragma once

#include <cstdint>

int16_t areaTool(int16_t x, int16_t y);
int16_t floodTool(int16_t x, int16_t y);
int16_t pointTool(int16_t x, int16_t y);
int16_t pickColourTool(int16_t x, int16_t y);
