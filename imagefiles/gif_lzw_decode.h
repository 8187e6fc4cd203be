// Decompression of GIF image data: variable-width codes packed least-significant bit
// first into data sub-blocks, the 4096-entry string table, and strings emitted
// through a stack. Each decoder holds its own table and code input, so one file's
// images share them and no two files do.
#pragma once

#include "imagefiles/byte_reader.h"

#include <cstdint>

// Where decoded pixels go. The decoder stores pixels at `next` and calls `full` when
// `next` reaches `end`; `full` hands the pixels on and points `next` and `end` at
// room for more (at least one byte). Pixels nobody wants are put into a scratch area.
struct GifPixelSink {
    uint8_t* next;
    uint8_t* end;
    void (*full)(GifPixelSink& sink);
};

enum class GifDecodeResult {
    EndCode,
    // A code that names no string yet (beyond the next free entry, or the entry
    // about to be made right after a clear code). The image's remaining data was
    // skipped.
    BadCode,
};

class GifLzwDecoder {
  public:
    static constexpr int tableSize = 4096;

    // Starts with a cleared table and an empty code input.
    GifLzwDecoder() { resetTables(); }

    // Clears the whole string table (once per file).
    void resetTables();
    // Empties the bit buffer and ends the current sub-block (once per image).
    void resetInput();

    // Decodes one image's data after its minimum code size byte, up to and including
    // the end code and the sub-blocks after it. A minimum code size of 1 to 11 is
    // expected. Data that ends too early ends the program: "Premature end of data"
    // (status 2) when a length byte of 0 or the end of the file comes before the end
    // code, "PrematureEOF" (status 1) when the file ends inside a sub-block.
    GifDecodeResult decode(int16_t minimumCodeSize, ByteReader& input, GifPixelSink& sink);

    // prefix: the code of the string without its last pixel; suffix: its last pixel;
    // first: its first pixel; length: its number of pixels.
    struct StringTable {
        int16_t prefix[tableSize];
        uint8_t suffix[tableSize];
        uint8_t first[tableSize];
        uint16_t length[tableSize];
        uint8_t stack[tableSize];
        // Codes below `rootsReady` hold their one-pixel strings and codes from
        // `unusedFrom` on are unused, so that a clear code, which may come every few
        // bits, empties only the entries made since the last one instead of the whole
        // table.
        int rootsReady;
        int unusedFrom;
    };

  private:
    StringTable table_;
    // Bits not yet used by a code, least significant first, and what is left of the
    // current data sub-block, kept from one image to the next.
    uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    int subBlockLeft_ = 0;
};

// Skips sub-blocks (a length byte, then that many bytes) up to and including the
// zero-length one, or to the end of the file.
void skipGifSubBlocks(ByteReader& input);
