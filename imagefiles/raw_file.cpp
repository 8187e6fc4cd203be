#include "imagefiles/raw_file.h"

#include "app/editor_state.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/open_file.h"
#include "machine/pc.h"

#include <cstdio>
#include <vector>

namespace {

bool writeWord(std::FILE* file, int16_t value) {
    const uint8_t bytes[2] = {uint8_t(value & 0xFF), uint8_t((value >> 8) & 0xFF)};
    return std::fwrite(bytes, 1, 2, file) == 2;
}

bool readWord(std::FILE* file, int16_t& value) {
    uint8_t bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) {
        return false;
    }
    value = int16_t(bytes[0] | (bytes[1] << 8));
    return true;
}

} // namespace

int16_t write_raw_file(const char* name, const Rect16& area) {
    const Rect16 box = area;
    if (box.width <= 0 || box.height <= 0) {
        return -1;
    }
    std::vector<uint8_t> row(size_t(box.width));
    OpenFile file{pc::dosOpen(name, "wb")};
    if (!file) {
        return -1;
    }
    bool written = writeWord(file.get(), box.width) && writeWord(file.get(), box.height);
    for (int y = box.y; written && y < box.y + box.height; ++y) {
        graphicsDriver->readBlock(box.x, int16_t(y), box.width, 1, row.data());
        written = std::fwrite(row.data(), 1, row.size(), file.get()) == row.size();
    }
    // A full disk may show only when the buffer is flushed at the close.
    return std::fclose(file.release()) == 0 && written ? 0 : -1;
}

int16_t read_raw_file(const char* name, PlaceImageRoutine place) {
    OpenFile file{pc::dosOpen(name, "rb")};
    if (!file) {
        return -1;
    }
    int16_t width = 0, height = 0;
    // A header without a positive size describes no image at all.
    if (!readWord(file.get(), width) || !readWord(file.get(), height) || width <= 0 ||
        height <= 0) {
        return -1;
    }
    std::vector<uint8_t> row(size_t(width), 0);
    const int16_t placed = place(width, height);
    if (placed == 0) {
        for (int16_t r = 0; r < height; ++r) {
            // A short file repeats what is left in the row buffer.
            (void)std::fread(row.data(), 1, row.size(), file.get());
            editorState.blockOutput(0, r, width, 1, row.data());
        }
    }
    return placed;
}
