// The bytes of a GIF file, read through a buffer of our own: every read says how
// much the file really had, so nothing from the file is trusted to be there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct GifInput {
    std::FILE* file = nullptr;
    size_t position = 0;
    size_t length = 0;
    uint8_t buffer[8192];
};

void startGifInput(GifInput& input, std::FILE* file);

// Reads the next piece of the file into the empty buffer; false at the end of the file.
bool fillGifInput(GifInput& input);

// The next byte, or -1 at the end of the file.
inline int readGifByte(GifInput& input) {
    if (input.position == input.length && !fillGifInput(input)) {
        return -1;
    }
    return input.buffer[input.position++];
}

// A little-endian 16-bit value; false when the file ends first.
bool readGifWord(GifInput& input, uint16_t& value);
// False when the file ends before `count` bytes were had.
bool readGifBytes(GifInput& input, uint8_t* destination, size_t count);
// Skips up to `count` bytes; false when the file ends first.
bool skipGifBytes(GifInput& input, size_t count);
// Skips sub-blocks (a length byte, then that many bytes) up to and including the
// zero-length one, or to the end of the file.
void skipGifSubBlocks(GifInput& input);
