/*
 * Writes one image as a GIF 87 file through a ReplacingFile. The signature, screen descriptor,
 * global colour table and image descriptor are built in memory and written in one go. The LZW
 * encoder then writes the pixel data, and the block terminator and trailer follow. Only
 * replaceTarget's result decides whether the write is reported as failed.
 */
#include "imagefiles/gif_writer.h"

#include "gfx/replacing_file.h"
#include "machine/pc.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// GIF words are little-endian: 300 goes out as 0x2C, 0x01.
void putWord(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

} // namespace

void write_gif_file(const char* name, int16_t width, int16_t height, int16_t bitsPerPixel,
                    const int16_t* red, const int16_t* green, const int16_t* blue,
                    const GifPixelSource& source) {
    ReplacingFile file(name);
    std::FILE* stream = file.stream();
    if (!stream) {
        std::printf("error: could not open output file\n");
        pc::terminate(1);
    }
    // Bits are clamped to 1 to 8 and negative sizes to 0, so the header and the encoder agree on
    // what is stored.
    const int bits = bitsPerPixel < 1 ? 1 : bitsPerPixel > 8 ? 8 : bitsPerPixel;
    const int storedWidth = width > 0 ? width : 0;
    const int storedHeight = height > 0 ? height : 0;

    std::vector<uint8_t> header = {'G', 'I', 'F', '8', '7', 'a'};
    putWord(header, storedWidth);
    putWord(header, storedHeight);
    // Global table flag, colour resolution bits - 1 in bits 4 to 6, table size bits - 1 in bits 0
    // to 2; for 8 bits this is 0xF7.
    header.push_back(uint8_t(0x80 | ((bits - 1) << 5) | (bits - 1)));
    header.push_back(0); // background colour index
    header.push_back(0); // pixel aspect: none in GIF 87
    // red, green and blue must hold 2^bits entries; only each entry's low byte is stored.
    for (int i = 0; i < (1 << bits); ++i) {
        header.push_back(uint8_t(red[i]));
        header.push_back(uint8_t(green[i]));
        header.push_back(uint8_t(blue[i]));
    }
    header.push_back(',');
    putWord(header, 0); // left
    putWord(header, 0); // top
    putWord(header, storedWidth);
    putWord(header, storedHeight);
    header.push_back(0); // no local colour table, not interlaced
    // The minimum code size byte, which the encoder leaves to its caller.
    header.push_back(uint8_t(gifInitialCodeSize(bits) - 1));
    std::fwrite(header.data(), 1, header.size(), stream);

    gif_lzw_encode(stream, int16_t(storedWidth), int16_t(storedHeight), int16_t(bits), source);

    // 0x00 ends the image's sub-blocks, which the encoder leaves unwritten, and ';' ends the file.
    const uint8_t trailer[] = {0x00, ';'};
    std::fwrite(trailer, 1, sizeof trailer, stream);
    // The encoder has seen the data out; the trailer and the close may still fail.
    if (!file.replaceTarget()) {
        std::printf("error writing output file\n");
        pc::terminate(1);
    }
}
