// What the parts of the BMP reader share: the first 54 bytes of the file and the
// bit fields of the longer info headers. Private to the bmp_*.cpp files.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstddef>
#include <cstdint>

namespace bmp {

constexpr size_t headerSize = 54;

// The info headers of 108 and 124 bytes begin as the 40-byte one does and go on with
// these masks (and colour space data the reader has no use for).
constexpr size_t bitFieldsSize = 16;

struct BitFields {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

struct BmpHeader {
    uint16_t type;
    uint32_t fileSize;
    uint32_t bitsOffset;
    uint32_t infoSize;
    uint32_t width; // only the low 16 bits are used
    uint32_t height;
    uint16_t planes;
    uint16_t bitsPerPixel;
    uint32_t compression;
    uint32_t coloursUsed; // 0 means 2 to the power of bitsPerPixel
    BitFields bitFields;  // all 0 unless the info header is longer than 40 bytes
};

BmpHeader parseHeader(const uint8_t bytes[headerSize]);
BitFields parseBitFields(const uint8_t bytes[bitFieldsSize]);

// bmp_header_dump.cpp
void dumpHeader(const BmpHeader& header);

// bmp_rows.cpp: the H scan lines of S bytes that the file holds next, drawn
// from the bottom of the placed area upwards.
void drawRows(ByteReader& input, ImageSink& sink, int bitsPerPixel, int width, int height,
              int scanLineBytes, uint8_t* scanLine, uint8_t* pixelRow);

} // namespace bmp
