#include "imagefiles/gif_lzw_decode.h"

#include "machine/pc.h"

#include <cstdio>

namespace {

using StringTable = GifLzwDecoder::StringTable;

constexpr int tableSize = GifLzwDecoder::tableSize;
constexpr int largestCodeSize = 12;
constexpr int16_t rootString = -1;
constexpr int16_t unusedEntry = -2;

struct CodeTable {
    int clearCode;
    int codeSize;
    int nextCode;
    int limit;
};

struct CodeInput {
    ByteReader& input;
    uint32_t bitBuffer;
    int bitCount;
    int subBlockLeft;
};

void initialiseTable(StringTable& strings, CodeTable& table, int minimumCodeSize) {
    for (int code = strings.rootsReady; code < table.clearCode; ++code) {
        strings.prefix[code] = rootString;
        strings.suffix[code] = uint8_t(code);
        strings.first[code] = uint8_t(code);
        strings.length[code] = 1;
    }
    const int usedEnd = table.nextCode > strings.unusedFrom ? table.nextCode : strings.unusedFrom;
    for (int code = table.clearCode; code < usedEnd; ++code) {
        strings.prefix[code] = unusedEntry;
    }
    strings.rootsReady = table.clearCode;
    strings.unusedFrom = table.clearCode;
    table.codeSize = minimumCodeSize + 1;
    table.nextCode = table.clearCode + 2;
    table.limit = 2 * table.clearCode;
}

// The string `head` extended by the first pixel of `tail`.
inline void addEntry(StringTable& strings, CodeTable& table, int head, int tail) {
    const int next = table.nextCode;
    if (next >= tableSize) {
        return;
    }
    strings.prefix[next] = int16_t(head);
    strings.suffix[next] = strings.first[tail];
    strings.first[next] = strings.first[head];
    strings.length[next] = uint16_t(strings.length[head] + 1);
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
        const int count = in.input.readByte();
        if (count <= 0) {
            endOfData("Premature end of data", 2);
        }
        in.subBlockLeft = count;
    }
    const int byte = in.input.readByte();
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
    if (in.subBlockLeft > 0 && !in.input.skip(size_t(in.subBlockLeft))) {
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
void emitThroughStack(const StringTable& strings, uint8_t* stack, int code, PixelOutput& out) {
    uint8_t* top = stack;
    for (int count = strings.length[code]; count > 0; --count) {
        *top++ = strings.suffix[code];
        code = strings.prefix[code];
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
inline void emitString(StringTable& strings, int code, PixelOutput& out) {
    const int count = strings.length[code];
    if (out.end - out.next < count) {
        emitThroughStack(strings, strings.stack, code, out);
        return;
    }
    uint8_t* pixel = out.next + count;
    for (int i = count; i > 0; --i) {
        *--pixel = strings.suffix[code];
        code = strings.prefix[code];
    }
    out.next += count;
    if (out.next == out.end) {
        handOn(out);
    }
    // The sink knows of every pixel, even when the data end too early before the next.
    out.sink.next = out.next;
}

} // namespace

void skipGifSubBlocks(ByteReader& input) {
    for (;;) {
        const int length = input.readByte();
        if (length <= 0 || !input.skip(size_t(length))) {
            return;
        }
    }
}

void GifLzwDecoder::resetTables() {
    for (int code = 0; code < tableSize; ++code) {
        table_.prefix[code] = unusedEntry;
        table_.suffix[code] = 0;
        table_.first[code] = 0;
        table_.length[code] = 0;
    }
    table_.rootsReady = 0;
    table_.unusedFrom = 0;
}

void GifLzwDecoder::resetInput() {
    bitBuffer_ = 0;
    bitCount_ = 0;
    subBlockLeft_ = 0;
}

GifDecodeResult GifLzwDecoder::decode(int16_t minimumCodeSize, ByteReader& input,
                                      GifPixelSink& sink) {
    StringTable& strings = table_;
    CodeTable table{};
    table.clearCode = 1 << minimumCodeSize;
    const int endCode = table.clearCode + 1;
    initialiseTable(strings, table, minimumCodeSize);
    CodeInput in{input, bitBuffer_, bitCount_, subBlockLeft_};
    PixelOutput out{sink.next, sink.end, sink};
    GifDecodeResult result = GifDecodeResult::EndCode;
    int previous = -1;
    for (;;) {
        const int code = readCode(in, table.codeSize);
        if (code == table.clearCode) {
            initialiseTable(strings, table, minimumCodeSize);
            previous = -1;
            continue;
        }
        if (code == endCode) {
            break;
        }
        if (strings.prefix[code] == unusedEntry) {
            // Only the entry about to be made may be named before it exists: the
            // previous string extended by its own first pixel.
            if (code != table.nextCode || previous < 0) {
                result = GifDecodeResult::BadCode;
                break;
            }
            addEntry(strings, table, previous, previous);
        } else if (previous >= 0) {
            addEntry(strings, table, previous, code);
        }
        emitString(strings, code, out);
        previous = code;
    }
    skipRestOfData(in);
    if (table.nextCode > strings.unusedFrom) {
        strings.unusedFrom = table.nextCode;
    }
    sink.next = out.next;
    sink.end = out.end;
    bitBuffer_ = in.bitBuffer;
    bitCount_ = in.bitCount;
    subBlockLeft_ = in.subBlockLeft;
    return result;
}
