// The screen under the interface's boxes, kept while they are open and put back after.
#pragma once

#include <cstdint>

// Pushes the screen under a menu, message box or dialog. The interface always gets its
// area back, whatever the user has pushed: what the pages cannot hold is kept elsewhere.
void saveAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height);

// Pops the newest saved area back to the screen at (x, y). Transparency is not applied
// while it is put back, and the image origin is the screen's corner.
void restoreAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height);
