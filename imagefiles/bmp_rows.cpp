/*
 * Draws a BMP's pixel data row by row. Each stored scan line is read whole, and the first one read
 * becomes the bottom row of the image. 24-bit lines go to the sink as they are, while lower depths
 * are first unpacked into one palette index per byte. A short read stops drawing after a message,
 * so rows already drawn stay drawn.
 */
#include "imagefiles/bmp_context.h"

#include <cstdio>

namespace bmp {

namespace {

// Most significant bits first: 8 pixels a byte at 1 bit, 2 at 4 bits.
void unpackIndices(const uint8_t* scanLine, int bitsPerPixel, int width, uint8_t* row) {
    switch (bitsPerPixel) {
    case 1:
        for (int x = 0; x < width; ++x) {
            // For x = 10 this takes byte 1 and shifts it right by 7 - 2 = 5, so pixel 0 is the
            // byte's top bit.
            row[x] = uint8_t((scanLine[x >> 3] >> (7 - (x & 7))) & 1);
        }
        break;
    case 4:
        for (int x = 0; x < width; ++x) {
            // Even x takes the high nibble and odd x the low one.
            row[x] = uint8_t((x & 1) ? scanLine[x >> 1] & 15 : scanLine[x >> 1] >> 4);
        }
        break;
    default:
        for (int x = 0; x < width; ++x) {
            row[x] = scanLine[x];
        }
        break;
    }
}

} // namespace

void drawRows(ByteReader& input, ImageSink& sink, int bitsPerPixel, int width, int height,
              int scanLineBytes, uint8_t* scanLine, uint8_t* pixelRow) {
    for (int i = 0; i < height; ++i) {
        // The whole stored line is taken, so the next read starts at the next line.
        if (!input.readBytes(scanLine, size_t(scanLineBytes))) {
            std::printf("BMP: problem reading a line...aborting\n");
            return;
        }
        // With a height of 100, the first line read (i = 0) goes to y = 99.
        const int y = height - 1 - i;
        if (bitsPerPixel == 24) {
            sink.trueColourRows(0, y, width, 1, scanLine, BlockNarration::Told);
        } else {
            unpackIndices(scanLine, bitsPerPixel, width, pixelRow);
            sink.indexedRows(int16_t(y), int16_t(width), 1, pixelRow);
        }
    }
}

} // namespace bmp
