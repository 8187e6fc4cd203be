#include "imagefiles/pal_file.h"

#include "gfx/palette.h"
#include "gfx/replacing_file.h"
#include "imagefiles/open_file.h"
#include "machine/pc.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The file is free-format text, read as the C library's scanf reads it.
void skipSpace(ByteReader& input) {
    while (input.peekByte() >= 0 && std::isspace(input.peekByte())) {
        input.readByte();
    }
}

// Up to `longest` characters up to the next white space.
bool readWord(ByteReader& input, char* word, int longest) {
    skipSpace(input);
    int count = 0;
    while (count < longest && input.peekByte() >= 0 && !std::isspace(input.peekByte())) {
        word[count++] = char(input.readByte());
    }
    word[count] = '\0';
    return count > 0;
}

// A decimal number with an optional sign. As scanf's conversion does, a number
// beyond a long's range stands for the long nearest to it, and an int keeps that
// number's low 32 bits.
bool readNumber(ByteReader& input, int& value) {
    skipSpace(input);
    bool negative = false;
    if (input.peekByte() == '+' || input.peekByte() == '-') {
        negative = input.readByte() == '-';
    }
    if (input.peekByte() < 0 || !std::isdigit(input.peekByte())) {
        return false;
    }
    const unsigned long long limit =
        negative ? 0ULL - (unsigned long long)(LONG_MIN) : (unsigned long long)(LONG_MAX);
    unsigned long long magnitude = 0;
    while (input.peekByte() >= 0 && std::isdigit(input.peekByte())) {
        const unsigned digit = unsigned(input.readByte() - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    const unsigned long long number = negative ? 0ULL - magnitude : magnitude;
    value = int(uint32_t(number));
    return true;
}

} // namespace

int16_t write_pal_file(const char* name) {
    ReplacingFile file(name);
    std::FILE* stream = file.stream();
    if (!stream) {
        return -1;
    }
    // Text files on disk end their lines with carriage return and line feed.
    bool written = std::fprintf(stream, "PAL\r\n256\r\n") > 0;
    for (const PaletteEntry& entry : currentPalette.entries) {
        written =
            written && std::fprintf(stream, "%d %d %d\r\n", entry.red, entry.green, entry.blue) > 0;
    }
    return file.replaceTarget() && written ? 0 : -1;
}

bool readPal(ByteReader& input, Palette& palette) {
    char word[4] = "";
    int count = 0;
    bool valid = readWord(input, word, 3) && std::strcmp(word, "PAL") == 0 &&
                 readNumber(input, count) && count >= 0;
    // Every entry is read before the palette changes, so a damaged file changes nothing.
    Palette read = palette;
    for (int i = 0; valid && i < count; ++i) {
        int red = 0, green = 0, blue = 0;
        valid = readNumber(input, red) && readNumber(input, green) && readNumber(input, blue);
        if (valid && i < 256) {
            read.entries[i] = PaletteEntry{uint8_t(red), uint8_t(green), uint8_t(blue)};
        }
    }
    if (valid) {
        palette = read;
    }
    return valid;
}

int16_t read_pal_file(const char* name) {
    Palette read = currentPalette;
    bool valid = false;
    {
        OpenFile open{pc::dosOpen(name, "rb")};
        if (!open) {
            return -1;
        }
        ByteReader input(open.get());
        valid = readPal(input, read);
    }
    if (!valid) {
        return -1;
    }
    currentPalette = read;
    applyPalette();
    return 0;
}
