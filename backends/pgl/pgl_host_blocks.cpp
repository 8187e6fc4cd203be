// Pixel blocks straight into the frame buffer of the board processor, through its host
// port at the fixed ports 210h-214h (boards of types 14, 15 and 17). A word holds two
// neighbouring pixels, the even x in its low byte; edge pixels that share a word with
// a pixel outside the block are merged into that word, or read from its half of it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "backends/pgl/pgl_state.h"
#include "gfx/drawing_state.h"
#include "gfx/program_settings.h"
#include "machine/pc.h"

namespace pgl {

namespace {

// A whole row of the widest screen (1024 pixels) goes as one word string.
constexpr uint32_t wordsPerPiece = 512;

// This is a bit address: blockRowBits per row and 8 bits per pixel, so x=3, y=2 gives
// 2*blockRowBits+24. A word of two pixels spans 16 bits, which is why neighbouring words are 16
// apart.
uint32_t pixelAddress(int x, int y) {
    return uint32_t(int32_t(y) * blockRowBits + int32_t(x) * 8);
}

// The 32-bit address is written as two 16-bit words, low then high.
void loadAddress(uint32_t address) {
    pc::outpw(blockPortAddressLow, uint16_t(address));
    pc::outpw(blockPortAddressHigh, uint16_t(address >> 16));
}

// The opaque write and the read let the port settle with one read before a new address.
void loadAddressAfterRead(uint32_t address) {
    (void)pc::inpw(blockPortAddressLow);
    loadAddress(address);
}

enum class Half { Low, High };

// This is a read-modify-write of one half of a word. The address is loaded both before the read
// and before the write-back; settle selects the form that reads the port first.
void mergeByte(uint32_t wordAddress, Half half, uint8_t value, bool settle) {
    if (settle) {
        loadAddressAfterRead(wordAddress);
    } else {
        loadAddress(wordAddress);
    }
    const uint16_t old = pc::inpw(blockPortData);
    // High replaces bits 8-15 (odd x) and Low bits 0-7 (even x). For old 0x1234 and value 0xAB,
    // High gives 0xAB34 and Low gives 0x12AB.
    const uint16_t merged = half == Half::High ? uint16_t((old & 0x00FF) | value << 8)
                                               : uint16_t((old & 0xFF00) | value);
    if (settle) {
        loadAddressAfterRead(wordAddress);
    } else {
        loadAddress(wordAddress);
    }
    pc::outpw(blockPortData, merged);
}

uint8_t readByte(uint32_t wordAddress, Half half) {
    loadAddressAfterRead(wordAddress);
    const uint16_t word = pc::inpw(blockPortData);
    return half == Half::High ? uint8_t(word >> 8) : uint8_t(word);
}

struct SavedAddress {
    uint16_t low, high;
};

// The port address found before a block is taken here and put back by restoreAddress afterwards,
// so it is left as it was.
SavedAddress saveAddress() {
    SavedAddress saved;
    saved.low = pc::inpw(blockPortAddressLow);
    saved.high = pc::inpw(blockPortAddressHigh);
    return saved;
}

void restoreAddress(const SavedAddress& saved) {
    (void)pc::inpw(blockPortAddressLow);
    pc::outpw(blockPortAddressLow, saved.low);
    pc::outpw(blockPortAddressHigh, saved.high);
}

// This is how one clipped row falls on words: a lone odd-x pixel at the left, in the high half of
// the word before, then whole words, then a lone even-x pixel at the right, in the low half of the
// word after.
struct RowShape {
    bool oddStart;
    bool oddEnd;
    int words;
    int skip; // block bytes before the first whole word
};

void writeOpaqueRow(uint32_t address, const uint8_t* row, const RowShape& shape) {
    if (shape.oddStart) {
        // The odd start pixel is the block byte just before skip.
        mergeByte(address - 16, Half::High, row[shape.skip - 1], true);
    }
    if (shape.words > 0) {
        loadAddressAfterRead(address);
        // Whole words go as one port string. Bytes lie in memory order, so byte skip+2i lands in
        // the low half.
        writeWords(blockPortData, uint32_t(shape.words), row + shape.skip);
    }
    if (shape.oddEnd) {
        mergeByte(address + uint32_t(shape.words) * 16, Half::Low,
                  row[shape.skip + 2 * shape.words], true);
    }
}

// Pixels of value 0 leave the screen as it is.
void writeTransparentRow(uint32_t address, const uint8_t* row, const RowShape& shape) {
    if (shape.oddStart && row[shape.skip - 1] != 0) {
        mergeByte(address - 16, Half::High, row[shape.skip - 1], false);
    }
    for (int i = 0; i < shape.words; ++i) {
        const uint8_t low = row[shape.skip + 2 * i];
        const uint8_t high = row[shape.skip + 2 * i + 1];
        const uint32_t wordAddress = address + uint32_t(i) * 16;
        // With both halves non-zero, the word is written whole. With one half zero, only the other
        // half is merged. With both zero, the word is left untouched.
        if (low != 0 && high != 0) {
            loadAddress(wordAddress);
            pc::outpw(blockPortData, uint16_t(low | high << 8));
        } else if (low != 0) {
            mergeByte(wordAddress, Half::Low, low, false);
        } else if (high != 0) {
            mergeByte(wordAddress, Half::High, high, false);
        }
    }
    const uint8_t end = shape.oddEnd ? row[shape.skip + 2 * shape.words] : 0;
    if (end != 0) {
        mergeByte(address + uint32_t(shape.words) * 16, Half::Low, end, false);
    }
}

} // namespace

// The data goes through a local buffer of at most 512 words, so a count of 1300 goes as 512, 512
// and 276.
void writeWords(uint16_t port, uint32_t count, const uint8_t* source) {
    uint16_t words[wordsPerPiece];
    while (count > 0) {
        const uint32_t piece = std::min(count, wordsPerPiece);
        std::memcpy(words, source, piece * 2);
        pc::outpwString(port, words, piece);
        source += piece * 2;
        count -= piece;
    }
}

void readWords(uint16_t port, uint32_t count, uint8_t* destination) {
    uint16_t words[wordsPerPiece];
    while (count > 0) {
        const uint32_t piece = std::min(count, wordsPerPiece);
        pc::inpwString(port, words, piece);
        std::memcpy(destination, words, piece * 2);
        destination += piece * 2;
        count -= piece;
    }
}

void hostPutBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* data) {
    if (programSettings.verbose) {
        std::printf("in hst2gsp %d,%d,%d,%d\n", x0, y0, x1, y1);
    }
    // A block wholly off the screen draws nothing.
    if (x1 < 0 || x0 > screenMaxX || y1 < 0 || y0 > screenMaxY) {
        return;
    }
    const int width = x1 - x0 + 1;
    if (width <= 0 || y1 < y0 || data == nullptr) {
        return;
    }
    int left = x0, right = x1, top = y0, bottom = y1;
    const uint8_t* source = data;
    bottom = std::min<int>(bottom, screenMaxY);
    // Rows above the screen are skipped in the source: top -3 with width 40 starts 120 bytes in.
    if (top < 0) {
        source += size_t(-top) * size_t(width);
        top = 0;
    }
    right = std::min<int>(right, screenMaxX);
    RowShape shape{};
    // Columns left of the screen only add to skip; each row still advances by the full width.
    if (left < 0) {
        shape.skip = -left;
        left = 0;
    }
    // For x0=5, x1=12: left becomes 6 with skip 1, right becomes 11, and words=(11-6+1)/2=3.
    // Together with the two merged edge pixels that makes 8, the full width.
    if ((left & 1) != 0) {
        shape.oddStart = true;
        ++left;
        ++shape.skip;
    }
    if ((right & 1) == 0) {
        shape.oddEnd = true;
        --right;
    }
    shape.words = std::max(0, (right - left + 1) / 2);
    // Restoring the pixels under something is always opaque, even while block transparency is on.
    const bool opaque =
        blockTransparency.transparency == 0 || blockTransparency.restoringUnder == 1;

    const SavedAddress saved = saveAddress();
    for (int y = top; y <= bottom; ++y, source += width) {
        const uint32_t address = pixelAddress(left, y);
        if (opaque) {
            writeOpaqueRow(address, source, shape);
        } else {
            writeTransparentRow(address, source, shape);
        }
    }
    restoreAddress(saved);
}

void hostGetBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t* buffer) {
    const int width = x1 - x0 + 1;
    if (width < 1 || buffer == nullptr) {
        return;
    }
    // Bytes past the screen's right edge keep what the buffer held.
    const int right = std::min<int>(x1, screenMaxX);
    const int bottom = std::min<int>(y1, screenMaxY);
    if (right < x0) {
        return;
    }
    RowShape shape{};
    int left = x0, last = right;
    if ((left & 1) != 0) {
        shape.oddStart = true;
        ++left;
        // The lone odd left pixel always goes to buffer[0], so the whole words start at byte 1.
        shape.skip = 1;
    }
    if ((last & 1) == 0) {
        shape.oddEnd = true;
        --last;
    }
    shape.words = std::max(0, (last - left + 1) / 2);

    const SavedAddress saved = saveAddress();
    for (int y = y0; y <= bottom; ++y, buffer += width) {
        const uint32_t address = pixelAddress(left, y);
        if (shape.oddStart) {
            // The odd left pixel comes from the high half of the word before.
            buffer[0] = readByte(address - 16, Half::High);
        }
        if (shape.words > 0) {
            loadAddressAfterRead(address);
            readWords(blockPortData, uint32_t(shape.words), buffer + shape.skip);
        }
        if (shape.oddEnd) {
            buffer[shape.skip + 2 * shape.words] =
                readByte(address + uint32_t(shape.words) * 16, Half::Low);
        }
    }
    restoreAddress(saved);
}

} // namespace pgl
