// Pop-up menus: the item and menu records, the registry, and running a menu.
//
// Map of ui/ (menus, dialogs, and every command behind a menu item):
//   menu_registry.cpp, menu_engine.cpp  the registry, layout and running of a menu
//   menu_tables.cpp, menu_ids.h         every menu's items, the mode list, "quit"
//   menus.cpp                           registering the menus, the main menu
//   font_change.cpp                     what follows a new font
//   draw_commands.cpp                   the draw menu: the current tool
//   mark_commands.cpp                   the mark menu: boxes, polygons, the area stacks
//   edit_commands.cpp                   the edit menu: fatbits editor, magnifier, palette editor
//   state_commands.cpp, colour_picker.cpp, clipping_commands.cpp  the state menu
//   load_save_commands.cpp              "load" and "save" with the file dialog's path
//   screen_save_commands.cpp            "save screen" and "restore screen"
//   palette_cycle.cpp                   cycling the palette
//   file_selector.cpp                   the file dialog's modal loop and layout
//   dialog_controls.cpp, line_editor.cpp, file_list_view.cpp, file_list.cpp  its parts
#pragma once

#include <cstdint>

struct MenuItem;
using MenuHandler = int16_t (*)(MenuItem* item);

enum : int16_t {
    ItemPlain = 0,         // a command (isCommand 1) or a submenu (isCommand 0)
    ItemSwitch = 1,        // on/off, the menu stays open
    ItemChoice = 2,        // one of a group, the menu stays open
    ItemClosingChoice = 3, // one of the menu, closes the cascade
};

struct MenuItem {
    int16_t value; // 0 ends a table
    int16_t kind;
    int16_t checked;
    int16_t isCommand;
    const char* label;
    MenuHandler handler;
    int16_t submenuId;
    int16_t itemX, itemY, itemWidth, itemHeight;
};

struct Menu {
    int16_t menuId; // -1: a free record
    int16_t menuWidth;
    int16_t menuHeight;
    int16_t spare;
    MenuItem* items;
};

constexpr int menuRegistrySize = 20;
extern Menu menuRegistry[menuRegistrySize];
extern int16_t menuCount;

void clearMenuRegistry();
void registerMenu(MenuItem* items, int16_t number);
// Sizes every registered menu anew for the current font (font_change.h does it with
// the file selector).
void relayoutMenus();
// Opens the menu at (x, y) and calls the chosen item's handler; its result, else 0.
int16_t runMenu(Menu* menu, int16_t x, int16_t y);
// A switch item's handler: turns `setting` over and shows the new value as the check.
void flipSwitch(MenuItem* item, int16_t& setting);
