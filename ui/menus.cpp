/*
 * Builds all menus and related start state in one call. openMainMenu runs whatever is held in
 * registry slot 1 at the given point.
 */
#include "ui/menus.h"

#include "edit/fatbits_settings.h"
#include "edit/tool_dispatch.h"
#include "ui/file_selector.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/state_commands.h"

void buildMenus() {
    registerAllMenus();
    pickerWidth = 256;
    pickerHeight = 256;
    prepareFatbitsEditor();
    prepareFileSelector();
    toolHandler = doNothingTool;
}

void openMainMenu(int16_t x, int16_t y) {
    runMenu(&menuRegistry[MenuMain], x, y);
}
