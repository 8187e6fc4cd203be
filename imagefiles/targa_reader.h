// The TGA reader: the 18-byte header without the version 2 extension area;
// colour-mapped, true-colour and grey images, uncompressed or run-length encoded,
// 8, 16, 24 or 32 bits per pixel, shown through the true-colour output.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstdint>

// 0 when the image was shown or the file refused; non-zero when the placement was
// cancelled or the image is stored right to left.
int16_t process_targa_file(const char* name, ImageSink& sink, const LoadOptions& options);
// The same from bytes already open; `name` is only told in messages.
int16_t readTarga(const char* name, ByteReader& input, ImageSink& sink, const LoadOptions& options);
