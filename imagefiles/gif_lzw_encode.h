// LZW compression of one image's pixels into GIF data sub-blocks: codes of 9 to 12
// bits (fewer for fewer bits per pixel) found through an open-addressing hash table
// of 5003 entries, packed into sub-blocks of 254 bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Returns the palette index of the pixel at (x, y) of the image being written.
using GifPixelSource = std::function<int16_t(int16_t x, int16_t y)>;

// Calls `source` width x height times, row by row from the top and left to right,
// and writes the compressed data (without the minimum code size byte before it and
// the block terminator after it). Only the low `bitsPerPixel` bits (1 to 8) of an
// index count. A write error seen at the end prints "error writing output file\n"
// and ends the program with status 1.
void gif_lzw_encode(std::FILE* file, int16_t width, int16_t height, int16_t bitsPerPixel,
                    const GifPixelSource& source);

// The initial code size for the bits per pixel: one more than the minimum code
// size byte written before the data.
int gifInitialCodeSize(int bitsPerPixel);
