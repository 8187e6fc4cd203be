#include "app/editor_state.h"

#include "edit/box_marking.h"
#include "ems/ems_stack.h"
#include "gfx/derived_state.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/targa_hooks.h"
#include "ui/mouse.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

EditorState editorState{};

namespace {

void chooseBlockOutput() {
    const bool uniform = uniformPalette != 0;
    switch (currentModeEntry->bitsPerPixel) {
    case 8:
        editorState.blockOutput = uniform ? blockOutputUniform8 : blockOutputIndexed8;
        break;
    case 16:
        editorState.blockOutput = uniform ? blockOutputUniform16 : blockOutputIndexed16;
        break;
    case 24:
    case 32:
        editorState.blockOutput = blockOutputTrueColour;
        break;
    default:
        break;
    }
    resetTargaRowHooks();
}

} // namespace

void wireLayers() {
    expandedMemoryAreas = ExpandedMemoryAreas{emsSaveAreaGeneric, emsRestoreAreaGeneric};
    installDerivedStateReset(chooseBlockOutput);
}

void setEditorDefaults() {
    editorState.imageBufferSize = 32768;
    placementByTool = 0;
    blockTransparency.transparency = 0;
    uniformPalette = 0;
    markedBox.set = 0;
    blockTransparency.restoringUnder = 0;
    screenSaved = 0;
    resetDerivedState();
}
