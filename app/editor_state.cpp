#include "app/editor_state.h"

#include "app/config_file.h"
#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/program_settings.h"
#include "interaction/tracking.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

void wireLayers() {
    savedAreaInstaller = expandedMemoryAreas;
}

void setEditorDefaults() {
    placementByTool = 0;
    blockTransparency.transparency = 0;
    uniformPalette = 0;
    markedBox.set = 0;
    blockTransparency.restoringUnder = 0;
    screenSaved = 0;
}
