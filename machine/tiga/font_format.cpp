// The board's font files. A font reaches the board as bytes the program copied from
// a file, so nothing in it is trusted: the header is checked whole, every table must
// lie inside both the declared length and the bytes at hand, and only then is
// anything kept.

#include "machine/tiga/tiga_board.h"

namespace machine::tiga {

namespace {

constexpr int maximumCellWidth = 32;
constexpr int maximumHeight = 64;

struct Header {
    uint32_t length = 0;
    int first = 0;
    int last = 0;
    int cellWidth = 0;
    int height = 0;
    bool proportional = false;
};

uint32_t littleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int index = count - 1; index >= 0; --index) {
        value = value << 8 | bytes[index];
    }
    return value;
}

bool readHeader(const uint8_t* bytes, size_t available, Header& header) {
    if (available < fontHeaderBytes || littleEndian(bytes, 2) != fontMagic) {
        return false;
    }
    header.length = littleEndian(bytes + 2, 4);
    header.first = bytes[6];
    header.last = bytes[7];
    header.cellWidth = bytes[8];
    header.height = bytes[9];
    header.proportional = (bytes[10] & fontProportional) != 0;
    const bool knownFlags = (bytes[10] & ~fontProportional) == 0 && bytes[11] == 0;
    return knownFlags && header.length >= fontHeaderBytes && header.length <= available &&
           header.first <= header.last && header.cellWidth >= 1 &&
           header.cellWidth <= maximumCellWidth && header.height >= 1 &&
           header.height <= maximumHeight;
}

} // namespace

bool parseFont(const uint8_t* bytes, size_t available, Font& font) {
    Header header;
    if (bytes == nullptr || !readHeader(bytes, available, header)) {
        return false;
    }
    // At most 256 characters of 64 rows of 4 bytes: no product below can overflow.
    const size_t count = size_t(header.last - header.first + 1);
    const size_t bytesPerRow = size_t(header.cellWidth + 7) / 8;
    const size_t widthBytes = header.proportional ? count : 0;
    const size_t glyphBytes = count * size_t(header.height) * bytesPerRow;
    if (fontHeaderBytes + widthBytes + glyphBytes > header.length) {
        return false;
    }
    const uint8_t* widths = bytes + fontHeaderBytes;
    for (size_t index = 0; index < widthBytes; ++index) {
        if (widths[index] > header.cellWidth) {
            return false;
        }
    }
    Font parsed;
    parsed.first = header.first;
    parsed.last = header.last;
    parsed.cellWidth = header.cellWidth;
    parsed.height = header.height;
    parsed.bytesPerRow = int(bytesPerRow);
    parsed.proportional = header.proportional;
    if (header.proportional) {
        parsed.widths.assign(widths, widths + count);
    } else {
        parsed.widths.assign(count, uint8_t(header.cellWidth));
    }
    const uint8_t* glyphs = widths + widthBytes;
    parsed.glyphs.assign(glyphs, glyphs + glyphBytes);
    font = std::move(parsed);
    return true;
}

} // namespace machine::tiga
