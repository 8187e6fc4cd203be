// Every menu of the program, with its labels, values, kinds and start states.
#include "ui/menu_tables.h"

#include "edit/area_stacks.h"
#include "edit/box_marking.h"
#include "edit/fatbits_editor.h"
#include "edit/fatbits_settings.h"
#include "edit/palette_editor.h"
#include "edit/polygon_marking.h"
#include "edit/realtime_magnifier.h"
#include "edit/tool_dispatch.h"
#include "gfx/graphics_driver.h"
#include "interaction/message_box.h"
#include "ui/clipping_commands.h"
#include "ui/draw_commands.h"
#include "ui/edit_commands.h"
#include "ui/load_save_commands.h"
#include "ui/mark_commands.h"
#include "ui/menu.h"
#include "ui/screen_save_commands.h"
#include "ui/state_commands.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

int16_t quitRequested = 0;

namespace {

// Every submenu item gets this handler, which only returns 1. The number each submenu item carries
// matches a registry number from menu_ids.h, such as 2 for the draw menu.
int16_t opensSubmenu(MenuItem*) {
    return 1;
}

int16_t quitItem(MenuItem*) {
    quitRequested = 1;
    return 1;
}

// The list must end with nullptr because messageBox counts lines up to it. The box's result,
// always 1, becomes the item's result.
int16_t aboutItem(MenuItem*) {
    static const char* const aboutText[] = {
        "VORMEL v1.0",
        " ",
        " File View and Screen Editing tool. ",
        " Supports TIGA & VESA environments. ",
        " Handles TGA (except B+W format), BMP (Windows 3), ",
        " GIF 87 (Compuserve), PCX (except some 8 bit), ",
        " PAL (ascii palette), and RAW. ",
        " ",
        " Will not work correctly with non-8 bit/pixel cards! ",
        " (except Hercules GS Card @ 24-bits) ",
        " (and Tseng HiColor VGA @ 16-bits) ",
        " ",
        " (c) 1993 The VORMEL authors. All rights reserved. ",
        " ",
        "(click mouse button to continue)",
        nullptr,
    };
    return messageBox(aboutText);
}

int16_t saveScreenItem(MenuItem*) {
    return saveScreen();
}
int16_t restoreScreenItem(MenuItem*) {
    return restoreScreen();
}

constexpr MenuItem command(int16_t value, const char* label, MenuHandler handler) {
    return MenuItem{value, ItemPlain, 0, 1, label, handler, 0, 0, 0, 0, 0};
}
// The third argument is a registry number written as a literal, such as 8 for MenuRasterOp, so
// renumbering a menu in menu_ids.h means changing it here too.
constexpr MenuItem submenu(int16_t value, const char* label, int16_t id) {
    return MenuItem{value, ItemPlain, 0, 0, label, opensSubmenu, id, 0, 0, 0, 0};
}
// checked gives the start tick. In the static tables only fill's "unfilled", raster op's "s" and
// fatbit size "16" start ticked.
constexpr MenuItem item(int16_t value, int16_t kind, const char* label, MenuHandler handler,
                        int16_t checked = 0) {
    return MenuItem{value, kind, checked, 1, label, handler, 0, 0, 0, 0, 0};
}
// The terminator: value 0 ends every table because sizeMenu stops counting there and fillModeList
// cuts the mode list with it, so no real item may use value 0.
constexpr MenuItem end() {
    return MenuItem{0, 0, 0, 0, "", nullptr, 0, 0, 0, 0, 0};
}

// Each menu is a const start table plus a working copy of the same size. registerMenu takes the
// working copy, whose ticks change at run time (flipSwitch writes them), and registerAllMenus
// copies the start table back over it.
const MenuItem mainMenuAtStart[] = {
    submenu(1, "draw", 2),
    submenu(2, "state", 3),
    submenu(3, "mark", 7),
    submenu(4, "edit", 6),
    command(5, "load", loadFileItem),
    command(6, "save", saveFileItem),
    command(7, "about", aboutItem),
    command(8, "quit", quitItem),
    end(),
};
// The copy is sized from its start table, so adding an item to the start table grows the copy as
// well.
MenuItem mainMenu[std::size(mainMenuAtStart)];

const MenuItem drawMenuAtStart[] = {
    item(1, ItemClosingChoice, "line", selectToolItem),
    item(18, ItemClosingChoice, "cline", selectToolItem),
    item(15, ItemClosingChoice, "sketch", selectToolItem),
    item(2, ItemClosingChoice, "area", selectToolItem),
    item(3, ItemClosingChoice, "circle", selectToolItem),
    item(4, ItemClosingChoice, "ellipse", selectToolItem),
    item(6, ItemClosingChoice, "rect", selectToolItem),
    item(7, ItemClosingChoice, "flood", selectToolItem),
    item(8, ItemClosingChoice, "point", selectToolItem),
    item(13, ItemClosingChoice, "blkmov", selectToolItem),
    item(14, ItemClosingChoice, "zoom", selectToolItem),
    item(40, ItemClosingChoice, "zoom out", selectToolItem),
    item(5, ItemClosingChoice, "poly", selectToolItem),
    item(16, ItemClosingChoice, "copy poly", selectToolItem),
    item(19, ItemClosingChoice, "rgb mesh", selectToolItem),
    end(),
};
MenuItem drawMenu[std::size(drawMenuAtStart)];

const MenuItem stateMenuAtStart[] = {
    command(10, "color", pickColourItem),
    submenu(12, "rop", 8),
    submenu(12, "fill", 5),
    submenu(11, "palette", 4),
    submenu(17, "modes", 13),
    submenu(41, "clipping", 15),
    item(1, ItemSwitch, "uniform palette", toggleUniformPalette),
    item(3, ItemSwitch, "transparency", toggleTransparency),
    command(9, "pick color", selectToolItem),
    command(4, "nearest color", nearestColourItem),
    item(5, ItemSwitch, "verbose", toggleVerbose),
    end(),
};
MenuItem stateMenu[std::size(stateMenuAtStart)];

const MenuItem paletteMenuAtStart[] = {
    item(4, ItemChoice, "uniform (RRRGGGBB)", loadPaletteItem),
    item(1, ItemChoice, "cone distribution", loadPaletteItem),
    item(7, ItemChoice, "grey scale", loadPaletteItem),
    item(8, ItemChoice, "acad 16 color", loadPaletteItem),
    item(9, ItemChoice, "acad 256 color", loadPaletteItem),
    item(10, ItemChoice, "last image's palette", loadPaletteItem),
    command(1, "push", pushPaletteItem),
    command(1, "pop", popPaletteItem),
    command(1, "cycle", cyclePaletteItem),
    end(),
};
MenuItem paletteMenu[std::size(paletteMenuAtStart)];

const MenuItem fillMenuAtStart[] = {
    item(1, ItemChoice, "unfilled", setFillModeItem, 1),
    item(2, ItemChoice, "filled", setFillModeItem),
    end(),
};
MenuItem fillMenu[std::size(fillMenuAtStart)];

const MenuItem editMenuAtStart[] = {
    command(1, "edit fat bits", editFatbitsItem),
    command(2, "edit palette", editPaletteItem),
    submenu(1, "set fatbit size", 12),
    item(2, ItemSwitch, "grid", toggleFatbitsGrid),
    item(3, ItemSwitch, "antialias filter", toggleAntialiasFilter),
    item(1, ItemSwitch, "RealTime fatbits (display only)", realTimeFatbitsItem),
    command(2, "resize/move RealTime fatbits", resizeRealTimeFatbitsItem),
    command(3, "reset RealTime fatbits", resetRealTimeFatbitsItem),
    end(),
};
MenuItem editMenu[std::size(editMenuAtStart)];

const MenuItem markMenuAtStart[] = {
    command(1, "box", markBoxItem),
    command(11, "edit box", editMarkBoxItem),
    command(5, "line poly", markLinePolygonItem),
    command(6, "sketch poly", markSketchPolygonItem),
    command(3, "push box", pushBoxItem),
    command(4, "pop box", popBoxItem),
    command(7, "push poly", pushPolygonItem),
    command(8, "pop poly", popPolygonItem),
    command(9, "save screen", saveScreenItem),
    command(10, "restore screen", restoreScreenItem),
    end(),
};
MenuItem markMenu[std::size(markMenuAtStart)];

// Twenty-two raster operations, valued 1 to 22 in order and all handled by setRasterOpItem.
const MenuItem rasterOpMenuAtStart[] = {
    item(1, ItemChoice, "s", setRasterOpItem, 1),
    item(2, ItemChoice, "s AND d", setRasterOpItem),
    item(3, ItemChoice, "s AND NOT d", setRasterOpItem),
    item(4, ItemChoice, "all 0's", setRasterOpItem),
    item(5, ItemChoice, "s OR NOT d", setRasterOpItem),
    item(6, ItemChoice, "s EQU d", setRasterOpItem),
    item(7, ItemChoice, "NOT d", setRasterOpItem),
    item(8, ItemChoice, "s NOR d", setRasterOpItem),
    item(9, ItemChoice, "s OR d", setRasterOpItem),
    item(10, ItemChoice, "d", setRasterOpItem),
    item(11, ItemChoice, "s XOR d", setRasterOpItem),
    item(12, ItemChoice, "NOT s AND d", setRasterOpItem),
    item(13, ItemChoice, "all 1's", setRasterOpItem),
    item(14, ItemChoice, "NOT s OR d", setRasterOpItem),
    item(15, ItemChoice, "s NAND d", setRasterOpItem),
    item(16, ItemChoice, "NOT s", setRasterOpItem),
    item(17, ItemChoice, "ADD(s,d)", setRasterOpItem),
    item(18, ItemChoice, "ADDS( s,d )", setRasterOpItem),
    item(19, ItemChoice, "SUB(s,d)", setRasterOpItem),
    item(20, ItemChoice, "SUBS( s,d )", setRasterOpItem),
    item(21, ItemChoice, "MAX( s,d )", setRasterOpItem),
    item(22, ItemChoice, "MIN( s,d )", setRasterOpItem),
    end(),
};
MenuItem rasterOpMenu[std::size(rasterOpMenuAtStart)];

// Here each value equals the size in its label (2 to 64), unlike the running numbers of the other
// tables.
const MenuItem fatbitSizeMenuAtStart[] = {
    item(2, ItemChoice, "2 ", setFatbitSizeItem),
    item(4, ItemChoice, "4 ", setFatbitSizeItem),
    item(8, ItemChoice, "8 ", setFatbitSizeItem),
    item(16, ItemChoice, "16", setFatbitSizeItem, 1),
    item(32, ItemChoice, "32", setFatbitSizeItem),
    item(64, ItemChoice, "64", setFatbitSizeItem),
    end(),
};
MenuItem fatbitSizeMenu[std::size(fatbitSizeMenuAtStart)];

// At most ten modes are listed. Each label holds 47 characters plus its terminator, and modesMenu
// has one more slot for the end item.
constexpr int modeItems = 10;
constexpr int modeLabelLength = 47;
// The mode items point into this static storage, so the label pointers stay valid for as long as
// the menu is registered.
char modeLabels[modeItems][modeLabelLength + 1];
MenuItem modesMenu[modeItems + 1];

const MenuItem clippingMenuAtStart[] = {
    command(1, "set to box", clipToBoxItem),
    command(2, "set to full screen", clipToFullScreenItem),
    command(3, "edit box", editClipBoxItem),
    end(),
};
MenuItem clippingMenu[std::size(clippingMenuAtStart)];

// The choices the user ticked live in the tables; every run of the program starts from
// the ticks the tables were written with, not from those of a run before it.
template <size_t Count>
void restoreStartTicks(MenuItem (&table)[Count], const MenuItem (&atStart)[Count]) {
    // Copies element by element over the working table. The template only accepts a pair of equal
    // length, so a start table and its copy cannot drift apart without a compile error.
    std::copy(std::begin(atStart), std::end(atStart), std::begin(table));
}

} // namespace

