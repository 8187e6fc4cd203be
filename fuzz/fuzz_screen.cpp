#include "fuzz_screen.h"

#include "app/editor_state.h"
#include "backends/vesa/vesa_backend.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"
#include "machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path folder;

void removeFolder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void bootOnce() {
    if (!folder.empty()) {
        return;
    }
    char pattern[] = "/tmp/vormel-fuzz-XXXXXX";
    folder = mkdtemp(pattern);
    std::atexit(removeFolder);
    machine::Config config;
    config.drives.push_back({'F', folder.string()});
    machine::boot(config);
    recordDevice(DeviceVesa, 2);
    fillVesaDriver();
    graphicsDriver->init(displayInfo);
    setEditorDefaults();
    graphicsDriver->hidePointer();
    // The image lands where the test put it, without asking the mouse.
    editorState.placementByTool = 1;
    editorState.verbose = 0;
}

} // namespace

const char* fuzzInputFile(const uint8_t* data, size_t size, const char* extension) {
    bootOnce();
    static std::string dosName;
    const std::string hostName = std::string("INPUT.") + extension;
    std::FILE* file = std::fopen((folder / hostName).c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // Somewhere on the screen, partly off it when the image is large.
    setImageOrigin(int16_t(size % 640), int16_t(size % 480));
    dosName = "F:\\" + hostName;
    return dosName.c_str();
}
