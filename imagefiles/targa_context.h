// What the parts of the TGA reader share while one file is being read: its bytes,
// its header, the colour map, the pixel reader chosen for uncompressed data, and the
// conversion of file pixels to blue, green, red. Private to the targa_*.cpp files.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstddef>
#include <cstdint>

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

struct TargaContext;

// Reads `rows` rows of `width` pixels into triplets; returns the rows delivered.
using PixelReader = int (*)(TargaContext& context, uint8_t* triplets, int width, int rows);

// One load's state.
struct TargaContext {
    ByteReader& input;
    // Where the image's colour map and rows go; the loaders place the image there
    // before they draw.
    ImageSink& sink;
    const LoadOptions& options;
    TargaHeader header{};
    bool colourMapLoaded = false;
    // Blue, green, red of each index as a colour-mapped pixel shows it: the palette's
    // component tables as the load found them, with the file's colour map over them.
    uint8_t colourMap[256][3] = {};
    PixelReader rawPixelReader = nullptr;
    // Set once a read came back short: every further byte reads as 255.
    bool fileEnded = false;
};

// targa_header_dump.cpp
void dumpHeader(const char* name, const TargaHeader& header, const uint8_t* imageId,
                const LoadOptions& options);

// targa_pixels.cpp
// Fills `count` bytes from the file; what the file no longer has reads as 255.
void readPaddedBytes(TargaContext& context, uint8_t* bytes, size_t count);
// Bytes per pixel as each loader reads them: the uncompressed loader takes any
// other depth as 24 bits, the run-length loader as 32.
int rawBytesPerPixel(int pixelDepth);
int runLengthBytesPerPixel(int pixelDepth);
// One pixel of `bytesPerPixel` file bytes to blue, green, red.
void pixelToTriplet(const TargaContext& context, const uint8_t* bytes, int bytesPerPixel,
                    uint8_t* triplet);
// The colour every pixel has once the file has ended.
void paddingTriplet(const TargaContext& context, int bytesPerPixel, uint8_t* triplet);

// targa_raw_loader.cpp: the reader for uncompressed pixels of this depth, and the
// loader of uncompressed images (types 1-3).
PixelReader rawPixelReaderFor(int pixelDepth);
// targa_run_length_loader.cpp: the loader of run-length images (types 9-11).
// Both loaders take the header's x origin, y origin, width, height, pixel depth and
// image descriptor, and return 0 or the placement's non-zero answer.
int16_t loadRawImage(TargaContext& context, int16_t xOrigin, int16_t yOrigin, int16_t width,
                     int16_t height, int16_t pixelDepth, int16_t descriptor);
int16_t loadRunLengthImage(TargaContext& context, int16_t xOrigin, int16_t yOrigin, int16_t width,
                           int16_t height, int16_t pixelDepth, int16_t descriptor);

// targa_colour_map.cpp
void loadColourMap(TargaContext& context);

// Row sizes of a validated header never exceed this, so the screen's 16-bit
// coordinates can hold every row and column.
constexpr int largestSide = INT16_MAX;

} // namespace targa
