// What the parts of the PCX reader share: the header as it lies in the file.
// Private to the pcx_*.cpp files.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstddef>
#include <cstdint>

namespace pcx {

constexpr size_t headerSize = 128;

struct PcxHeader {
    uint8_t manufacturer;
    uint8_t version;
    uint8_t encoding;
    uint8_t bitsPerPixel;
    uint16_t xMin, yMin, xMax, yMax;
    uint16_t horizontalResolution;
    uint16_t verticalResolution;
    uint8_t colourMap[48]; // 16 entries of red, green, blue
    uint8_t reserved;
    uint8_t planes;
    uint16_t bytesPerLine; // of one plane of one row
    uint16_t paletteInfo;
};

PcxHeader parseHeader(const uint8_t bytes[headerSize]);

// pcx_header_dump.cpp
void dumpHeader(const PcxHeader& header);

// pcx_rows.cpp: decodes the pixel data that follow the header and hands each row to
// the sink. Rows are `width` pixels; the header's planes and bytes per line say how
// they are stored.
void decodeRows(ByteReader& input, ImageSink& sink, const PcxHeader& header, int width, int height);

} // namespace pcx
