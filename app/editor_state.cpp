/*
 * Brings every owner's globals back to their process-start values and installs the routines that
 * lower layers are handed from here. setStartValues resets everything and then calls wireLayers,
 * so the expanded-memory installer is put in place only after all the layer resets have run.
 * setEditorDefaults is the narrower reset that startup runs once device and mouse are up; it
 * touches only the editing flags.
 */
#include "app/editor_state.h"

#include "app/config_file.h"
#include "backends/pgl/pgl_backend.h"
#include "backends/tiga/tiga_backend.h"
#include "backends/vesa/vesa_backend.h"
#include "edit/area_stacks.h"
#include "edit/box_marking.h"
#include "edit/fatbits_editor.h"
#include "edit/fatbits_settings.h"
#include "edit/marked_polygon.h"
#include "edit/palette_editor.h"
#include "edit/realtime_magnifier.h"
#include "edit/rgb_mesh.h"
#include "edit/span_table.h"
#include "edit/tool_dispatch.h"
#include "ems/ems_stack.h"
#include "gfx/configuration_file.h"
#include "gfx/dither.h"
#include "gfx/drawing_state.h"
#include "gfx/generic_layer.h"
#include "gfx/graphics_driver.h"
#include "gfx/image_origin.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "interaction/frame.h"
#include "interaction/mouse.h"
#include "interaction/pointer_bracket.h"
#include "interaction/tracking.h"
#include "ui/file_list.h"
#include "ui/file_selector.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

void wireLayers() {
    // The installer from config_file.cpp picks expanded memory or the back-end's own save stack
    // each time a driver table is filled.
    savedAreaInstaller = expandedMemoryAreas;
}

// A run may have been cut off anywhere, in a menu, a dialog or a drag: nothing it left
// open may reach the next run, and what it allocated is freed here.
void setStartValues() {
    // The driver table is reset before the back-ends, whose reset routines then clear their own
    // records, transports and descriptors.
    resetGraphicsDriver();
    drawingState = DrawingState{};
    blockTransparency = BlockTransparency{};
    programSettings = ProgramSettings{};
    resetPalette();
    resetDitherNoise();
    setImageOrigin(0, 0);
    resetConfigurationFile();
    resetGenericLayer();
    resetVesaBackend();
    resetTigaBackend();
    resetPglBackend();
    resetEmsStack();
    mouseState = MouseState{};
    resetPointerBracket();
    resetTracking();
    threeDLook = 0;
    markedBox = MarkedBox{};
    markedPolygon = MarkedPolygon{};
    resetAreaStacks();
    resetSpanTable();
    resetRgbMesh();
    resetFatbitsSettings();
    resetFatbitsEditor();
    resetRealtimeMagnifier();
    resetPaletteEditor();
    toolHandler = nullptr;
    clearMenuRegistry();
    resetFileList();
    resetFileSelector();
    quitRequested = 0;
    uniformPalette = 0;
    pickerWidth = 0;
    pickerHeight = 0;
    screenSaved = 0;
    wireLayers();
}

// Unlike setStartValues, this keeps the drawing state, the palette and the back-end records, so it
// can run after the device has loaded its palette.
void setEditorDefaults() {
    placementByTool = 0;
    blockTransparency.transparency = 0;
    uniformPalette = 0;
    markedBox.set = 0;
    blockTransparency.restoringUnder = 0;
    screenSaved = 0;
}
