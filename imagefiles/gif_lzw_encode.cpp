#include "imagefiles/gif_lzw_encode.h"

#include "machine/pc.h"

namespace {

constexpr int hashTableSize = 5003;
constexpr int largestCodeSize = 12;
constexpr int codeLimit = 4096;
constexpr int subBlockLength = 254;
constexpr int32_t emptyKey = -1;

// Key (pixel << 12) + prefix code, and the code of that string. Most look-ups miss,
// so the keys are kept together, apart from the codes.
int32_t hashKeys[hashTableSize];
uint16_t hashCodes[hashTableSize];

uint8_t packet[subBlockLength];

// The codes' state; a local of the compressor, so that it stays out of the way of
// the bytes written to the packet buffer.
struct CodeOutput {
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
};

void clearHashTable() {
    for (int32_t& key : hashKeys) {
        key = emptyKey;
    }
}

void writePacket(std::FILE* file, int count) {
    if (count > 0) {
        std::fputc(count, file);
        std::fwrite(packet, 1, size_t(count), file);
    }
}

inline void appendByte(CodeOutput& out, uint8_t byte) {
    packet[out.packetLength++] = byte;
    if (out.packetLength == subBlockLength) {
        writePacket(out.file, subBlockLength);
        out.packetLength = 0;
    }
}

// The end code's bits, padded to whole bytes, and the last sub-block; then the only
// check for write errors.
void finishData(std::FILE* file, uint32_t accumulator, int bitCount, int packetLength) {
    for (; bitCount > 0; bitCount -= 8, accumulator >>= 8) {
        packet[packetLength++] = uint8_t(accumulator);
        if (packetLength == subBlockLength) {
            writePacket(file, subBlockLength);
            packetLength = 0;
        }
    }
    writePacket(file, packetLength);
    std::fflush(file);
    if (std::ferror(file)) {
        std::printf("error writing output file\n");
        pc::terminate(1);
    }
}

[[gnu::always_inline]] inline void emitCode(CodeOutput& out, int code) {
    if (out.bitCount > 0) {
        out.accumulator &= (1u << out.bitCount) - 1;
        out.accumulator |= uint32_t(code) << out.bitCount;
    } else {
        out.accumulator = uint32_t(code);
    }
    out.bitCount += out.codeSize;
    while (out.bitCount >= 8) {
        appendByte(out, uint8_t(out.accumulator));
        out.accumulator >>= 8;
        out.bitCount -= 8;
    }
    // The size changes only after a code has gone out at the old size, so the code
    // that follows the assignment of 511 is still 9 bits wide.
    if (out.nextCode > out.maxCode || out.clearPending) {
        if (out.clearPending) {
            out.codeSize = out.initialCodeSize;
            out.maxCode = (1 << out.codeSize) - 1;
            out.clearPending = false;
        } else {
            ++out.codeSize;
            out.maxCode = out.codeSize == largestCodeSize ? codeLimit : (1 << out.codeSize) - 1;
        }
    }
    if (code == out.endCode) {
        finishData(out.file, out.accumulator, out.bitCount, out.packetLength);
    }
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
    CodeOutput out{};
    out.file = file;
    out.initialCodeSize = gifInitialCodeSize(bits);
    out.clearCode = 1 << (out.initialCodeSize - 1);
    out.endCode = out.clearCode + 1;
    out.codeSize = out.initialCodeSize;
    out.maxCode = (1 << out.codeSize) - 1;
    out.nextCode = out.clearCode + 2;

    const int mask = (1 << bits) - 1;
    const bool empty = width <= 0 || height <= 0;
    int entry = empty ? 0 : source(0, 0) & mask;
    const int shift = hashShift();
    clearHashTable();
    emitCode(out, out.clearCode);
    if (empty) {
        emitCode(out, out.endCode);
        return;
    }
    // Row and column kept in registers: the source is called once per pixel, in order.
    for (int y = 0; y < height; ++y) {
        for (int x = y == 0 ? 1 : 0; x < width; ++x) {
            const int pixel = source(int16_t(x), int16_t(y)) & mask;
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
            emitCode(out, entry);
            entry = pixel;
            if (out.nextCode < codeLimit) {
                hashCodes[i] = uint16_t(out.nextCode++);
                hashKeys[i] = key;
            } else {
                clearHashTable();
                out.nextCode = out.clearCode + 2;
                out.clearPending = true;
                emitCode(out, out.clearCode);
            }
        }
    }
    emitCode(out, entry);
    emitCode(out, out.endCode);
}
