#include "imagefiles/pal_file.h"

#include "gfx/palette.h"
#include "machine/pc.h"

#include <cstdio>
#include <cstring>

int16_t write_pal_file(const char* name) {
    std::FILE* file = pc::dosOpen(name, "wb");
    if (file == nullptr) {
        return -1;
    }
    // Text files on disk end their lines with carriage return and line feed.
    std::fprintf(file, "PAL\r\n256\r\n");
    for (const PaletteEntry& entry : currentPalette.entries) {
        std::fprintf(file, "%d %d %d\r\n", entry.red, entry.green, entry.blue);
    }
    std::fclose(file);
    return 0;
}

int16_t read_pal_file(const char* name) {
    std::FILE* file = pc::dosOpen(name, "rb");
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
    std::fclose(file);
    if (!valid) {
        return -1;
    }
    currentPalette = read;
    applyPalette();
    return 0;
}
