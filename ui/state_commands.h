// The handlers behind the state menu and its submenus, and the colour picker.
#pragma once

#include <cstdint>

struct MenuItem;

// Images keep the uniform palette instead of loading their own ("uniform palette").
extern int16_t uniformPalette;
// The colour picker's size, set when the menus are built.
extern int16_t pickerWidth;
extern int16_t pickerHeight;

int16_t setRasterOpItem(MenuItem* item);
int16_t setFillModeItem(MenuItem* item);
int16_t loadPaletteItem(MenuItem* item);
int16_t pushPaletteItem(MenuItem* item);
int16_t popPaletteItem(MenuItem* item);
int16_t cyclePaletteItem(MenuItem* item);
int16_t toggleUniformPalette(MenuItem* item);
int16_t toggleTransparency(MenuItem* item);
int16_t toggleVerbose(MenuItem* item);
int16_t changeModeItem(MenuItem* item);
int16_t pickColourItem(MenuItem* item);
int16_t nearestColourItem(MenuItem* item);
