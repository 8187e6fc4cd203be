#include "imagefiles/gif_lzw_encode.h"

#include "machine/pc.h"

#include <cstring>
#include <memory>

// The codes written are those of the 5003-entry hash table with its descending probe.
// That table holds a standard LZW dictionary with one exception: the key 0 (root 0
// followed by pixel 0) ends every probe as an empty entry would, so a later string
// whose probe passes it takes its place. While no key 0 is in the table, any
// dictionary gives the same codes, and a faster one is used: a table of 32768
// entries, eight times the codes it can hold, so that a key is nearly always found
// or missed at its first entry, where hit and miss are told apart without a branch (a picture with
// grain misses about every other look-up, so a branch on it is mispredicted every other pixel).
// Once a key 0 goes in, the hash table is rebuilt from the codes handed out so far (inserting them
// again in order puts every key where it was) and used until the next clear.

namespace {

constexpr int hashTableSize = 5003;
constexpr int largestCodeSize = 12;
constexpr int codeLimit = 4096;
constexpr int subBlockLength = 254;
constexpr int32_t emptyKey = -1;

// The shift that spreads pixel values over the table: 8 less the number of times the
// table size can be doubled while it stays below 65536.
constexpr int hashShift() {
    int doublings = 0;
    for (long size = hashTableSize; size < 65536; size *= 2) {
        ++doublings;
    }
    return 8 - doublings;
}

constexpr int shift = hashShift();

// Codes packed least significant bit first into whole sub-blocks, written when
// enough of them have gathered; what is left is written at the end.
class CodeWriter {
  public:
    explicit CodeWriter(std::FILE* file) : file_(file) {}

    // Eight bytes of room are always left behind `next`: whole words are stored.
    uint8_t* next = data_;
    uint64_t accumulator = 0;
    int bitCount = 0; // below 8 between codes

    [[gnu::always_inline]] void put(uint32_t code, int width) {
        accumulator |= uint64_t(code) << bitCount;
        bitCount += width;
        settle();
    }
    [[gnu::always_inline]] void settle() {
        std::memcpy(next, &accumulator, sizeof accumulator);
        next += bitCount >> 3;
        accumulator >>= bitCount & ~7;
        bitCount &= 7;
    }
    uint8_t* end() { return data_ + flushBytes; }
    bool full() const { return next >= data_ + flushBytes; }
    void writeWholeSubBlocks() {
        const size_t bytes = size_t(next - data_);
        const size_t whole = bytes - bytes % subBlockLength;
        for (size_t at = 0; at < whole; at += subBlockLength) {
            writeSubBlock(data_ + at, subBlockLength);
        }
        std::memmove(data_, data_ + whole, bytes - whole);
        next = data_ + (bytes - whole);
    }
    // The last bits padded to a byte and the last sub-block; then the only check for
    // write errors.
    void finish() {
        if (bitCount > 0) {
            *next++ = uint8_t(accumulator);
        }
        writeWholeSubBlocks();
        writeSubBlock(data_, size_t(next - data_));
        std::fflush(file_);
        if (std::ferror(file_)) {
            std::printf("error writing output file\n");
            pc::terminate(1);
        }
    }

  private:
    static constexpr size_t flushBytes = subBlockLength * 32;
    std::FILE* file_;
    uint8_t data_[flushBytes + 64];

    void writeSubBlock(const uint8_t* bytes, size_t count) {
        if (count > 0) {
            std::fputc(int(count), file_);
            std::fwrite(bytes, 1, count, file_);
        }
    }
};

// The value as it is, hidden from the optimiser, which would otherwise turn the
// selections made with it back into the branch they are there to avoid.
[[gnu::always_inline]] inline uint32_t withoutBranch(uint32_t mask) {
    asm("" : "+r"(mask));
    return mask;
}

class Compressor {
  public:
    Compressor(std::FILE* file, int bits)
        : writer_(file), mask_((1u << bits) - 1), initialCodeSize_(gifInitialCodeSize(bits)),
          clearCode_(1 << (initialCodeSize_ - 1)), endCode_(clearCode_ + 1),
          codeSize_(initialCodeSize_), maxCode_((1 << codeSize_) - 1), nextCode_(clearCode_ + 2) {}

    void start(uint32_t firstPixel) {
        entry_ = firstPixel & mask_;
        emit(clearCode_);
    }
    void finishEmpty() {
        emit(clearCode_);
        emit(endCode_);
        writer_.finish();
    }

