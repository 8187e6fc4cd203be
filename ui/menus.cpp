#include "ui/menus.h"

#include "app/editor_state.h"

namespace {
int16_t doNothingTool(int16_t, int16_t) {
    return 1;
}
} // namespace

void buildMenus() {
    editorState.pickerWidth = 256;
    editorState.pickerHeight = 256;
    editorState.toolHandler = doNothingTool;
}

// The menus themselves are not there yet: a right click changes nothing.
void openMainMenu(int16_t, int16_t) {}
