#include "imagefiles/gif_lzw_encode.h"

#include "machine/pc.h"

namespace {

constexpr int hashTableSize = 5003;
constexpr int largestCodeSize = 12;
constexpr int codeLimit = 4096;
constexpr int subBlockLength = 254;
constexpr int32_t emptyKey = -1;

// Key (pixel << 12) + prefix code, and the code of that string.
int32_t hashKeys[hashTableSize];
uint16_t hashCodes[hashTableSize];

struct Encoder {
    std::FILE* file;
    int initialCodeSize;
    int clearCode;
    int endCode;
    int codeSize;
    int maxCode;
    int nextCode;
    bool clearPending;
    uint32_t accumulator;
    int bitCount;
    int packetLength;
    uint8_t packet[subBlockLength];
};

struct PixelSupply {
    GifPixelSource source;
    int width;
    long long remaining;
    int x;
    int y;
    int mask;
};

constexpr int endOfPixels = -1;

int nextPixel(PixelSupply& supply) {
    if (supply.remaining == 0) {
        return endOfPixels;
    }
    --supply.remaining;
    const int pixel = supply.source(int16_t(supply.x), int16_t(supply.y)) & supply.mask;
    if (++supply.x == supply.width) {
        supply.x = 0;
        ++supply.y;
    }
    return pixel;
}

void clearHashTable() {
    for (int i = 0; i < hashTableSize; ++i) {
        hashKeys[i] = emptyKey;
    }
}

void writePacket(Encoder& encoder) {
    if (encoder.packetLength > 0) {
        std::fputc(encoder.packetLength, encoder.file);
        std::fwrite(encoder.packet, 1, size_t(encoder.packetLength), encoder.file);
        encoder.packetLength = 0;
    }
}

void appendByte(Encoder& encoder, uint8_t byte) {
    encoder.packet[encoder.packetLength++] = byte;
    if (encoder.packetLength == subBlockLength) {
        writePacket(encoder);
    }
}

void emitCode(Encoder& encoder, int code) {
    if (encoder.bitCount > 0) {
        encoder.accumulator &= (1u << encoder.bitCount) - 1;
        encoder.accumulator |= uint32_t(code) << encoder.bitCount;
    } else {
        encoder.accumulator = uint32_t(code);
    }
    encoder.bitCount += encoder.codeSize;
    while (encoder.bitCount >= 8) {
        appendByte(encoder, uint8_t(encoder.accumulator));
        encoder.accumulator >>= 8;
        encoder.bitCount -= 8;
    }
    // The size changes only after a code has gone out at the old size, so the code
    // that follows the assignment of 511 is still 9 bits wide.
    if (encoder.nextCode > encoder.maxCode || encoder.clearPending) {
        if (encoder.clearPending) {
            encoder.codeSize = encoder.initialCodeSize;
            encoder.maxCode = (1 << encoder.codeSize) - 1;
            encoder.clearPending = false;
        } else {
            ++encoder.codeSize;
            encoder.maxCode =
                encoder.codeSize == largestCodeSize ? codeLimit : (1 << encoder.codeSize) - 1;
        }
    }
    if (code == encoder.endCode) {
        while (encoder.bitCount > 0) {
            appendByte(encoder, uint8_t(encoder.accumulator));
            encoder.accumulator >>= 8;
            encoder.bitCount -= 8;
        }
        writePacket(encoder);
        std::fflush(encoder.file);
        if (std::ferror(encoder.file)) {
            std::printf("error writing output file\n");
            pc::terminate(1);
        }
    }
}

void clearCodeTable(Encoder& encoder) {
    clearHashTable();
    encoder.nextCode = encoder.clearCode + 2;
    encoder.clearPending = true;
    emitCode(encoder, encoder.clearCode);
}

// The shift that spreads pixel values over the table: 8 less the number of times the
// table size can be doubled while it stays below 65536.
int hashShift() {
    int doublings = 0;
    for (long size = hashTableSize; size < 65536; size *= 2) {
        ++doublings;
    }
    return 8 - doublings;
}

} // namespace

int gifInitialCodeSize(int bitsPerPixel) {
    return (bitsPerPixel < 2 ? 2 : bitsPerPixel) + 1;
}

void gif_lzw_encode(std::FILE* file, int16_t width, int16_t height, int16_t bitsPerPixel,
                    GifPixelSource source) {
    const int bits = bitsPerPixel < 1 ? 1 : bitsPerPixel > 8 ? 8 : bitsPerPixel;
    Encoder encoder{};
    encoder.file = file;
    encoder.initialCodeSize = gifInitialCodeSize(bits);
    encoder.clearCode = 1 << (encoder.initialCodeSize - 1);
    encoder.endCode = encoder.clearCode + 1;
    encoder.codeSize = encoder.initialCodeSize;
    encoder.maxCode = (1 << encoder.codeSize) - 1;
    encoder.nextCode = encoder.clearCode + 2;

    PixelSupply supply{};
    supply.source = source;
    supply.width = width;
    supply.remaining = width > 0 && height > 0 ? (long long)width * height : 0;
    supply.mask = (1 << bits) - 1;

    int entry = nextPixel(supply);
    const int shift = hashShift();
    clearHashTable();
    emitCode(encoder, encoder.clearCode);
    if (entry == endOfPixels) {
        emitCode(encoder, encoder.endCode);
        return;
    }
    for (int pixel = nextPixel(supply); pixel != endOfPixels; pixel = nextPixel(supply)) {
        const int32_t key = (int32_t(pixel) << largestCodeSize) + entry;
        int i = (pixel << shift) ^ entry;
        if (hashKeys[i] == key) {
            entry = hashCodes[i];
            continue;
        }
        if (hashKeys[i] != emptyKey) {
            const int step = i == 0 ? 1 : hashTableSize - i;
            bool found = false;
            do {
                i -= step;
                if (i < 0) {
                    i += hashTableSize;
                }
                if (hashKeys[i] == key) {
                    found = true;
                    break;
                }
            } while (hashKeys[i] > 0); // a key of 0 ends the probe as an empty entry would
            if (found) {
                entry = hashCodes[i];
                continue;
            }
        }
        emitCode(encoder, entry);
        entry = pixel;
        if (encoder.nextCode < codeLimit) {
            hashCodes[i] = uint16_t(encoder.nextCode++);
            hashKeys[i] = key;
        } else {
            clearCodeTable(encoder);
        }
    }
    emitCode(encoder, entry);
    emitCode(encoder, encoder.endCode);
}
