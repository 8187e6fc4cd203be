// Tools that copy the marked box: moved to a dragged place, stretched into a dragged
// box, and stretched in growing frames. They read the marked box as it is at the click,
// marked or not. Each returns 1.
#pragma once

#include <cstdint>

int16_t blockMoveTool(int16_t x, int16_t y);
int16_t zoomTool(int16_t x, int16_t y);
int16_t zoomOutTool(int16_t x, int16_t y);
