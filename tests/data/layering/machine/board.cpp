// Glyphs taken from the program instead of the shared data.
#include "backends/vesa/font_data.h"
// The shared data is fine.
#include "fonts/font_8x12.h"
