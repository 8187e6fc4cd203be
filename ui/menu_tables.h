// Every menu's table, registered under its number, and the mode list built from the
// mode table.
#pragma once

#include "ui/menu_ids.h"

#include <cstdint>

// Set by "quit": the main loop ends after the menu closes.
extern int16_t quitRequested;

// Registers menus 1-8, 12 and 15, then fills the mode list and registers it as menu 13.
void registerAllMenus();
// Labels of menu 13 from the mode table; at most ten modes are listed.
void fillModeList();
