#include "imagefiles/gif_lzw_decode.h"

#include "machine/pc.h"

#include <cstdio>

namespace {

constexpr int tableSize = 4096;
constexpr int largestCodeSize = 12;
constexpr int16_t rootString = -1;
constexpr int16_t unusedEntry = -2;

// prefix: the code of the string without its last pixel; suffix: its last pixel;
// first: its first pixel; length: its number of pixels.
int16_t prefix[tableSize];
uint8_t suffix[tableSize];
uint8_t first[tableSize];
uint16_t length[tableSize];
uint8_t stack[tableSize];

// Bits not yet used by a code, least significant first, and what is left of the
// current data sub-block. They live in locals while an image is decoded.
uint32_t savedBitBuffer = 0;
int savedBitCount = 0;
int savedSubBlockLeft = 0;

struct CodeTable {
    int clearCode;
    int codeSize;
    int nextCode;
    int limit;
};

struct CodeInput {
    GifInput& input;
    uint32_t bitBuffer;
    int bitCount;
    int subBlockLeft;
};

// Codes below `rootsReady` hold their one-pixel strings and codes from `unusedFrom` on
// are unused, so that a clear code, which may come every few bits, empties only the
// entries made since the last one instead of the whole table.
int rootsReady = 0;
int unusedFrom = 0;

void initialiseTable(CodeTable& table, int minimumCodeSize) {
    for (int code = rootsReady; code < table.clearCode; ++code) {
        prefix[code] = rootString;
        suffix[code] = uint8_t(code);
        first[code] = uint8_t(code);
        length[code] = 1;
    }
    const int usedEnd = table.nextCode > unusedFrom ? table.nextCode : unusedFrom;
    for (int code = table.clearCode; code < usedEnd; ++code) {
        prefix[code] = unusedEntry;
    }
    rootsReady = table.clearCode;
    unusedFrom = table.clearCode;
    table.codeSize = minimumCodeSize + 1;
    table.nextCode = table.clearCode + 2;
    table.limit = 2 * table.clearCode;
}

// The string `head` extended by the first pixel of `tail`.
inline void addEntry(CodeTable& table, int head, int tail) {
    const int next = table.nextCode;
    if (next >= tableSize) {
        return;
    }
    prefix[next] = int16_t(head);
    suffix[next] = first[tail];
    first[next] = first[head];
    length[next] = uint16_t(length[head] + 1);
    table.nextCode = next + 1;
    if (next + 1 == table.limit && table.codeSize < largestCodeSize) {
        ++table.codeSize;
        table.limit *= 2;
    }
}

[[noreturn]] void endOfData(const char* message, int status) {
    std::printf("%s", message);
    pc::terminate(status);
}

inline int dataByte(CodeInput& in) {
    if (in.subBlockLeft == 0) {
        const int count = readGifByte(in.input);
        if (count <= 0) {
            endOfData("Premature end of data", 2);
        }
        in.subBlockLeft = count;
    }
    const int byte = readGifByte(in.input);
    if (byte < 0) {
        endOfData("PrematureEOF", 1);
    }
    --in.subBlockLeft;
    return byte;
}

// Bytes are loaded only when the code needs them, so data that ends too early is
// noticed exactly where the code that needs it is read.
inline int readCode(CodeInput& in, int size) {
    while (in.bitCount < size) {
        in.bitBuffer |= uint32_t(dataByte(in)) << in.bitCount;
        in.bitCount += 8;
    }
    const int code = int(in.bitBuffer & ((1u << size) - 1));
    in.bitBuffer >>= size;
    in.bitCount -= size;
    return code;
}

void skipRestOfData(CodeInput& in) {
    if (in.subBlockLeft > 0 && !skipGifBytes(in.input, size_t(in.subBlockLeft))) {
        in.subBlockLeft = 0;
        return;
    }
    in.subBlockLeft = 0;
    skipGifSubBlocks(in.input);
}

// Where the next pixels go, kept in locals apart from the sink they came from, whose
// `full` is called when `end` is reached.
struct PixelOutput {
    uint8_t* next;
    uint8_t* end;
    GifPixelSink& sink;
};

void handOn(PixelOutput& out) {
    out.sink.next = out.next;
    out.sink.full(out.sink);
    out.next = out.sink.next;
    out.end = out.sink.end;
}

// A string that crosses the end of the sink's room: collected on the stack, last
// pixel first, then emitted first pixel first.
void emitThroughStack(int code, PixelOutput& out) {
    uint8_t* top = stack;
    for (int count = length[code]; count > 0; --count) {
        *top++ = suffix[code];
        code = prefix[code];
    }
    while (top != stack) {
        const ptrdiff_t room = out.end - out.next;
        const ptrdiff_t waiting = top - stack;
        const ptrdiff_t count = waiting < room ? waiting : room;
        for (ptrdiff_t i = 0; i < count; ++i) {
            *out.next++ = *--top;
        }
        if (out.next == out.end) {
            handOn(out);
        }
    }
    out.sink.next = out.next;
}

// The string goes straight to the sink, written from its last pixel backwards, when
// it fits; every entry's prefix is a smaller code, so the walk ends at a root.
inline void emitString(int code, PixelOutput& out) {
    const int count = length[code];
    if (out.end - out.next < count) {
        emitThroughStack(code, out);
        return;
    }
    uint8_t* pixel = out.next + count;
    for (int i = count; i > 0; --i) {
        *--pixel = suffix[code];
        code = prefix[code];
    }
    out.next += count;
    if (out.next == out.end) {
        handOn(out);
    }
    // The sink knows of every pixel, even when the data end too early before the next.
    out.sink.next = out.next;
}

} // namespace

void gif_lzw_reset_tables() {
    for (int code = 0; code < tableSize; ++code) {
        prefix[code] = unusedEntry;
        suffix[code] = 0;
        first[code] = 0;
        length[code] = 0;
    }
    rootsReady = 0;
    unusedFrom = 0;
}

void gif_lzw_reset_input() {
    savedBitBuffer = 0;
    savedBitCount = 0;
    savedSubBlockLeft = 0;
}

GifDecodeResult gif_lzw_decode(int16_t minimumCodeSize, GifInput& input, GifPixelSink& sink) {
    CodeTable table{};
    table.clearCode = 1 << minimumCodeSize;
    const int endCode = table.clearCode + 1;
    initialiseTable(table, minimumCodeSize);
    CodeInput in{input, savedBitBuffer, savedBitCount, savedSubBlockLeft};
    PixelOutput out{sink.next, sink.end, sink};
    GifDecodeResult result = GifDecodeResult::EndCode;
    int previous = -1;
    for (;;) {
        const int code = readCode(in, table.codeSize);
        if (code == table.clearCode) {
            initialiseTable(table, minimumCodeSize);
            previous = -1;
            continue;
        }
        if (code == endCode) {
            break;
        }
        if (prefix[code] == unusedEntry) {
            // Only the entry about to be made may be named before it exists: the
            // previous string extended by its own first pixel.
            if (code != table.nextCode || previous < 0) {
                result = GifDecodeResult::BadCode;
                break;
            }
            addEntry(table, previous, previous);
        } else if (previous >= 0) {
            addEntry(table, previous, code);
        }
        emitString(code, out);
        previous = code;
    }
    skipRestOfData(in);
    if (table.nextCode > unusedFrom) {
        unusedFrom = table.nextCode;
    }
    sink.next = out.next;
    sink.end = out.end;
    savedBitBuffer = in.bitBuffer;
    savedBitCount = in.bitCount;
    savedSubBlockLeft = in.subBlockLeft;
    return result;
}
