// Any bytes as the TIGA board's configuration file, read as start-up reads it: the
// file's table is taken when the board offers every row, otherwise the board's table is
// built and written back. Neither may crash, hang or read out of bounds, and whatever
// is taken must be a table the board offers.
#include "app/config_file.h"
#include "gfx/configuration_file.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const VideoModeEntry boardModes[] = {
    {640, 480, 8, 5120, 8, 1, 0}, {1024, 768, 8, 8192, 8, 1, 0}, {512, 480, 32, 16384, 0, 1, 0}};
constexpr int boardModeCount = 3;

int16_t buildBoardModes() {
    for (int i = 0; i < boardModeCount; ++i) {
        modeTable[i] = boardModes[i];
    }
    modeCount = boardModeCount;
    return 0;
}

bool sameRow(const VideoModeEntry& a, const VideoModeEntry& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.linePitch == b.linePitch && a.paletteBits == b.paletteBits && a.pages == b.pages;
}

// The board offers its modes in any order, as a file written by another board might.
bool boardOffers(int16_t, const VideoModeEntry& row) {
    for (const VideoModeEntry& mode : boardModes) {
        if (sameRow(row, mode)) {
            return true;
        }
    }
    return false;
}

std::filesystem::path folder;

void startOnce() {
    static bool started = false;
    if (started) {
        return;
    }
    // Every input is a file write and a DOS open: memory-backed storage keeps the
    // fuzzer fast where there is some.
    const bool inMemory = std::filesystem::is_directory("/dev/shm");
    std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/vormel-config-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    machine::Config config;
    config.drives = {{'C', folder.string()}};
    config.programPath = (folder / "vormel").string();
    machine::boot(config);
    recordDevice(DeviceTiga, 0);
    computeConfigPath();
    started = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startOnce();
    {
        std::ofstream file(folder / "VORMEL.CFG", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    modeCount = 0;
    currentMode = 0;
    for (VideoModeEntry& entry : modeTable) {
        entry = VideoModeEntry{};
    }
    readOrBuildModes(buildBoardModes, boardOffers);
    if (modeCount < 1 || modeCount > modeTableCapacity || currentMode < 0 ||
        currentMode >= modeTableCapacity) {
        std::abort(); // a table the program cannot work with
    }
    for (int i = 0; i < modeCount; ++i) {
        if (!boardOffers(int16_t(i), modeTable[i])) {
            std::abort(); // a row the board does not offer was taken
        }
    }
    std::free(fontFileName);
    std::free(paletteFileName);
    fontFileName = nullptr;
    paletteFileName = nullptr;
    return 0;
}
