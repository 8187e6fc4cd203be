// The BMP reader: uncompressed Windows 3 bitmaps of 1, 4, 8 or 24 bits per pixel,
// stored bottom row first.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstdint>

// 1 when the file was refused (after a message), otherwise the placement's answer
// (0 when the image was shown).
int16_t read_bmp_file(const char* name, ImageSink& sink, const LoadOptions& options);
int16_t readBmp(ByteReader& input, ImageSink& sink, const LoadOptions& options);
