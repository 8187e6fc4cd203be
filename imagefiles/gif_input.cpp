/*
 * Buffered byte reading of a GIF file, bounded only by the end of the file. Every read takes bytes
 * from the buffer and calls fillGifInput when it runs dry. startGifInput must come first, leaving
 * the buffer empty so the first read fills it.
 */
#include "imagefiles/gif_input.h"

#include <cstring>

void startGifInput(GifInput& input, std::FILE* file) {
    input.file = file;
    input.position = 0;
    input.length = 0;
}

bool fillGifInput(GifInput& input) {
    input.position = 0;
    // Bytes not yet taken are dropped, so this is only called when the buffer is empty.
    input.length = std::fread(input.buffer, 1, sizeof input.buffer, input.file);
    return input.length > 0;
}

bool readGifWord(GifInput& input, uint16_t& value) {
    const int low = readGifByte(input);
    const int high = readGifByte(input);
    if (low < 0 || high < 0) {
        return false;
    }
    // The bytes 0x34 then 0x12 give 0x1234.
    value = uint16_t(low | (high << 8));
    return true;
}

bool readGifBytes(GifInput& input, uint8_t* destination, size_t count) {
    while (count > 0) {
        // At the end of the file the bytes already copied stay in destination, but the call still
        // fails.
        if (input.position == input.length && !fillGifInput(input)) {
            return false;
        }
        const size_t available = input.length - input.position;
        const size_t taken = available < count ? available : count;
        std::memcpy(destination, input.buffer + input.position, taken);
        input.position += taken;
        destination += taken;
        count -= taken;
    }
    return true;
}

bool skipGifBytes(GifInput& input, size_t count) {
    while (count > 0) {
        if (input.position == input.length && !fillGifInput(input)) {
            return false;
        }
        const size_t available = input.length - input.position;
        const size_t taken = available < count ? available : count;
        input.position += taken;
        count -= taken;
    }
    return true;
}

void skipGifSubBlocks(GifInput& input) {
    for (;;) {
        const int length = readGifByte(input);
        // A zero length ends the blocks normally; -1 (end of file) and a short skip also end the
        // walk.
        if (length <= 0 || !skipGifBytes(input, size_t(length))) {
            return;
        }
    }
}
