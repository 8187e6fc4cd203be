// The program's menus by number, as the registry holds them.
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
