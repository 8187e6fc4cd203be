// The menu registry and the main menu that a right click opens.
#pragma once

#include <cstdint>

// Registers every menu, fills the mode list, sizes the colour picker and sets the
// tool that does nothing.
void buildMenus();
// Runs the main menu with its top-left corner at (x, y); the chosen item's handler runs.
void openMainMenu(int16_t x, int16_t y);
