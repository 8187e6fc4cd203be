// "save screen" and "restore screen": the whole screen kept on the area stack, one
// screen at a time; a box tells when there is nothing to do.
#pragma once

#include <cstdint>

// Whether the area stack holds a saved screen.
extern int16_t screenSaved;

int16_t saveScreen();
int16_t restoreScreen();
