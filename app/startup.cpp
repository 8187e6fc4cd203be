/*
 * Runs one invocation of the program. It resets all state, sets defaults, applies the options,
 * picks the device and expanded memory, runs a session, then shuts down and prints the exit text.
 * Shutdown runs even when the session failed to start; shutDownDevice checks the started flag and
 * the table's shutdown slot itself.
 */
#include "app/startup.h"

#include "app/config_file.h"
#include "app/editor_state.h"
#include "app/exit_text.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "ems/ems_stack.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "interaction/frame.h"
#include "interaction/mouse.h"
#include "machine/pc.h"
#include "ui/menu_tables.h"
#include "ui/menus.h"

#include <cstdio>

namespace {

// The device and the mouse were started; only then are pointer and mouse switched off.
bool runSession() {
    if (startDevice() != 0) {
        std::printf("This program can't initialize graphics, PGL or TIGA!\n");
        return false;
    }
    if (startMouse(screenMaxX, screenMaxY) != 0) {
        std::printf("This program needs a Microsoft or compatible mouse!\n");
        return false;
    }
    // The pointer starts at the centre: screenMaxX 1023 and screenMaxY 767 put it at 511, 383.
    graphicsDriver->pointerOn(int16_t(screenMaxX / 2), int16_t(screenMaxY / 2));
    readBackPalette();
    setEditorDefaults();
    setDrawingDefaults();
    applyDrawingState();
    buildMenus();
    quitRequested = 0;
    runMainLoop();
    // A key that ended the loop is read here, so it is taken out of the keyboard buffer before
    // exit.
    if (pc::keyWaiting()) {
        pc::readKey();
    }
    graphicsDriver->pointerOff();
    mouseOff();
    return true;
}

} // namespace

int vormelMain(int argc, char** argv) {
    setStartValues();
    // These defaults come after setStartValues and before the scan, so -e, -3, -v and -n override
    // them.
    programSettings.useEms = 1;
    threeDLook = 1;
    programSettings.verbose = 0;
    configMode = 0;
    scanOptions(argc, argv);

    const int16_t kind = detectDevice();
    // Only TIGA is recorded with configMode from -n; every other device is recorded with 2.
    recordDevice(kind, kind == DeviceTiga ? configMode : int16_t(2));

    // PGL never uses expanded memory. If setUpEms returns 0, the flag is cleared, so releaseEms is
    // skipped at the end.
    if (programSettings.useEms && kind != DevicePgl) {
        std::printf("using EMM\n");
        if (setUpEms() == 0) {
            programSettings.useEms = 0;
        }
    } else if (kind == DevicePgl) {
        programSettings.useEms = 0;
    }

    runSession();

    shutDownDevice();
    if (programSettings.useEms) {
        releaseEms();
    }
    printExitText();
    std::fflush(stdout);
    return 0;
}
