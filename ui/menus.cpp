#include "ui/menus.h"

#include "app/editor_state.h"
#include "edit/fatbits_settings.h"
#include "edit/tool_dispatch.h"
#include "ui/file_selector.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

void buildMenus() {
    registerAllMenus();
    editorState.pickerWidth = 256;
    editorState.pickerHeight = 256;
    prepareFatbitsEditor();
    prepareFileSelector();
    editorState.toolHandler = doNothingTool;
}

void openMainMenu(int16_t x, int16_t y) {
    runMenu(&menuRegistry[MenuMain], x, y);
}
