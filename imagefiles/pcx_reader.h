// The PCX reader: one plane of 8-bit palette indices or four one-bit planes,
// run-length coded, with the palette from the end of a version 5 file or from the
// header.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstdint>

// -1 when the file cannot be opened, -2 without a header buffer, -3 when the header
// describes no image that can be placed; otherwise the placement's answer (0 when
// the image was shown).
int16_t read_pcx_file(const char* name, ImageSink& sink, const LoadOptions& options);
int16_t readPcx(ByteReader& input, ImageSink& sink, const LoadOptions& options);
