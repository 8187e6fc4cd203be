#include "ui/clipping_commands.h"

#include "app/editor_state.h"
#include "edit/box_marking.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

int16_t clipToBoxItem(MenuItem*) {
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0, width = 0, height = 0;
    if (getBox(&x, &y, &width, &height, false) == 0) {
        editorState.clipRect = Rect16{x, y, width, height};
        setViewportArea(x, y, width, height);
    }
    graphicsDriver->showPointer();
    applyDrawingState();
    return 1;
}

int16_t clipToFullScreenItem(MenuItem*) {
    const Rect16 screen{0, 0, currentModeEntry->width, currentModeEntry->height};
    editorState.clipRect = screen;
    setViewportArea(screen.x, screen.y, screen.width, screen.height);
    return 1;
}

int16_t editClipBoxItem(MenuItem*) {
    Rect16& clip = editorState.clipRect;
    editBox(&clip.x, &clip.y, &clip.width, &clip.height);
    applyDrawingState();
    return 1;
}
