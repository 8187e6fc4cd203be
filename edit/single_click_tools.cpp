#include "edit/single_click_tools.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"

// These draw in the state the driver holds: every menu and tool applies the user's
// drawing state when it ends.

int16_t areaTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    graphicsDriver->floodFill(x, y);
    graphicsDriver->showPointer();
    return 1;
}

int16_t floodTool(int16_t, int16_t) {
    graphicsDriver->hidePointer();
    graphicsDriver->clearScreen(drawingState.drawColour);
    graphicsDriver->showPointer();
    return 1;
}

int16_t pointTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    graphicsDriver->plotPixel(x, y);
    graphicsDriver->showPointer();
    return 1;
}

int16_t pickColourTool(int16_t, int16_t) {
    graphicsDriver->hidePointer();
    graphicsDriver->showPointer();
    return 1;
}
