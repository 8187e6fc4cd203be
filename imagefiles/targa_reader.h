// The TGA reader: the 18-byte header without the version 2 extension area;
// colour-mapped, true-colour and grey images, uncompressed or run-length encoded,
// 8, 16, 24 or 32 bits per pixel, shown through the true-colour output.
#pragma once

#include "imagefiles/image_placement.h"

#include <cstdint>

// 0 when the image was shown or the file refused; non-zero when the placement was
// cancelled or the image is stored right to left.
int16_t process_targa_file(const char* name, PlaceImageRoutine place);

// The two loaders behind the row hooks; they read the file that process_targa_file
// has open.
// targa_raw_loader.cpp
int16_t host_loadrawtargaiamge(int16_t xOrigin, int16_t yOrigin, int16_t width, int16_t height,
                               int16_t pixelDepth, int16_t descriptor);
// targa_run_length_loader.cpp
int16_t load_rle_targa_image(int16_t xOrigin, int16_t yOrigin, int16_t width, int16_t height,
                             int16_t pixelDepth, int16_t descriptor);
