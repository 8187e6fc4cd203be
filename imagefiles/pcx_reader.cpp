/*
 * Reads a PCX file by parsing the 128-byte little-endian header, optionally dumping it, and
 * rejecting sizes the screen cannot hold. It then loads the palette into both the palette record
 * and the channel tables, asks the placement routine where the image goes, and decodes the rows
 * only when that routine answers 0. The palette comes from the 769 bytes at the end of a version 5
 * file when they start with marker 12, otherwise from the header's 16 entries. Palette loading
 * seeks the shared file to its end, so the row decoder seeks back to the data after the header.
 */
#include "imagefiles/pcx_reader.h"
#include "imagefiles/open_file.h"

#include "app/text_screen.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/pcx_context.h"
#include "machine/pc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace pcx;

namespace {

constexpr int trailingPaletteSize = 769; // a marker byte, then 256 entries
constexpr uint8_t trailingPaletteMarker = 12;
// The largest side the screen's signed 16-bit coordinates hold; the int16_t casts in read_pcx_file
// rely on the check against it.
constexpr int largestSide = INT16_MAX;

// Computed in int so that xMax below xMin gives zero or less instead of wrapping; xMin 0 and xMax
// 639 give 640.
int imageWidth(const PcxHeader& header) {
    return int(header.xMax) - int(header.xMin) + 1;
}
int imageHeight(const PcxHeader& header) {
    return int(header.yMax) - int(header.yMin) + 1;
}

// Both sides must fit the screen's 16-bit coordinates, and a row must have stored
// bytes: without them no row would consume any data.
bool headerIsDrawable(const PcxHeader& header) {
    const int width = imageWidth(header), height = imageHeight(header);
    if (width < 1 || width > largestSide || height < 1 || height > largestSide ||
        header.bytesPerLine == 0) {
        std::fprintf(stderr, "Can't handle a PCX image of %d x %d pixels, %d bytes per line\n",
                     width, height, header.bytesPerLine);
        return false;
    }
    return true;
}

// Keeps the palette record and the three per-channel tables in step for one index.
void storeEntry(int index, const uint8_t* rgb) {
    currentPalette.entries[index] = PaletteEntry{rgb[0], rgb[1], rgb[2]};
    paletteRed[index] = rgb[0];
    paletteGreen[index] = rgb[1];
    paletteBlue[index] = rgb[2];
}

void headerPalette(const PcxHeader& header) {
    for (int i = 0; i < 16; ++i) {
        storeEntry(i, header.colourMap + 3 * i);
    }
}

void readPalette(std::FILE* file, const PcxHeader& header) {
    // Only a version 5 file is looked at for the 256-entry tail.
    if (header.version != 5) {
        headerPalette(header);
        return;
    }
    std::unique_ptr<uint8_t[]> tail(new (std::nothrow) uint8_t[trailingPaletteSize]());
    if (!tail) {
        std::fprintf(stderr, "Can't malloc for VGA palette info\n");
        // Without the buffer nothing is stored, not even the header's colours.
        return;
    }
    // A file shorter than the palette cannot end in one: it has the header's colours.
    if (std::fseek(file, -trailingPaletteSize, SEEK_END) != 0) {
        headerPalette(header);
        return;
    }
    // Only a read of nothing fails; a short read leaves the remaining bytes of the zeroed buffer
    // as black entries.
    if (std::fread(tail.get(), 1, trailingPaletteSize, file) == 0) {
        std::fprintf(stderr, "Can't read VGA palette info\n");
        return;
    }
    // A tail that does not start with the marker is taken as pixel data, so the header's colours
    // apply.
    if (tail[0] != trailingPaletteMarker) {
        headerPalette(header);
        return;
    }
    for (int i = 0; i < 256; ++i) {
        storeEntry(i, tail.get() + 1 + 3 * i);
    }
}

} // namespace

namespace pcx {

PcxHeader parseHeader(const uint8_t bytes[headerSize]) {
    // Little-endian: bytes 0x7F then 0x02 give 0x027F, that is 639.
    auto word = [bytes](int offset) { return uint16_t(bytes[offset] | (bytes[offset + 1] << 8)); };
    PcxHeader header;
    header.manufacturer = bytes[0];
    header.version = bytes[1];
    header.encoding = bytes[2];
    header.bitsPerPixel = bytes[3];
    header.xMin = word(4);
    header.yMin = word(6);
    header.xMax = word(8);
    header.yMax = word(10);
    header.horizontalResolution = word(12);
    header.verticalResolution = word(14);
    std::memcpy(header.colourMap, bytes + 16, sizeof header.colourMap);
    header.reserved = bytes[64];
    header.planes = bytes[65];
    header.bytesPerLine = word(66);
    header.paletteInfo = word(68);
    return header;
}

} // namespace pcx

int16_t read_pcx_file(const char* name, PlaceImageRoutine place) {
    OpenFile open{pc::dosOpen(name, "rb")};
    if (open.get() == nullptr) {
        std::fprintf(stderr, "Can't open %s\n", name);
        return -1;
    }
    std::unique_ptr<uint8_t[]> headerBytes(new (std::nothrow) uint8_t[headerSize]());
    if (!headerBytes) {
        std::fprintf(stderr, "Couldn't MALLOC PCX header buffer\n");
        return -2;
    }
    // What a short file does not hold reads as zero.
    const size_t got = std::fread(headerBytes.get(), 1, headerSize, open.get());
    // Zero-fills whatever fread did not deliver, so an empty file parses as a header of all zeros
    // and is then rejected for its size.
    std::memset(headerBytes.get() + got, 0, headerSize - got);
    const PcxHeader header = parseHeader(headerBytes.get());
    if (programSettings.verbose) {
        clearTextScreen();
        dumpHeader(header);
    }
    // Checked before readPalette, so a rejected file leaves the colours as they were.
    if (!headerIsDrawable(header)) {
        return -3;
    }
    readPalette(open.get(), header);

    const int width = imageWidth(header), height = imageHeight(header);
    // The casts are exact because headerIsDrawable bounded both sides to largestSide.
    const int16_t placement = place(int16_t(width), int16_t(height));
    // A non-zero answer is passed back as is, with no rows decoded.
    if (placement == 0) {
        decodeRows(open.get(), header, width, height);
    }
    return placement;
}
