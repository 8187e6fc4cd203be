// The draw tool "rgb mesh": the user clicks vertices one after another and picks a
// colour for each; from the third on, every vertex closes a shaded triangle with the
// two before it.
#pragma once

#include <cstdint>

// Called with the position of a left click; runs until a right click ends the strip.
int16_t rgbMeshTool(int16_t x, int16_t y);

// Rubber band while a vertex is placed: the two edges the new vertex would add.
void meshRubberBand(int16_t x0, int16_t y0, int16_t x, int16_t y);
// No strip and no row buffers: a strip cut off halfway is not carried on.
void resetRgbMesh();
