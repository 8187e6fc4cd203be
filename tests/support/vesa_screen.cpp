#include "support/vesa_screen.h"

#include "app/editor_state.h"
#include "backends/vesa/vesa_backend.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"
#include "machine/machine.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

void VesaScreenTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vscXXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no scratch folder");
    }
    folder = pattern;
}

void VesaScreenTest::TearDown() {
    machine::powerOff();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void VesaScreenTest::startScreen(int16_t modeRow) {
    machine::Config config;
    config.drives.push_back({'D', folder.string()});
    machine::boot(config);
    editorState = EditorState{};
    recordDevice(DeviceVesa, 2);
    driverTable = GraphicsDriver{};
    fillVesaDriver();
    ASSERT_EQ(graphicsDriver->init(displayInfo), 0);
    if (modeRow != VesaMode640x480x8) {
        graphicsDriver->setMode(modeRow);
    }
    graphicsDriver->pointerOff();
    setEditorDefaults();
    editorState.placementByTool = 1;
    setImageOrigin(0, 0);
}

void VesaScreenTest::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> VesaScreenTest::readFile(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint16_t VesaScreenTest::readPixel(int x, int y) {
    uint8_t bytes[2] = {0, 0};
    graphicsDriver->readBlock(int16_t(x), int16_t(y), 1, 1, bytes);
    return currentModeEntry->bitsPerPixel == 8 ? bytes[0] : uint16_t(bytes[0] | bytes[1] << 8);
}

std::vector<uint8_t> VesaScreenTest::readIndices(int x, int y, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    graphicsDriver->readBlock(int16_t(x), int16_t(y), int16_t(width), int16_t(height),
                              pixels.data());
    return pixels;
}
