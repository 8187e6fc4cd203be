#include "imagefiles/raw_file.h"

#include "gfx/graphics_driver.h"
#include "gfx/replacing_file.h"
#include "imagefiles/open_file.h"
#include "machine/pc.h"

#include <cstdio>
#include <vector>

namespace {

bool writeWord(std::FILE* file, int16_t value) {
    const uint8_t bytes[2] = {uint8_t(value & 0xFF), uint8_t((value >> 8) & 0xFF)};
    return std::fwrite(bytes, 1, 2, file) == 2;
}

bool readWord(ByteReader& input, int16_t& value) {
    uint16_t word = 0;
    if (!input.readWord(word)) {
        return false;
    }
    value = int16_t(word);
    return true;
}

} // namespace

int16_t write_raw_file(const char* name, int16_t x, int16_t y, int16_t width, int16_t height) {
    if (width <= 0 || height <= 0) {
        return -1;
    }
    // The file keeps a byte a pixel; a deeper screen's read brings more, of which the
    // row's first bytes go to the file.
    std::vector<uint8_t> row(size_t(width) * size_t(blockPixelBytes()));
    ReplacingFile file(name);
    std::FILE* stream = file.stream();
    if (!stream) {
        return -1;
    }
    bool written = writeWord(stream, width) && writeWord(stream, height);
    for (int line = y; written && line < y + height; ++line) {
        graphicsDriver->readBlock(x, int16_t(line), width, 1, row.data());
        written = std::fwrite(row.data(), 1, size_t(width), stream) == size_t(width);
    }
    return file.replaceTarget() && written ? 0 : -1;
}

int16_t readRaw(ByteReader& input, ImageSink& sink) {
    int16_t width = 0, height = 0;
    // A header without a positive size describes no image at all.
    if (!readWord(input, width) || !readWord(input, height) || width <= 0 || height <= 0) {
        return -1;
    }
    std::vector<uint8_t> row(size_t(width), 0);
    const int16_t placed = sink.place(width, height);
    if (placed == 0) {
        for (int16_t r = 0; r < height; ++r) {
            // A short file repeats what is left in the row buffer.
            input.read(row.data(), row.size());
            sink.indexedRows(r, width, 1, row.data());
        }
    }
    return placed;
}

int16_t read_raw_file(const char* name, ImageSink& sink) {
    return readDosFile(name, -1, UnopenedMessage{},
                       [&](ByteReader& input) { return readRaw(input, sink); });
}
