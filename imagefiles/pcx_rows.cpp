#include "imagefiles/pcx_context.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace pcx {

namespace {

constexpr int planarPlanes = 4;

// False at the end of the data.
bool nextByte(ByteReader& input, uint8_t& byte) {
    const int value = input.readByte();
    byte = uint8_t(value);
    return value >= 0;
}

// Decodes `count` bytes of one row. The rest of a run that passes the end of the
// row is dropped: the next row starts with a fresh byte. False when the data end.
bool decodeRow(ByteReader& input, uint8_t* row, int count) {
    int filled = 0;
    while (filled < count) {
        uint8_t byte;
        if (!nextByte(input, byte)) {
            return false;
        }
        if ((byte & 0xC0) == 0xC0) {
            const int repeat = byte & 0x3F;
            uint8_t value;
            if (!nextByte(input, value)) {
                return false;
            }
            const int kept = std::min(repeat, count - filled);
            std::memset(row + filled, value, size_t(kept));
            filled += repeat;
        } else {
            row[filled++] = byte;
        }
    }
    return true;
}

// Four planes of one row, each bytesPerLine long, become 8 indices per byte column.
void combinePlanes(const uint8_t* planes, int bytesPerLine, uint8_t* row) {
    const uint8_t* plane0 = planes;
    const uint8_t* plane1 = plane0 + bytesPerLine;
    const uint8_t* plane2 = plane1 + bytesPerLine;
    const uint8_t* plane3 = plane2 + bytesPerLine;
    for (int j = 0; j < bytesPerLine; ++j) {
        for (int bit = 7; bit >= 0; --bit) {
            *row++ = uint8_t((((plane3[j] >> bit) & 1) << 3) | (((plane2[j] >> bit) & 1) << 2) |
                             (((plane1[j] >> bit) & 1) << 1) | ((plane0[j] >> bit) & 1));
        }
    }
}

std::unique_ptr<uint8_t[]> allocate(size_t size) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]());
    if (!buffer) {
        std::fprintf(stderr, "Can't malloc buffer of size %d\n", int(size));
    }
    return buffer;
}

} // namespace

void decodeRows(ByteReader& input, ImageSink& sink, const PcxHeader& header, int width,
                int height) {
    const bool planar = header.planes != 1;
    const int bytesPerLine = header.bytesPerLine;
    // A row shows `width` pixels whatever the stored line holds; pixels the line does
    // not reach stay 0.
    const int storedPixels = planar ? 8 * bytesPerLine : bytesPerLine;
    std::unique_ptr<uint8_t[]> row(new (std::nothrow)
                                       uint8_t[size_t(std::max(width, storedPixels))]());
    std::unique_ptr<uint8_t[]> planes;
    if (planar) {
        planes = allocate(size_t(planarPlanes) * size_t(bytesPerLine));
        if (!planes) {
            return;
        }
    }
    if (!row) {
        std::fprintf(stderr, "Can't malloc buffer of size %d\n", std::max(width, storedPixels));
        return;
    }

    input.seek(headerSize);
    for (int y = 0; y < height; ++y) {
        if (planar) {
            if (!decodeRow(input, planes.get(), planarPlanes * bytesPerLine)) {
                return;
            }
            combinePlanes(planes.get(), bytesPerLine, row.get());
        } else if (!decodeRow(input, row.get(), bytesPerLine)) {
            return;
        }
        sink.indexedRows(int16_t(y), int16_t(width), 1, row.get());
    }
}

} // namespace pcx
