#include "app/editor_state.h"

#include "app/config_file.h"
#include "backends/pgl/pgl_backend.h"
#include "backends/tiga/tiga_backend.h"
#include "backends/vesa/vesa_backend.h"
#include "edit/box_marking.h"
#include "edit/tool_dispatch.h"
#include "gfx/drawing_state.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "interaction/frame.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"
#include "ui/menu_tables.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

void wireLayers() {
    savedAreaInstaller = expandedMemoryAreas;
}

void setStartValues() {
    drawingState = DrawingState{};
    blockTransparency = BlockTransparency{};
    programSettings = ProgramSettings{};
    interfaceColours = InterfaceColours{};
    currentPalette = Palette{};
    previousPalette = Palette{};
    markedBox = MarkedBox{};
    mouseState = MouseState{};
    resetVesaBackend();
    resetTigaBackend();
    resetPglBackend();
    toolHandler = nullptr;
    placementByTool = 0;
    threeDLook = 0;
    quitRequested = 0;
    uniformPalette = 0;
    pickerWidth = 0;
    pickerHeight = 0;
    screenSaved = 0;
    wireLayers();
}

void setEditorDefaults() {
    placementByTool = 0;
    blockTransparency.transparency = 0;
    uniformPalette = 0;
    markedBox.set = 0;
    blockTransparency.restoringUnder = 0;
    screenSaved = 0;
}
