/*
 * Rotates the 256-entry palette one step per pass and loads it into the hardware until a button is
 * pressed; keys read between passes steer direction and speed. The palette is copied before the
 * loop so the right button can bring it back.
 */
#include "ui/palette_cycle.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "machine/pc.h"

#include <cstring>

namespace {

// A space pauses until the next key; "+" and "-" set the direction; a digit the delay.
void cycleKey(int& direction, long& delay) {
    if (!pc::keyWaiting()) {
        return;
    }
    const int key = pc::readKey();
    if (key == ' ') {
        pc::readKey();
    } else if (key == '+') {
        direction = 1;
    } else if (key == '-') {
        direction = -1;
    } else if (key >= '0' && key <= '9') {
        // Each digit adds 5000 counts of busy waiting per step: '3' waits 15000 counts and '0'
        // waits none.
        delay = long(key - '0') * 5000;
    }
}

// A positive direction shifts every entry down one and wraps entry 0 to slot 255. memmove is used
// because the two ranges overlap.
void rotate(int direction) {
    PaletteEntry* entries = currentPalette.entries;
    if (direction > 0) {
        const PaletteEntry first = entries[0];
        std::memmove(&entries[0], &entries[1], 255 * sizeof(PaletteEntry));
        entries[255] = first;
    } else {
        const PaletteEntry last = entries[255];
        std::memmove(&entries[1], &entries[0], 255 * sizeof(PaletteEntry));
        entries[0] = last;
    }
}

// A counted busy wait; it passes an idle point now and then as every busy wait must.
void countIdly(long delay) {
    for (long count = 0; count < delay; ++count) {
        // Idles once every 1024 counts, so a delay of 15000 idles 15 times.
        if ((count & 1023) == 0) {
            pc::idle();
        }
    }
}

} // namespace

int16_t cyclePalette() {
    int direction = 1;
    long delay = 0;
    graphicsDriver->hidePointer();
    const Palette backup = currentPalette;
    while ((readMouse().buttons & 3) == 0) {
        cycleKey(direction, delay);
        rotate(direction);
        graphicsDriver->setPaletteRange(256, 0, &currentPalette.entries[0].red);
        graphicsDriver->waitIdle();
        countIdly(delay);
    }
    if (mouseButton(1)) {
        currentPalette = backup;
    }
    applyPalette();
    graphicsDriver->showPointer();
    waitButtonsUp();
    return 1;
}
