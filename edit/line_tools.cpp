#include "edit/line_tools.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

namespace {

// Draws from the click to every accepted point; returns where the right button ended
// the chain (the segment to it is not drawn).
void drawConnectedLines(int16_t x0, int16_t y0, int16_t* cancelX, int16_t* cancelY) {
    int16_t anchorX = x0, anchorY = y0;
    for (;;) {
        int16_t x = 0, y = 0;
        const int16_t cancelled = trackObject(anchorX, anchorY, &x, &y, lineBand);
        applyDrawingState();
        if (cancelled) {
            *cancelX = x;
            *cancelY = y;
            return;
        }
        graphicsDriver->drawLine(anchorX, anchorY, x, y);
        anchorX = x;
        anchorY = y;
    }
}

} // namespace

void lineBand(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    graphicsDriver->drawLine(x0, y0, x1, y1);
}

int16_t lineTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    int16_t cancelX = 0, cancelY = 0;
    drawConnectedLines(x, y, &cancelX, &cancelY);
    graphicsDriver->showPointer();
    return 1;
}

// The last accepted point is not joined to the right click: the closing line starts
// where the right button went down.
int16_t closedLineTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    int16_t cancelX = 0, cancelY = 0;
    drawConnectedLines(x, y, &cancelX, &cancelY);
    graphicsDriver->drawLine(cancelX, cancelY, x, y);
    graphicsDriver->showPointer();
    return 1;
}

int16_t sketchTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    applyDrawingState();
    freehand(x, y, lineTo, nullptr, nullptr);
    graphicsDriver->showPointer();
    return 1;
}
