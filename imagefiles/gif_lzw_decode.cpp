#include "imagefiles/gif_lzw_decode.h"

#include "machine/pc.h"

#include <cstdio>

namespace {

constexpr int tableSize = 4096;
constexpr int largestCodeSize = 12;
constexpr int16_t rootString = -1;
constexpr int16_t unusedEntry = -2;

// prefix: the code of the string without its last pixel; suffix: its last pixel;
// first: its first pixel.
int16_t prefix[tableSize];
uint8_t suffix[tableSize];
uint8_t first[tableSize];
uint8_t stack[tableSize];

// Bits not yet used by a code, least significant first, and what is left of the
// current data sub-block.
uint32_t bitBuffer = 0;
int bitCount = 0;
int subBlockLeft = 0;

struct CodeTable {
    int clearCode;
    int codeSize;
    int nextCode;
    int limit;
};

void initialiseTable(CodeTable& table, int minimumCodeSize) {
    for (int code = 0; code < table.clearCode; ++code) {
        prefix[code] = rootString;
        suffix[code] = uint8_t(code);
        first[code] = uint8_t(code);
    }
    for (int code = table.clearCode; code < tableSize; ++code) {
        prefix[code] = unusedEntry;
    }
    table.codeSize = minimumCodeSize + 1;
    table.nextCode = table.clearCode + 2;
    table.limit = 2 * table.clearCode;
}

// The string `head` extended by the first pixel of `tail`.
void addEntry(CodeTable& table, int head, int tail) {
    if (table.nextCode >= tableSize) {
        return;
    }
    prefix[table.nextCode] = int16_t(head);
    suffix[table.nextCode] = first[tail];
    first[table.nextCode] = first[head];
    ++table.nextCode;
    if (table.nextCode == table.limit && table.codeSize < largestCodeSize) {
        ++table.codeSize;
        table.limit *= 2;
    }
}

[[noreturn]] void endOfData(const char* message, int status) {
    std::printf("%s", message);
    pc::terminate(status);
}

inline int dataByte(GifInput& input) {
    if (subBlockLeft == 0) {
        const int length = readGifByte(input);
        if (length <= 0) {
            endOfData("Premature end of data", 2);
        }
        subBlockLeft = length;
    }
    const int byte = readGifByte(input);
    if (byte < 0) {
        endOfData("PrematureEOF", 1);
    }
    --subBlockLeft;
    return byte;
}

// Bytes are loaded only when the code needs them, so data that ends too early is
// noticed exactly where the code that needs it is read.
inline int readCode(GifInput& input, int size) {
    while (bitCount < size) {
        bitBuffer |= uint32_t(dataByte(input)) << bitCount;
        bitCount += 8;
    }
    const int code = int(bitBuffer & ((1u << size) - 1));
    bitBuffer >>= size;
    bitCount -= size;
    return code;
}

void skipRestOfData(GifInput& input) {
    if (subBlockLeft > 0 && !skipGifBytes(input, size_t(subBlockLeft))) {
        subBlockLeft = 0;
        return;
    }
    subBlockLeft = 0;
    skipGifSubBlocks(input);
}

// Collects the string of `code` on the stack, last pixel first, then emits it first
// pixel first. Every entry's prefix is a smaller code, so the walk ends at a root.
void emitString(int code, GifPixelSink& sink) {
    uint8_t* top = stack;
    while (prefix[code] >= 0) {
        *top++ = suffix[code];
        code = prefix[code];
    }
    *top++ = suffix[code];
    while (top != stack) {
        uint8_t* next = sink.next;
        const ptrdiff_t room = sink.end - next;
        const ptrdiff_t waiting = top - stack;
        const ptrdiff_t count = waiting < room ? waiting : room;
        for (ptrdiff_t i = 0; i < count; ++i) {
            *next++ = *--top;
        }
        sink.next = next;
        if (next == sink.end) {
            sink.full(sink);
        }
    }
}

} // namespace

void gif_lzw_reset_tables() {
    for (int code = 0; code < tableSize; ++code) {
        prefix[code] = unusedEntry;
        suffix[code] = 0;
        first[code] = 0;
    }
}

void gif_lzw_reset_input() {
    bitBuffer = 0;
    bitCount = 0;
    subBlockLeft = 0;
}

GifDecodeResult gif_lzw_decode(int16_t minimumCodeSize, GifInput& input, GifPixelSink& sink) {
    CodeTable table{};
    table.clearCode = 1 << minimumCodeSize;
    const int endCode = table.clearCode + 1;
    initialiseTable(table, minimumCodeSize);
    int previous = -1;
    for (;;) {
        const int code = readCode(input, table.codeSize);
        if (code == table.clearCode) {
            initialiseTable(table, minimumCodeSize);
            previous = -1;
            continue;
        }
        if (code == endCode) {
            skipRestOfData(input);
            return GifDecodeResult::EndCode;
        }
        if (prefix[code] == unusedEntry) {
            // Only the entry about to be made may be named before it exists: the
            // previous string extended by its own first pixel.
            if (code != table.nextCode || previous < 0) {
                skipRestOfData(input);
                return GifDecodeResult::BadCode;
            }
            addEntry(table, previous, previous);
        } else if (previous >= 0) {
            addEntry(table, previous, code);
        }
        emitString(code, sink);
        previous = code;
    }
}
