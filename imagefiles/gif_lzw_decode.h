// Decompression of GIF image data: variable-width codes packed least-significant bit
// first into data sub-blocks, the 4096-entry string table, and strings emitted
// through a stack. The table and the code input are this file's own state.
#pragma once

#include "imagefiles/gif_input.h"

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

// Clears the whole string table (once per file).
void gif_lzw_reset_tables();
// Empties the bit buffer and ends the current sub-block (once per image).
void gif_lzw_reset_input();

// Decodes one image's data after its minimum code size byte, up to and including
// the end code and the sub-blocks after it. A minimum code size of 1 to 11 is
// expected. Data that ends too early ends the program: "Premature end of data"
// (status 2) when a length byte of 0 or the end of the file comes before the end
// code, "PrematureEOF" (status 1) when the file ends inside a sub-block.
GifDecodeResult gif_lzw_decode(int16_t minimumCodeSize, GifInput& input, GifPixelSink& sink);
