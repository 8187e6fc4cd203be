#include "support/screen_startup.h"

#include "app/config_file.h"
#include "app/editor_state.h"
#include "backends/pgl/pgl_backend.h"
#include "backends/pgl/pgl_state.h"
#include "backends/vesa/vesa_backend.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"

int startVesaScreen(const machine::Config& config, int16_t modeRow) {
    machine::boot(config);
    editorState = EditorState{};
    recordDevice(DeviceVesa, 2);
    driverTable = GraphicsDriver{};
    savedAreaInstaller = expandedMemoryAreas;
    fillVesaDriver();
    const int16_t started = graphicsDriver->init(displayInfo);
    if (started != 0) {
        return started;
    }
    // Initialisation leaves the first row of the table on.
    if (modeRow != VesaMode640x480x8) {
        graphicsDriver->setMode(modeRow);
    }
    graphicsDriver->pointerOff();
    return 0;
}

int startPglScreen(const machine::Config& config) {
    machine::boot(config);
    editorState = EditorState{};
    recordDevice(DevicePgl, 2);
    driverTable = GraphicsDriver{};
    displayInfoStorage = DisplayInfo{};
    modeCount = 0;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    // A device left open by an earlier run of the program would refuse to open again.
    pgl::pglState = pgl::PglState{};
    pgl::transport = pgl::Transport{};
    savedAreaInstaller = expandedMemoryAreas;
    fillPglDriver();
    return graphicsDriver->init(displayInfo);
}

void prepareForReaders() {
    setEditorDefaults();
    editorState.placementByTool = 1;
    setImageOrigin(0, 0);
}
