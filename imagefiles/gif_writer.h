// The GIF writer: one image as a GIF 87 file with a global colour table, its pixels
// taken one by one from a pixel source.
#pragma once

#include "imagefiles/gif_lzw_encode.h"

#include <cstdint>

// red, green and blue are tables of 2^bitsPerPixel entries whose low bytes are the
// channel values. The source is called exactly width x height times, row by row from
// the top. A file that cannot be created prints "error: could not open output file\n"
// and ends the program with status 1, as does a write error ("error writing output
// file\n"); a file by the name is then as it was.
void write_gif_file(const char* name, int16_t width, int16_t height, int16_t bitsPerPixel,
                    const int16_t* red, const int16_t* green, const int16_t* blue,
                    const GifPixelSource& source);
