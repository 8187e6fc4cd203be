// Puts the pointer back where it was when the outermost bracket began.
#include "interaction/pointer_bracket.h"
#include "gfx/graphics_driver.h"
#include "interaction/mouse.h"

namespace {
int16_t bracketDepth = 0;
int16_t savedX = 0;
int16_t savedY = 0;
} // namespace

void beginPointerBracket() {
    if (bracketDepth++ == 0) {
        savedX = mouseState.mouseX;
        savedY = mouseState.mouseY;
    }
}

void resetPointerBracket() {
    bracketDepth = 0;
    savedX = 0;
    savedY = 0;
}

void endPointerBracket() {
    if (--bracketDepth == 0) {
        warpMouse(savedX, savedY);
        graphicsDriver->movePointer(savedX, savedY);
    }
}
