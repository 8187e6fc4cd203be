/*
 * Holds the shared image origin, starting at 0, 0; setImageOrigin replaces both.
 */
#include "gfx/image_origin.h"

int16_t imageOriginX = 0;
int16_t imageOriginY = 0;

void setImageOrigin(int16_t x, int16_t y) {
    imageOriginX = x;
    imageOriginY = y;
}
