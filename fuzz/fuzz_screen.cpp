#include "fuzz_screen.h"

#include "app/editor_state.h"
#include "gfx/dither.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "support/scratch_folder.h"
#include "support/screen_startup.h"
#include "ui/mouse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Pixels one input may hand to the screen: a reader's block of rows and the start of
// the next, all four interlace passes of a picture 128 by 128, and rows that cross the
// screen's edges fit; a picture of millions of pixels, which teaches the fuzzer nothing
// more and kept it for seconds, is cut short.
constexpr long pixelBound = 1L << 14;

// What a reader can change, as it was when the PC had started.
struct StartState {
    EditorState editor;
    DrawingState drawing;
    BlockTransparency transparency;
    ProgramSettings settings;
    int16_t placementByTool;
    Palette palette;
    // The component tables, which a TGA colour map fills directly.
    int16_t red[256], green[256], blue[256];
    GraphicsDriver table;
};

// Made once for the process and kept until it ends.
std::unique_ptr<ScratchFolder> folder; // drive F:
StartState start;
long pixelsLeft = 0;

void boundedWriteBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    if (width > 0 && height > 0) {
        pixelsLeft -= long(width) * long(height);
        if (pixelsLeft < 0) {
            throw DrawingBoundReached{};
        }
    }
    start.table.writeBlock(x, y, width, height, pixels);
}

// The input file is rewritten for every input: in memory when the host has a
// memory-backed folder, since a disk file system may write a truncated file through
// to the disk every time.
std::filesystem::path scratchParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

void startPc() {
    folder = std::make_unique<ScratchFolder>("vormel-fuzz-", scratchParent());
    machine::Config config;
    config.drives.push_back({'F', folder->path().string()});
    if (startVesaScreen(config) != 0) {
        std::fprintf(stderr, "the VESA screen did not start\n");
        std::abort();
    }
    prepareForReaders();
    start.editor = editorState;
    start.drawing = drawingState;
    start.transparency = blockTransparency;
    start.settings = programSettings;
    start.placementByTool = placementByTool;
    start.palette = currentPalette;
    std::copy(std::begin(paletteRed), std::end(paletteRed), start.red);
    std::copy(std::begin(paletteGreen), std::end(paletteGreen), start.green);
    std::copy(std::begin(paletteBlue), std::end(paletteBlue), start.blue);
    start.table = driverTable;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startPc();
    return 0;
}

const char* startFuzzInput(const uint8_t* data, size_t size, const char* extension) {
    static std::string dosName;
    const std::string hostName = std::string("INPUT.") + extension;
    std::FILE* file = std::fopen((folder->path() / hostName).c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    editorState = start.editor;
    drawingState = start.drawing;
    blockTransparency = start.transparency;
    programSettings = start.settings;
    placementByTool = start.placementByTool;
    currentPalette = start.palette;
    std::copy(std::begin(start.red), std::end(start.red), paletteRed);
    std::copy(std::begin(start.green), std::end(start.green), paletteGreen);
    std::copy(std::begin(start.blue), std::end(start.blue), paletteBlue);
    driverTable = start.table;
    driverTable.writeBlock = boundedWriteBlock;
    resetDitherNoise();
    pixelsLeft = pixelBound;
    // Somewhere on the screen, partly off it when the image is large.
    setImageOrigin(int16_t(size % 640), int16_t(size % 480));
    dosName = "F:\\" + hostName;
    return dosName.c_str();
}
