/*
 * Sets the drawing clip rectangle and the viewport together, from a dragged box, from the whole
 * screen of the current mode, or from values edited with handles. Each handler returns 1.
 */
#include "ui/clipping_commands.h"

#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

int16_t clipToBoxItem(MenuItem*) {
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0, width = 0, height = 0;
    // When getBox answers non-zero the old clip rectangle stays, but the pointer is still shown
    // again and the drawing state is still applied.
    if (getBox(&x, &y, &width, &height, false) == 0) {
        drawingState.clipRect = Rect16{x, y, width, height};
        setViewportArea(x, y, width, height);
    }
    graphicsDriver->showPointer();
    applyDrawingState();
    return 1;
}

int16_t clipToFullScreenItem(MenuItem*) {
    const Rect16 screen{0, 0, currentModeEntry->width, currentModeEntry->height};
    drawingState.clipRect = screen;
    setViewportArea(screen.x, screen.y, screen.width, screen.height);
    return 1;
}

int16_t editClipBoxItem(MenuItem*) {
    Rect16& clip = drawingState.clipRect;
    editBox(&clip.x, &clip.y, &clip.width, &clip.height);
    applyDrawingState();
    return 1;
}
