#include "imagefiles/bmp_reader.h"
#include "imagefiles/open_file.h"

#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/bmp_context.h"
#include "machine/pc.h"

#include <cstdio>
#include <memory>
#include <new>

using namespace bmp;

namespace {

constexpr uint16_t bitmapType = 0x4D42; // the letters B, M
constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t windows3InfoSize = 40;
constexpr uint32_t version4InfoSize = 108; // Windows 95
constexpr uint32_t version5InfoSize = 124; // Windows 98
constexpr uint32_t uncompressed = 0;
constexpr uint32_t withBitFields = 3;
constexpr int largestSide = INT16_MAX;

uint32_t littleEndianLong(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
           (uint32_t(bytes[3]) << 24);
}

int imageWidth(const BmpHeader& header) {
    return int(header.width & 0xFFFF);
}
int imageHeight(const BmpHeader& header) {
    return int(header.height & 0xFFFF);
}

bool hasLongerInfoHeader(const BmpHeader& header) {
    return header.infoSize == version4InfoSize || header.infoSize == version5InfoSize;
}

// A Windows 3 header is followed by the masks of red, green and blue when they are
// used; the longer headers hold them (and alpha's) whether they are used or not.
uint32_t bitFieldsAfterInfoHeader(const BmpHeader& header) {
    return header.infoSize == windows3InfoSize && header.compression == withBitFields ? 12 : 0;
}

// Blue, green, red bytes in that order. A 24-bit pixel has no byte left for alpha, so
// its mask (ImageMagick writes one) is not looked at.
bool bitFieldsAreTrueColourBytes(const BitFields& fields) {
    return fields.red == 0xFF0000 && fields.green == 0x00FF00 && fields.blue == 0x0000FF;
}

uint32_t colourTableEntries(const BmpHeader& header) {
    if (header.bitsPerPixel >= 24) {
        return 0;
    }
    return header.coloursUsed != 0 ? header.coloursUsed : uint32_t(1) << header.bitsPerPixel;
}

// Only called once the header is drawable: at most 256 entries after at most 124 bytes.
uint32_t colourTableEnd(const BmpHeader& header) {
    return fileHeaderSize + header.infoSize + bitFieldsAfterInfoHeader(header) +
           4 * colourTableEntries(header);
}

// Every field the reader goes by is checked here, before the colour table or a pixel
// is read: the Windows 3 layout or one of the longer headers that extend it, without
// compression (bit fields only where they describe plain 24-bit pixels), a depth with
// a row reader, sides that fit the screen's 16-bit coordinates as they stand (a
// top-down bitmap's negative height does not), no more colours than the pixels can
// index, and pixel data that do not start inside the headers or the table.
bool headerIsDrawable(const BmpHeader& header) {
    if (header.infoSize != windows3InfoSize && !hasLongerInfoHeader(header)) {
        std::printf("BMP: can't handle a bitmap header of %lu bytes\n",
                    static_cast<unsigned long>(header.infoSize));
        return false;
    }
    if (header.compression == withBitFields) {
        const BitFields& fields = header.bitFields;
        if (header.bitsPerPixel != 24 || !bitFieldsAreTrueColourBytes(fields)) {
            std::printf("BMP: can't handle bit fields %08lX, %08lX, %08lX with %d bits per pixel\n",
                        static_cast<unsigned long>(fields.red),
                        static_cast<unsigned long>(fields.green),
                        static_cast<unsigned long>(fields.blue), header.bitsPerPixel);
            return false;
        }
    } else if (header.compression != uncompressed) {
        std::printf("BMP: can't handle compression %lu\n",
                    static_cast<unsigned long>(header.compression));
        return false;
    }
    const int bits = header.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        std::printf("BMP: can't handle %d bits per pixel\n", bits);
        return false;
    }
    const auto width = int32_t(header.width), height = int32_t(header.height);
    if (width < 1 || width > largestSide || height < 1 || height > largestSide) {
        std::printf("BMP: can't handle an image of %ld x %ld pixels\n", long(width), long(height));
        return false;
    }
    if (bits < 24 && header.coloursUsed > (uint32_t(1) << bits)) {
        std::printf("BMP: can't handle %lu colours with %d bits per pixel\n",
                    static_cast<unsigned long>(header.coloursUsed), bits);
        return false;
    }
    if (header.bitsOffset < colourTableEnd(header)) {
        std::printf("BMP: pixel data at offset %lu lie inside the headers or the colour table\n",
                    static_cast<unsigned long>(header.bitsOffset));
        return false;
    }
    return true;
}

// What the longer info headers or the bit fields add to the first 54 bytes, so that
// the colour table comes next.
bool readRestOfInfoHeader(std::FILE* file, BmpHeader& header) {
    size_t count = bitFieldsAfterInfoHeader(header);
    if (hasLongerInfoHeader(header)) {
        count = header.infoSize - windows3InfoSize;
    }
    if (count == 0) {
        return true;
    }
    uint8_t rest[version5InfoSize - windows3InfoSize] = {};
    if (std::fread(rest, 1, count, file) < count) {
        std::printf("BMP: Can't read bitmap file header\n");
        return false;
    }
    header.bitFields = parseBitFields(rest);
    return true;
}

