#include "app/editor_state.h"
#include "imagefiles/pcx_context.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace pcx {

namespace {

constexpr int readBufferSize = 54000;
constexpr int planarPlanes = 4;

// The pixel data, read in chunks into one buffer and handed out a byte at a time.
class ByteSupply {
  public:
    ByteSupply(std::FILE* file, uint8_t* buffer) : file(file), buffer(buffer) {}

    // False once a chunk read brings nothing.
    bool next(uint8_t& byte) {
        if (position == fill) {
            fill = std::fread(buffer, 1, readBufferSize, file);
            position = 0;
            if (fill == 0) {
                return false;
            }
        }
        byte = buffer[position++];
        return true;
    }

  private:
    std::FILE* file;
    uint8_t* buffer;
    size_t fill = 0;
    size_t position = 0;
};

// Decodes `count` bytes of one row. The rest of a run that passes the end of the
// row is dropped: the next row starts with a fresh byte. False when the data end.
bool decodeRow(ByteSupply& supply, uint8_t* row, int count) {
    int filled = 0;
    while (filled < count) {
        uint8_t byte;
        if (!supply.next(byte)) {
            return false;
        }
        if ((byte & 0xC0) == 0xC0) {
            const int repeat = byte & 0x3F;
            uint8_t value;
            if (!supply.next(value)) {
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

void decodeRows(std::FILE* file, const PcxHeader& header, int width, int height) {
    const bool planar = header.planes != 1;
    const int bytesPerLine = header.bytesPerLine;
    auto readBuffer = allocate(readBufferSize);
    if (!readBuffer) {
        return;
    }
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

    std::fseek(file, long(headerSize), SEEK_SET);
    ByteSupply supply(file, readBuffer.get());
    for (int y = 0; y < height; ++y) {
        if (planar) {
            if (!decodeRow(supply, planes.get(), planarPlanes * bytesPerLine)) {
                return;
            }
            combinePlanes(planes.get(), bytesPerLine, row.get());
        } else if (!decodeRow(supply, row.get(), bytesPerLine)) {
            return;
        }
        editorState.blockOutput(0, int16_t(y), int16_t(width), 1, row.get());
    }
}

} // namespace pcx