// Rebuilds menu 13 from scratch on each call. It first makes ten items labelled from modeLabels
// with the first one ticked, then writes labels for the modes in modeTable, then cuts the list
// short when fewer than ten modes exist.
void fillModeList() {
    for (int i = 0; i < modeItems; ++i) {
        // The items point at the label buffers before these are written. The text is filled in
        // below, and the pointers themselves never change.
        modesMenu[i] =
            item(int16_t(i + 1), ItemClosingChoice, modeLabels[i], changeModeItem, i == 0 ? 1 : 0);
    }
    modesMenu[modeItems] = end();
    // With a modeCount of 14, only the first ten modes are labelled.
    const int listed = modeCount < modeItems ? modeCount : modeItems;
    for (int i = 0; i < listed; ++i) {
        const VideoModeEntry& mode = modeTable[i];
        const char* format = nullptr;
        // The colour count follows bits per pixel: 24 and 32 share a label, and any other depth
        // leaves the label empty while the item itself stays in the menu.
        switch (mode.bitsPerPixel) {
        case 4:
            format = "%d x %d, 16 colors";
            break;
        case 8:
            format = "%d x %d, 256 colors";
            break;
        case 16:
            format = "%d x %d, 32,768 colors";
            break;
        case 24:
        case 32:
            format = "%d x %d, 16.7 Million colors";
            break;
        default:
            break; // the label stays blank
        }
        // The label is cleared first, so an unknown depth shows an empty label rather than text
        // left by an earlier call.
        modeLabels[i][0] = '\0';
        if (format != nullptr) {
            // snprintf bounds the text to 47 characters plus the terminator.
            std::snprintf(modeLabels[i], sizeof modeLabels[i], format, mode.width, mode.height);
        }
    }
    // With a modeCount of 3, the item at index 3 gets value 0 and the menu ends after three modes.
    // With ten or more modes, the end item at index 10 stays in place.
    if (listed < modeItems) {
        modesMenu[listed].value = 0;
    }
}

