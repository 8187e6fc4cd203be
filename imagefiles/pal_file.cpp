#include "imagefiles/pal_file.h"

#include "gfx/palette.h"
#include "imagefiles/open_file.h"
#include "machine/pc.h"

#include <cstdio>
#include <cstring>

int16_t write_pal_file(const char* name) {
    OpenFile file{pc::dosOpen(name, "wb")};
    if (!file) {
        return -1;
    }
    // Text files on disk end their lines with carriage return and line feed.
    bool written = std::fprintf(file.get(), "PAL\r\n256\r\n") > 0;
    for (const PaletteEntry& entry : currentPalette.entries) {
        written = written &&
                  std::fprintf(file.get(), "%d %d %d\r\n", entry.red, entry.green, entry.blue) > 0;
    }
    // A full disk may show only when the buffer is flushed at the close.
    return std::fclose(file.release()) == 0 && written ? 0 : -1;
}

int16_t read_pal_file(const char* name) {
    OpenFile open{pc::dosOpen(name, "rb")};
    std::FILE* file = open.get();
    if (file == nullptr) {
        return -1;
    }
    char word[4] = "";
    int count = 0;
    bool valid = std::fscanf(file, "%3s", word) == 1 && std::strcmp(word, "PAL") == 0 &&
                 std::fscanf(file, "%d", &count) == 1 && count >= 0;
    // Every entry is read before the palette changes, so a damaged file changes nothing.
    Palette read = currentPalette;
    for (int i = 0; valid && i < count; ++i) {
        int red = 0, green = 0, blue = 0;
        valid = std::fscanf(file, "%d %d %d", &red, &green, &blue) == 3;
        if (valid && i < 256) {
            read.entries[i] = PaletteEntry{uint8_t(red), uint8_t(green), uint8_t(blue)};
        }
    }
    open.reset();
    if (!valid) {
        return -1;
    }
    currentPalette = read;
    applyPalette();
    return 0;
}