    // Pixels from x on of row y, as far as the fast table can take them without a
    // branch; returns where it stopped.
    int run(const GifPixelSource& source, int x, int y, int width);
    // One pixel, whatever the dictionary.
    void pixel(uint32_t value);
    bool usesFastTable() const { return !hashed_; }

    void finish() {
        emit(entry_);
        emit(endCode_);
        writer_.finish();
    }

  private:
    CodeWriter writer_;
    const uint32_t mask_;
    const int initialCodeSize_;
    const int clearCode_;
    const int endCode_;
    int codeSize_;
    int maxCode_;
    int nextCode_;
    bool clearPending_ = false;
    uint32_t entry_ = 0;

    // The fast table: (key << 12) + code, 0 when empty, at the entry of the
    // key's pixel hash exclusive-ored with its string, or the first one free after
    // it. For one pixel the strings spread over the table without clustering.
    static constexpr uint32_t fastTableSize = 32768;
    uint32_t fastTable_[fastTableSize] = {};
    static uint32_t pixelHash(uint32_t pixel) { return (pixel * 2654435761u) >> 17; }
    // The entry that holds the key, or the free one where it goes.
    uint32_t findFast(uint32_t key, uint32_t pixel) const {
        uint32_t i = pixelHash(pixel) ^ (key & (codeLimit - 1));
        while (fastTable_[i] != 0 && fastTable_[i] >> largestCodeSize != key) {
            i = (i + 1) & (fastTableSize - 1);
        }
        return i;
    }
    // The key of every code handed out since the last clear, to rebuild the table.
    uint32_t codeKeys_[codeLimit];
    bool hashed_ = false;
    // Key (pixel << 12) + prefix code, and the code of that string. Most look-ups
    // miss, so the keys are kept together, apart from the codes.
    int32_t hashKeys_[hashTableSize];
    uint16_t hashCodes_[hashTableSize];

    // The size changes only after a code has gone out at the old size, so the code
    // that follows the assignment of 511 is still 9 bits wide.
    void emit(int code) {
        writer_.put(uint32_t(code), codeSize_);
        if (nextCode_ > maxCode_ || clearPending_) {
            if (clearPending_) {
                codeSize_ = initialCodeSize_;
                maxCode_ = (1 << codeSize_) - 1;
                clearPending_ = false;
            } else {
                ++codeSize_;
                maxCode_ = codeSize_ == largestCodeSize ? codeLimit : (1 << codeSize_) - 1;
            }
        }
        if (writer_.full()) {
            writer_.writeWholeSubBlocks();
        }
    }

    void clear() {
        nextCode_ = clearCode_ + 2;
        clearPending_ = true;
        hashed_ = false;
        std::memset(fastTable_, 0, sizeof fastTable_);
        emit(clearCode_);
    }

    // The hash table's entry for the key: where it is, or where it goes.
    bool findHashed(uint32_t key, int& i) const {
        const auto wanted = int32_t(key);
        i = int((key >> largestCodeSize) << shift ^ (key & (codeLimit - 1)));
        if (hashKeys_[i] == wanted) {
            return true;
        }
        if (hashKeys_[i] == emptyKey) {
            return false;
        }
        const int step = i == 0 ? 1 : hashTableSize - i;
        do {
            i -= step;
            if (i < 0) {
                i += hashTableSize;
            }
            if (hashKeys_[i] == wanted) {
                return true;
            }
        } while (hashKeys_[i] > 0); // a key of 0 ends the probe as an empty entry would
        return false;
    }

