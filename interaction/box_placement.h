// Where a menu, box or dialog opens: inside the screen, whatever the pointer asks.
#pragma once

#include <cstdint>

// Keeps a box of the given size inside the screen, x on an even column.
void fitBoxOnScreen(int16_t& x, int16_t& y, int16_t width, int16_t height);
