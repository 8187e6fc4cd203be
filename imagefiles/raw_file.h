// The program's own RAW images: width, height (16-bit little-endian) and the indices.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstdint>

// Writes the screen area (x, y, width, height): 0 when written, -1 when the area is
// empty or the file cannot be created or written; a file by the name is then as it was.
int16_t write_raw_file(const char* name, int16_t x, int16_t y, int16_t width, int16_t height);
// -1 when the file cannot be opened or holds no image, else the placement's result.
int16_t read_raw_file(const char* name, ImageSink& sink);
int16_t readRaw(ByteReader& input, ImageSink& sink);