    void switchToHashTable() {
        for (int32_t& key : hashKeys_) {
            key = emptyKey;
        }
        for (int code = clearCode_ + 2; code < nextCode_; ++code) {
            int i = 0;
            findHashed(codeKeys_[code], i);
            hashKeys_[i] = int32_t(codeKeys_[code]);
            hashCodes_[i] = uint16_t(code);
        }
        hashed_ = true;
    }
};

void Compressor::pixel(uint32_t value) {
    const uint32_t pixel = value & mask_;
    const uint32_t key = pixel << largestCodeSize | entry_;
    if (key == 0 && !hashed_) {
        switchToHashTable();
    }
    int i = 0;
    uint32_t d = 0;
    if (hashed_) {
        if (findHashed(key, i)) {
            entry_ = hashCodes_[i];
            return;
        }
    } else {
        d = findFast(key, pixel);
        if (fastTable_[d] != 0) {
            entry_ = fastTable_[d] & (codeLimit - 1);
            return;
        }
    }
    emit(int(entry_));
    entry_ = pixel;
    if (nextCode_ >= codeLimit) {
        clear();
        return;
    }
    codeKeys_[nextCode_] = key;
    if (hashed_) {
        hashKeys_[i] = int32_t(key);
        hashCodes_[i] = uint16_t(nextCode_);
    } else {
        fastTable_[d] = key << largestCodeSize | uint32_t(nextCode_);
    }
    ++nextCode_;
}

// Every pixel stores its entry back and its code, which a hit leaves where it was;
// the run ends before a code would change size, fill the table or go out as key 0.
int Compressor::run(const GifPixelSource& source, int x, int y, int width) {
    // Codes up to the last that still goes out at this size, and at most 4095.
    const int last = maxCode_ < codeLimit - 1 ? maxCode_ : codeLimit - 1;
    if (nextCode_ > last) {
        pixel(uint32_t(source(int16_t(x), int16_t(y))));
        return x + 1;
    }
    uint32_t* const table = fastTable_;
    uint32_t* const codeKeys = codeKeys_;
    const auto codeSize = uint32_t(codeSize_);
    const uint32_t mask = mask_;
    uint32_t entry = entry_;
    uint32_t nextCode = uint32_t(nextCode_);
    uint64_t accumulator = writer_.accumulator;
    uint32_t bitCount = uint32_t(writer_.bitCount);
    uint8_t* next = writer_.next;
    uint8_t* const end = writer_.end();
    bool keyZero = false;
    while (x < width) {
        const uint32_t pixel = uint32_t(source(int16_t(x), int16_t(y))) & mask;
        ++x;
        const uint32_t key = pixel << largestCodeSize | entry;
        if (key == 0) [[unlikely]] {
            keyZero = true;
            break;
        }
        uint32_t i = pixelHash(pixel) ^ entry;
        uint32_t found = table[i];
        uint32_t hitMask = withoutBranch(0u - uint32_t(found >> largestCodeSize == key));
        const uint32_t emptyMask = withoutBranch(0u - uint32_t(found == 0));
        if ((hitMask | emptyMask) == 0) [[unlikely]] {
            i = findFast(key, pixel);
            found = table[i];
            hitMask = 0u - uint32_t(found != 0);
        }
        const uint32_t missMask = ~hitMask;
        accumulator |= uint64_t(entry & missMask) << bitCount;
        bitCount += codeSize & missMask;
        std::memcpy(next, &accumulator, sizeof accumulator);
        next += bitCount >> 3;
        accumulator >>= bitCount & ~7u;
        bitCount &= 7;
        table[i] = (found & hitMask) | ((key << largestCodeSize | nextCode) & missMask);
        codeKeys[nextCode] = key;
        entry = (found & (codeLimit - 1) & hitMask) | (pixel & missMask);
        nextCode += missMask & 1;
        if (nextCode > uint32_t(last) || next >= end) {
            break;
        }
    }
    writer_.accumulator = accumulator;
    writer_.bitCount = int(bitCount);
    writer_.next = next;
    entry_ = entry;
    nextCode_ = int(nextCode);
    if (keyZero) {
        pixel(0);
    } else if (writer_.full()) {
        writer_.writeWholeSubBlocks();
    }
    return x;
}

} // namespace

int gifInitialCodeSize(int bitsPerPixel) {
    return (bitsPerPixel < 2 ? 2 : bitsPerPixel) + 1;
}

void gif_lzw_encode(std::FILE* file, int16_t width, int16_t height, int16_t bitsPerPixel,
                    const GifPixelSource& source) {
    const int bits = bitsPerPixel < 1 ? 1 : bitsPerPixel > 8 ? 8 : bitsPerPixel;
    const auto compressor = std::make_unique<Compressor>(file, bits);
    if (width <= 0 || height <= 0) {
        compressor->finishEmpty();
        return;
    }
    compressor->start(uint32_t(source(0, 0)));
    // Row and column kept in registers: the source is called once per pixel, in order.
    for (int y = 0; y < height; ++y) {
        int x = y == 0 ? 1 : 0;
        while (x < width) {
            if (compressor->usesFastTable()) {
                x = compressor->run(source, x, y, width);
            } else {
                compressor->pixel(uint32_t(source(int16_t(x), int16_t(y))));
                ++x;
            }
        }
    }
    compressor->finish();
}
