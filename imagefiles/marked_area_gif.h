// A screen area saved as a GIF file, its pixels read row by row from the screen.
#pragma once

#include "gfx/drawing_state.h"

#include <cstdint>

// Writes the area (x, y, width, height) with the current palette as colour table.
// Rows below the screen repeat the area's row 0.
void write_marked_area_gif(const char* name, const Rect16& area);
// The GIF writer's pixel source over the area (relative to the image origin).
int16_t markedAreaPixel(int16_t x, int16_t y);
