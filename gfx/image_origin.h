// The screen position of an image's top-left pixel: readers write their rows relative
// to it, placement and the marked-area writer move it, saving areas puts it back at 0, 0.
#pragma once

#include <cstdint>

extern int16_t imageOriginX;
extern int16_t imageOriginY;
void setImageOrigin(int16_t x, int16_t y);
