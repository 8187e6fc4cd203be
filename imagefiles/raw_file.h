// The program's own RAW images: width, height (16-bit little-endian) and the indices.
#pragma once

#include "gfx/drawing_state.h"
#include "imagefiles/image_placement.h"

#include <cstdint>

// Writes the screen's pixels in `area` (the marked box): 0 when written, -1 when the
// area is empty or the file cannot be created or written.
int16_t write_raw_file(const char* name, const Rect16& area);
// -1 when the file cannot be opened or holds no image, else the placement's result.
int16_t read_raw_file(const char* name, PlaceImageRoutine place);
