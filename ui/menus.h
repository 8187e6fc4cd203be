// The menu registry and the main menu that a right click opens.
#pragma once

#include <cstdint>

// Set by "quit": the main loop ends after the menu closes.
extern int16_t quitRequested;

// Registers every menu, fills the mode list, sizes the colour picker and sets the
// tool that does nothing.
void buildMenus();
// Runs the main menu with its top-left corner at (x, y); the chosen item's handler runs.
void openMainMenu(int16_t x, int16_t y);
