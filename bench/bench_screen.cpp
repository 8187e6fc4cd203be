#include "bench_screen.h"

#include "app/editor_state.h"
#include "backends/vesa/vesa_backend.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"

namespace {
constexpr int16_t mode1024x768 = 3;
} // namespace

void startBenchScreen(const machine::Config& config) {
    machine::boot(config);
    editorState = EditorState{};
    recordDevice(DeviceVesa, 2);
    driverTable = GraphicsDriver{};
    fillVesaDriver();
    graphicsDriver->init(displayInfo);
    graphicsDriver->setMode(mode1024x768);
    graphicsDriver->pointerOff();
}

void startBenchScreenForReaders(const machine::Config& config) {
    startBenchScreen(config);
    setEditorDefaults();
    editorState.placementByTool = 1;
    setImageOrigin(0, 0);
}
