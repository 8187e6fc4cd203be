// What the parts of the TGA reader share while one file is being read: the open
// file, its header, whether a colour map was loaded, the pixel reader chosen for
// uncompressed data, and the conversion of file pixels to blue, green, red.
// Private to the targa_*.cpp files.
#pragma once

#include "imagefiles/image_placement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace targa {

// The 18 bytes at the start of the file.
struct TargaHeader {
    uint8_t idLength;
    uint8_t colourMapType;
    uint8_t imageType;
    uint16_t firstEntryIndex;
    uint16_t colourMapLength;
    uint8_t colourMapEntrySize;
    uint16_t xOrigin;
    uint16_t yOrigin;
    uint16_t width;
    uint16_t height;
    uint8_t pixelDepth;
    uint8_t descriptor; // bits 0-3 overlay bits, bit 4 right to left, bit 5 top to bottom
};
constexpr size_t headerSize = 18;

TargaHeader parseHeader(const uint8_t bytes[headerSize]);

// Reads `rows` rows of `width` pixels into triplets; returns the rows delivered.
using PixelReader = int (*)(uint8_t* triplets, int width, int rows);

struct TargaContext {
    std::FILE* file = nullptr;
    TargaHeader header{};
    bool colourMapLoaded = false;
    PixelReader rawPixelReader = nullptr;
    // Set once a read came back short: every further byte reads as 255.
    bool fileEnded = false;
    // Where the image lands; the loaders place it before they draw.
    PlaceImageRoutine place = keepImageOrigin;
};
extern TargaContext context;

// targa_header_dump.cpp
void dumpHeader(const char* name, const TargaHeader& header, const uint8_t* imageId);

// targa_pixels.cpp
// Fills `count` bytes from the file; what the file no longer has reads as 255.
void readPaddedBytes(uint8_t* bytes, size_t count);
// Bytes per pixel as each loader reads them: the uncompressed loader takes any
// other depth as 24 bits, the run-length loader as 32.
int rawBytesPerPixel(int pixelDepth);
int runLengthBytesPerPixel(int pixelDepth);
// One pixel of `bytesPerPixel` file bytes to blue, green, red.
void pixelToTriplet(const uint8_t* bytes, int bytesPerPixel, uint8_t* triplet);
// The colour every pixel has once the file has ended.
void paddingTriplet(int bytesPerPixel, uint8_t* triplet);

// targa_raw_loader.cpp: the reader for uncompressed pixels of this depth.
PixelReader rawPixelReaderFor(int pixelDepth);

// targa_colour_map.cpp
void loadColourMap(const TargaHeader& header);

// Row sizes of a validated header never exceed this, so the screen's 16-bit
// coordinates can hold every row and column.
constexpr int largestSide = INT16_MAX;

} // namespace targa
