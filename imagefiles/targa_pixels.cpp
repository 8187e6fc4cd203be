/*
 * Shared decoding for the TGA reader: one global context carries the open file, the end-of-file
 * flag and whether a colour map was loaded. The functions here read header fields, pull padded
 * bytes from that file and turn 1-, 2-, 3- or 4-byte pixels into blue, green, red triplets. Reads
 * never fail outright: once the file ends, missing bytes read as 255, and paddingTriplet gives the
 * colour those bytes decode to, so a loader can fill the remaining rows at once.
 */
#include "gfx/palette.h"
#include "imagefiles/targa_context.h"

#include <cstring>

namespace targa {

namespace {

// T[i] = 255 i / 31, rounded down: five bits stretched to eight.
constexpr uint8_t fiveBitLevels[32] = {0,   8,   16,  24,  32,  41,  49,  57,  65,  74,  82,
                                       90,  98,  106, 115, 123, 131, 139, 148, 156, 164, 172,
                                       180, 189, 197, 205, 213, 222, 230, 238, 246, 255};

} // namespace

TargaContext context;

TargaHeader parseHeader(const uint8_t bytes[headerSize]) {
    // Header words are little-endian: bytes 0x34, 0x12 give 0x1234.
    auto word = [bytes](int offset) { return uint16_t(bytes[offset] | (bytes[offset + 1] << 8)); };
    TargaHeader header;
    header.idLength = bytes[0];
    header.colourMapType = bytes[1];
    header.imageType = bytes[2];
    header.firstEntryIndex = word(3);
    header.colourMapLength = word(5);
    header.colourMapEntrySize = bytes[7];
    header.xOrigin = word(8);
    header.yOrigin = word(10);
    header.width = word(12);
    header.height = word(14);
    header.pixelDepth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

void readPaddedBytes(uint8_t* bytes, size_t count) {
    // After the first short read nothing more is taken from the file, so every later call returns
    // all 255s instead of resuming mid-image.
    const bool readable = !context.fileEnded && context.file != nullptr;
    const size_t got = readable ? std::fread(bytes, 1, count, context.file) : 0;
    if (got < count) {
        context.fileEnded = true;
        // Only the tail past what was read is filled: asking for 4 bytes and getting 1 keeps byte
        // 0 and pads bytes 1 to 3.
        std::memset(bytes + got, 255, count - got);
    }
}

int rawBytesPerPixel(int pixelDepth) {
    switch (pixelDepth) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 32:
        return 4;
    default:
        // Any depth other than 8, 16 or 32 is read as 3-byte pixels here, whereas the run-length
        // table falls back to 4.
        return 3;
    }
}

int runLengthBytesPerPixel(int pixelDepth) {
    switch (pixelDepth) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 24:
        return 3;
    default:
        return 4;
    }
}

void pixelToTriplet(const uint8_t* bytes, int bytesPerPixel, uint8_t* triplet) {
    switch (bytesPerPixel) {
    case 1: {
        const uint8_t value = bytes[0];
        // Colour-mapped pixels index the palette the reader loaded; without a map the byte is a
        // grey level.
        if (context.colourMapLoaded) {
            triplet[0] = uint8_t(paletteBlue[value]);
            triplet[1] = uint8_t(paletteGreen[value]);
            triplet[2] = uint8_t(paletteRed[value]);
        } else {
            triplet[0] = triplet[1] = triplet[2] = value;
        }
        break;
    }
    case 2: {
        // Bit 15 (the attribute bit) is ignored.
        const int word = bytes[0] | (bytes[1] << 8);
        // Blue sits in the low five bits: 0x7C00 gives blue 0, green 0, red 255.
        triplet[0] = fiveBitLevels[word & 31];
        triplet[1] = fiveBitLevels[(word >> 5) & 31];
        triplet[2] = fiveBitLevels[(word >> 10) & 31];
        break;
    }
    default:
        // 24 and 32 bits: blue, green, red come first; an attribute byte is dropped.
        triplet[0] = bytes[0];
        triplet[1] = bytes[1];
        triplet[2] = bytes[2];
        break;
    }
}

void paddingTriplet(int bytesPerPixel, uint8_t* triplet) {
    // These are the bytes readPaddedBytes supplies past the end of the file, so the padded rows
    // get the colour they would have had.
    const uint8_t ended[4] = {255, 255, 255, 255};
    pixelToTriplet(ended, bytesPerPixel, triplet);
}

} // namespace targa
