// "save screen" and "restore screen": the whole screen kept on the area stack, one
// screen at a time; a box tells when there is nothing to do.
#pragma once

#include <cstdint>

int16_t saveScreen();
int16_t restoreScreen();
