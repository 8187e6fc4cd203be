// The configuration file: the mode table, the default font and palette, kept beside the
// program under its name with the extension CFG, so that a board's table need not be
// enumerated at every start.
#include "gfx/configuration_file.h"

#include "gfx/graphics_driver.h"
#include "gfx/open_file.h"
#include "gfx/replacing_file.h"
#include "machine/pc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char configPath[128] = "";
char* fontFileName = nullptr;
char* paletteFileName = nullptr;

namespace {

constexpr size_t lineLength = 79; // the longest line of the format, without its end

// A line of the file without its end, or false when the file ended before it or the
// line is not one of the format: longer than it allows or holding a zero byte. The
// rest of an over-long line is passed over, never taken for the lines after it.
bool readLine(std::FILE* file, char (&line)[lineLength + 2]) {
    line[0] = '\0';
    int c = std::getc(file);
    if (c == EOF) {
        return false;
    }
    size_t length = 0;
    bool fits = true;
    // One character more than the format allows: room for the carriage return.
    for (; c != EOF && c != '\n'; c = std::getc(file)) {
        if (c == '\0' || length > lineLength) {
            fits = false;
        } else {
            line[length++] = char(c);
        }
    }
    while (length > 0 && line[length - 1] == '\r') {
        --length;
    }
    line[length] = '\0';
    return fits && length <= lineLength;
}

// "font none", or a name after "font "; the same for the palette line.
char* namedFile(const char* line, const char* noneText, const char* prefix) {
    const size_t prefixLength = std::strlen(prefix);
    if (std::strcmp(line, noneText) == 0 || std::strlen(line) <= prefixLength ||
        std::strncmp(line, prefix, prefixLength) != 0) {
        return nullptr;
    }
    char* name = static_cast<char*>(std::malloc(std::strlen(line + prefixLength) + 1));
    if (name != nullptr) {
        std::strcpy(name, line + prefixLength);
    }
    return name;
}

// The number behind a keyword of the given length, whatever the keyword says.
bool readNumberAfter(const char* line, size_t keywordLength, int16_t& field) {
    int value = 0;
    if (std::strlen(line) < keywordLength || std::sscanf(line + keywordLength, "%d", &value) != 1 ||
        value < INT16_MIN || value > INT16_MAX) {
        return false;
    }
    field = int16_t(value);
    return true;
}

bool fitsIn16(long value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

// Six numbers that make a screen: a row with fewer, or with a size of nothing, would
// leave the program without a usable mode.
bool readModeRow(const char* line, VideoModeEntry& entry) {
    if (std::strlen(line) < 5) {
        return false;
    }
    int width, height, bitsPerPixel, paletteBits, pages;
    long long linePitch;
    if (std::sscanf(line + 5, "%d %d %d %lld %d %d", &width, &height, &bitsPerPixel, &linePitch,
                    &paletteBits, &pages) != 6 ||
        width < 1 || height < 1 || !fitsIn16(width) || !fitsIn16(height) ||
        !fitsIn16(bitsPerPixel) || linePitch < 0 || linePitch > INT32_MAX ||
        !fitsIn16(paletteBits) || !fitsIn16(pages)) {
        return false;
    }
    entry = VideoModeEntry{};
    entry.width = int16_t(width);
    entry.height = int16_t(height);
    entry.bitsPerPixel = int16_t(bitsPerPixel);
    entry.linePitch = int32_t(linePitch);
    entry.paletteBits = int16_t(paletteBits);
    entry.pages = int16_t(pages);
    return true;
}

// The file as read, kept apart from the program's records until all of it proved
// usable: a damaged file must leave nothing of itself behind.
struct ConfigurationContents {
    char fontLine[lineLength + 2];
    char paletteLine[lineLength + 2];
    int16_t currentMode;
    int16_t modeCount;
    VideoModeEntry rows[modeTableCapacity];
};

bool readConfiguration(std::FILE* file, ConfigurationContents& contents) {
    char line[lineLength + 2];
    if (!readLine(file, line) || !readLine(file, line) || !readLine(file, contents.fontLine) ||
        !readLine(file, contents.paletteLine) || !readLine(file, line) || !readLine(file, line)) {
        return false;
    }
    // An unreadable current mode keeps the one there is; the table is what counts.
    contents.currentMode = currentMode;
    readNumberAfter(line, 13, contents.currentMode);
    if (!readLine(file, line) || !readNumberAfter(line, 16, contents.modeCount) ||
        contents.modeCount < 1) {
        return false;
    }
    if (contents.modeCount > modeTableCapacity) {
        contents.modeCount = modeTableCapacity;
    }
    for (int row = 0; row < contents.modeCount; ++row) {
        if (!readLine(file, line) || !readModeRow(line, contents.rows[row])) {
            return false;
        }
    }
    if (contents.currentMode < 0 || contents.currentMode >= modeTableCapacity) {
        contents.currentMode = 0;
    }
    return true;
}

bool offeredByBoard(const ConfigurationContents& contents, OfferedModeRoutine offered) {
    for (int16_t row = 0; row < contents.modeCount; ++row) {
        if (offered != nullptr && !offered(row, contents.rows[row])) {
            return false;
        }
    }
    return true;
}

void forgetNamedFiles() {
    std::free(fontFileName);
    std::free(paletteFileName);
    fontFileName = nullptr;
    paletteFileName = nullptr;
}

void takeConfiguration(const ConfigurationContents& contents) {
    // Names taken before are let go, never lost under the new ones.
    forgetNamedFiles();
    fontFileName = namedFile(contents.fontLine, "font none", "font ");
    if (fontFileName) {
        std::printf("default font is %s\n", fontFileName);
    } else {
        std::printf("default font is none\n");
    }
    paletteFileName = namedFile(contents.paletteLine, "palette none", "palette ");
    if (paletteFileName) {
        std::printf("default palette is %s\n", paletteFileName);
    } else {
        std::printf("default palette is none\n");
    }
    currentMode = contents.currentMode;
    modeCount = contents.modeCount;
    for (int row = 0; row < modeCount; ++row) {
        modeTable[row] = contents.rows[row];
    }
}

} // namespace

void resetConfigurationFile() {
    forgetNamedFiles();
    configPath[0] = '\0';
}

void configPathFor(const char* programPath, char* path, size_t size) {
    path[0] = '\0';
    const size_t length = strnlen(programPath, size);
    if (length == 0 || length >= size) {
        return;
    }
    // The extension is the file name's own: a folder's dot would name a file in
    // another place, perhaps another program's.
    size_t nameStart = 0;
    for (size_t i = 0; i < length; ++i) {
        if (programPath[i] == '\\' || programPath[i] == '/' || programPath[i] == ':') {
            nameStart = i + 1;
        }
    }
    const char* dot = nullptr;
    for (size_t i = nameStart; i < length; ++i) {
        if (programPath[i] == '.') {
            dot = programPath + i;
        }
    }
    const size_t stem = dot != nullptr ? size_t(dot - programPath) : length;
    // A path cut to fit would name another file: without the whole path there is no
    // configuration file.
    if (stem + 4 >= size) {
        return;
    }
    std::memcpy(path, programPath, stem);
    std::memcpy(path + stem, ".CFG", 5);
}

void computeConfigPath() {
    pc::Regs regs;
    regs.ax = 0x6200; // PSP segment
    pc::intr(0x21, regs);
    const uint16_t environment = *static_cast<const uint16_t*>(pc::farPointer(regs.bx, 0x2C));
    const auto* block = static_cast<const char*>(pc::farPointer(environment, 0));
    // Strings up to an empty one, then a count word, then the program's path.
    size_t offset = 0;
    while (offset < 32768 && !(block[offset] == '\0' && block[offset + 1] == '\0')) {
        ++offset;
    }
    configPathFor(block + offset + 4, configPath, sizeof configPath);
}

void readOrBuildModes(BuildModesRoutine build, OfferedModeRoutine offered) {
    computeConfigPath();
    OpenFile file{configPath[0] != '\0' ? pc::dosOpen(configPath, "rb") : nullptr};
    if (file && configMode == 0) {
        ConfigurationContents contents{};
        if (readConfiguration(file.get(), contents) && offeredByBoard(contents, offered)) {
            takeConfiguration(contents);
            return;
        }
        // As option n would: a table the board cannot show leaves a black screen at
        // every start until the file is replaced.
        std::printf("configuration file %s unusable, rebuilt from the board\n", configPath);
    }
    file.reset(); // the file is written anew below
    build();
    writeConfiguration();
}

int16_t writeConfiguration() {
    if (configMode == 2 || configPath[0] == '\0') {
        return 0;
    }
    ReplacingFile replacing(configPath);
    std::FILE* file = replacing.stream();
    if (file == nullptr) {
        return 0;
    }
    static const char* const deviceNames[] = {"PGL", "TIGA", "VESA"};
    std::fprintf(file, "VORMEL v1.0\r\n");
    std::fprintf(file, "device %s\r\n",
                 deviceNames[deviceKind >= 0 && deviceKind <= 2 ? deviceKind : 0]);
    std::fprintf(file, "font %s\r\n", fontFileName ? fontFileName : "none");
    std::fprintf(file, "palette %s\r\n", paletteFileName ? paletteFileName : "none");
    std::fprintf(file, "reserved *** this line is RESERVED! ***\r\n");
    std::fprintf(file, "current mode %d\r\n", currentMode);
    std::fprintf(file, "number of modes %d\r\n", modeCount);
    for (int row = 0; row < modeCount && row < modeTableCapacity; ++row) {
        const VideoModeEntry& entry = modeTable[row];
        std::fprintf(file, "mode %d %d %d %ld %d %d\r\n", entry.width, entry.height,
                     entry.bitsPerPixel, long(entry.linePitch), entry.paletteBits, entry.pages);
    }
    // Unreported, as ever; a file that failed leaves the one before it in place.
    replacing.replaceTarget();
    return 0;
}

int16_t findMode(int16_t width, int16_t height, int16_t bitsPerPixel, int32_t linePitch,
                 int16_t paletteBits, int16_t pages) {
    for (int16_t row = 0; row < modeCount; ++row) {
        const VideoModeEntry& entry = modeTable[row];
        if (entry.width == width && entry.height == height && entry.bitsPerPixel == bitsPerPixel &&
            entry.linePitch == linePitch && entry.paletteBits == paletteBits &&
            entry.pages == pages) {
            return row;
        }
    }
    return 0;
}