// Reading on rather than seeking keeps the file a single pass; a file that ends
// sooner leaves the first scan line short.
void skipBytes(std::FILE* file, uint32_t count) {
    uint8_t discarded[256];
    while (count > 0) {
        const size_t chunk = count < sizeof discarded ? count : sizeof discarded;
        if (std::fread(discarded, 1, chunk, file) < chunk) {
            return;
        }
        count -= uint32_t(chunk);
    }
}

enum class TableRead { Complete, Short };

TableRead readColourTable(std::FILE* file, const BmpHeader& header) {
    const uint32_t count = colourTableEntries(header); // at most 256, checked before
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[4]; // blue, green, red, reserved
        if (std::fread(entry, 1, sizeof entry, file) < sizeof entry) {
            std::printf("BMP: Can't read bitmap color table entry\n");
            return TableRead::Short;
        }
        currentPalette.entries[i] = PaletteEntry{entry[2], entry[1], entry[0]};
        paletteRed[i] = entry[2];
        paletteGreen[i] = entry[1];
        paletteBlue[i] = entry[0];
    }
    return TableRead::Complete;
}

} // namespace

namespace bmp {

BmpHeader parseHeader(const uint8_t bytes[headerSize]) {
    auto word = [bytes](int offset) { return uint16_t(bytes[offset] | (bytes[offset + 1] << 8)); };
    auto longWord = [bytes](int offset) { return littleEndianLong(bytes + offset); };
    BmpHeader header;
    header.type = word(0);
    header.fileSize = longWord(2);
    header.bitsOffset = longWord(10);
    header.infoSize = longWord(14);
    header.width = longWord(18);
    header.height = longWord(22);
    header.planes = word(26);
    header.bitsPerPixel = word(28);
    header.compression = longWord(30);
    header.coloursUsed = longWord(46);
    return header;
}

BitFields parseBitFields(const uint8_t bytes[bitFieldsSize]) {
    return BitFields{littleEndianLong(bytes), littleEndianLong(bytes + 4),
                     littleEndianLong(bytes + 8), littleEndianLong(bytes + 12)};
}

} // namespace bmp

int16_t read_bmp_file(const char* name, PlaceImageRoutine place) {
    OpenFile open{pc::dosOpen(name, "rb")};
    if (open.get() == nullptr) {
        std::printf("BMP: Can't open file :%s\n", name);
        return 1;
    }
    uint8_t headerBytes[headerSize];
    if (std::fread(headerBytes, 1, headerSize, open.get()) < headerSize) {
        std::printf("BMP: Can't read bitmap file header\n");
        return 1;
    }
    BmpHeader header = parseHeader(headerBytes);
    if (header.type != bitmapType) {
        std::printf("BMP: can't handle this type (%04X)\n", header.type);
        return 1;
    }
    if (programSettings.verbose) {
        dumpHeader(header);
    }
    if (!readRestOfInfoHeader(open.get(), header) || !headerIsDrawable(header)) {
        return 1;
    }

    const int bits = header.bitsPerPixel;
    if (bits < 24) {
        if (readColourTable(open.get(), header) == TableRead::Short) {
            return 1;
        }
    } else if (header.coloursUsed != 0) {
        // In a Windows 3 file the table's bytes are then taken as the first pixel data.
        std::printf("BMP: Error! can't handle color maps with 24 bit images!\n");
    }
    // Windows 3 files have their rows read right after the table, as they always were;
    // the writers of the longer headers are trusted to mean the offset they give.
    if (hasLongerInfoHeader(header)) {
        skipBytes(open.get(), header.bitsOffset - colourTableEnd(header));
    }

    const int width = imageWidth(header), height = imageHeight(header);
    const int scanLineBytes = (width * bits + 31) / 32 * 4;
    if (programSettings.verbose) {
        std::printf("usScan = %d\n", scanLineBytes);
    }
    // The pixel row has room for every index a scan line can unpack to.
    std::unique_ptr<uint8_t[]> scanLine(new (std::nothrow) uint8_t[size_t(scanLineBytes)]);
    std::unique_ptr<uint8_t[]> pixelRow(new (std::nothrow) uint8_t[size_t(width) + 32]);
    if (!scanLine || !pixelRow) {
        std::printf("BMP: Can't allocate scan line buffers\n");
        return 1;
    }

    if (header.planes != 1) {
        std::printf("BMP: can't deal with more than 1 plane (this has %d planes)...sorry!\n",
                    header.planes);
        return 0;
    }
    const int16_t placement = place(int16_t(width), int16_t(height));
    if (placement != 0) {
        return placement;
    }
    drawRows(open.get(), bits, width, height, scanLineBytes, scanLine.get(), pixelRow.get());
    return 0;
}
