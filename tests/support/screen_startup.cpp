/*
 * Brings up a display back-end the way the program's start-up does, then feeds image readers onto
 * it. Each start boots the emulated PC, resets program state, records the device, blanks the
 * driver table, installs the expanded-memory saved-area routine, fills the table with the back-end
 * and calls its init with displayInfo. prepareForReaders is meant to follow a started screen. The
 * read helpers build a ScreenSink from the palette, true-colour and verbose settings current at
 * the call and hand it to a reader.
 */
#include "support/screen_startup.h"

#include "app/config_file.h"
#include "app/editor_state.h"
#include "backends/pgl/pgl_backend.h"
#include "backends/pgl/pgl_state.h"
#include "backends/vesa/vesa_backend.h"
#include "edit/box_marking.h"
#include "edit/tool_dispatch.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "gfx/text_screen.h"
#include "imagefiles/block_output.h"
#include "imagefiles/raw_file.h"
#include "imagefiles/screen_sink.h"
#include "interaction/frame.h"
#include "interaction/tracking.h"
#include "ui/menu_tables.h"
#include "ui/menus.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

void clearProgramState() {
    setStartValues();
}

int startVesaScreen(const machine::Config& config, int16_t modeRow) {
    machine::boot(config);
    clearProgramState();
    recordDevice(DeviceVesa, 2);
    // The table is blanked before the back-end fills it, so any slot the back-end leaves alone is
    // empty rather than holding a routine from an earlier start in the same process.
    driverTable = GraphicsDriver{};
    savedAreaInstaller = expandedMemoryAreas;
    fillVesaDriver();
    const int16_t started = graphicsDriver->init(displayInfo);
    // A nonzero result returns at once, so neither the mode switch nor pointerOff runs.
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
    clearProgramState();
    recordDevice(DevicePgl, 2);
    driverTable = GraphicsDriver{};
    // The PGL back-end's own mode state is reset as well: no modes, mode 0 current, and the
    // current entry at the table's first row. Init then starts from an empty mode table instead of
    // one left by an earlier start.
    displayInfoStorage = DisplayInfo{};
    modeCount = 0;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    savedAreaInstaller = expandedMemoryAreas;
    fillPglDriver();
    // Unlike the VESA start, no mode is set and the pointer is left as init leaves it.
    return graphicsDriver->init(displayInfo);
}

void prepareForReaders() {
    setEditorDefaults();
    placementByTool = 1;
    setImageOrigin(0, 0);
}

namespace {

// Flags are read at call time and any nonzero value becomes true. A change to uniformPalette,
// display depth or verbosity between two reads therefore shows in the second.
ScreenSink editorScreenSink(PlaceImageRoutine place) {
    ScreenOptions options;
    options.uniformPalette = uniformPalette != 0;
    options.trueColourDisplay = trueColourDisplay() != 0;
    options.verbose = programSettings.verbose != 0;
    return ScreenSink(place, options);
}

} // namespace

int16_t readOntoScreen(NamedFileReader reader, const char* name, PlaceImageRoutine place) {
    ScreenSink sink = editorScreenSink(place);
    LoadOptions options;
    options.verbose = programSettings.verbose != 0;
    options.clearTextScreen = clearTextScreen;
    return reader(name, sink, options);
}

// read_raw_file takes no LoadOptions, so only the sink carries the editor's settings here.
int16_t readRawOntoScreen(const char* name, PlaceImageRoutine place) {
    ScreenSink sink = editorScreenSink(place);
    return read_raw_file(name, sink);
}
