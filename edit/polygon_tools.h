// Tools that work with polygons: a filled polygon clicked vertex by vertex, and a copy
// of the marked polygon's pixels at a dragged place. Each returns 1.
#pragma once

#include <cstdint>

// Points of the filled polygon's vertex buffer, the closing copy included.
constexpr int polygonBufferPoints = 50;

int16_t polygonTool(int16_t x, int16_t y);
int16_t copyPolygonTool(int16_t x, int16_t y);
