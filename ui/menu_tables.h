// The program's menus by number.
#pragma once

enum : short {
    MenuMain = 1,
    MenuDraw = 2,
    MenuState = 3,
    MenuPalette = 4,
    MenuFill = 5,
    MenuEdit = 6,
    MenuMark = 7,
    MenuRasterOp = 8,
    MenuFatbitSize = 12,
    MenuModes = 13,
    MenuClipping = 15,
};

// Registers menus 1-8, 12 and 15, then fills the mode list and registers it as menu 13.
void registerAllMenus();
// Labels of menu 13 from the mode table; at most ten modes are listed.
void fillModeList();
