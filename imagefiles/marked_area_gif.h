// A screen area saved as a GIF file, its pixels read row by row from the screen.
#pragma once

#include <cstdint>

// Writes the area (x, y, width, height) with the current palette as colour table.
// Rows below the screen repeat the area's row 0.
void write_marked_area_gif(const char* name, int16_t x, int16_t y, int16_t width, int16_t height);
