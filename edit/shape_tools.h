// Tools that drag a shape from the click: circle and ellipse around it, rectangle from
// its corner. Filled or as an outline by the fill mode. Each returns 1.
#pragma once

#include <cstdint>

int16_t circleTool(int16_t x, int16_t y);
int16_t ellipseTool(int16_t x, int16_t y);
int16_t rectangleTool(int16_t x, int16_t y);
