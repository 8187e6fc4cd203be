/*
 * Moves a box's corner so the box stays on screen: x goes down to an even column, then its edges
 * are clamped.
 */
#include "interaction/box_placement.h"

#include "gfx/graphics_driver.h"

void fitBoxOnScreen(int16_t& x, int16_t& y, int16_t width, int16_t height) {
    x = int16_t(x & ~1);
    if (x < 0) {
        x = 0;
    }
    if (y < 0) {
        y = 0;
    }
    if (x + width - 1 > screenMaxX) {
        x = int16_t(screenMaxX - width);
    }
    if (y + height - 1 > screenMaxY) {
        y = int16_t(screenMaxY - height);
    }
}
