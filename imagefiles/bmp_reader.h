// The BMP reader: uncompressed Windows 3 bitmaps of 1, 4, 8 or 24 bits per pixel,
// stored bottom row first.
#pragma once

#include "imagefiles/image_placement.h"

#include <cstdint>

// 1 when the file was refused (after a message), otherwise the placement's answer
// (0 when the image was shown).
int16_t read_bmp_file(const char* name, PlaceImageRoutine place);