// Start ticks are restored before registering, so each call begins from the tables as written. The
// registry is then cleared so menuCount restarts at 0.
void registerAllMenus() {
    restoreStartTicks(mainMenu, mainMenuAtStart);
    restoreStartTicks(drawMenu, drawMenuAtStart);
    restoreStartTicks(stateMenu, stateMenuAtStart);
    restoreStartTicks(paletteMenu, paletteMenuAtStart);
    restoreStartTicks(fillMenu, fillMenuAtStart);
    restoreStartTicks(editMenu, editMenuAtStart);
    restoreStartTicks(markMenu, markMenuAtStart);
    restoreStartTicks(rasterOpMenu, rasterOpMenuAtStart);
    restoreStartTicks(fatbitSizeMenu, fatbitSizeMenuAtStart);
    restoreStartTicks(clippingMenu, clippingMenuAtStart);
    clearMenuRegistry();
    registerMenu(mainMenu, MenuMain);
    registerMenu(drawMenu, MenuDraw);
    registerMenu(stateMenu, MenuState);
    registerMenu(paletteMenu, MenuPalette);
    registerMenu(fillMenu, MenuFill);
    registerMenu(editMenu, MenuEdit);
    registerMenu(markMenu, MenuMark);
    registerMenu(rasterOpMenu, MenuRasterOp);
    registerMenu(fatbitSizeMenu, MenuFatbitSize);
    registerMenu(clippingMenu, MenuClipping);
    // The mode list must be built before it is registered, because registerMenu sizes a menu from
    // its labels and from where value 0 ends it.
    fillModeList();
    registerMenu(modesMenu, MenuModes);
}
