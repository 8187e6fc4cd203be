// The mouse cursor: a cross drawn by inverting pixels, so that drawing it again
// at the same place removes it and no screen area has to be saved for it.
#include "backends/vesa/vesa_state.h"

namespace vesa {

namespace {

// The centre pixel lies on both strokes, so it is inverted twice and shows through.
// The cross is drawn on the whole screen, whatever the user's clip box: clipped, it
// would vanish outside the box, and a cross drawn under one box and removed under
// another would leave pieces behind.
void drawCross() {
    const uint16_t keptColour = vesaState.colour;
    const int16_t keptRasterOp = vesaState.kept.rasterOp;
    DisplayInfo& view = *vesaState.info;
    const DisplayInfo keptView = view;
    view.viewX = 0;
    view.viewY = 0;
    view.viewWidth = int16_t(vesaState.screenWidth);
    view.viewHeight = int16_t(vesaState.screenHeight);
    setColour(255);
    vesaState.kept.rasterOp = rasterOpInvert;
    const int x = vesaState.cursor.x;
    const int y = vesaState.cursor.y;
    drawLine(x - 5, y, x + 5, y);
    drawLine(x, y - 5, x, y + 5);
    vesaState.colour = keptColour;
    vesaState.kept.rasterOp = keptRasterOp;
    view = keptView;
}

} // namespace

void pointerOn(int16_t x, int16_t y) {
    if (vesaState.cursor.shown)
        return;
    vesaState.cursor.x = x;
    vesaState.cursor.y = y;
    drawCross();
    vesaState.cursor.shown = true;
}

// Looks at neither the shown flag nor the hide count: callers move only a shown cross.
void movePointer(int16_t x, int16_t y) {
    drawCross();
    vesaState.cursor.x = x;
    vesaState.cursor.y = y;
    drawCross();
}

void hidePointer() {
    if (vesaState.cursor.hideCount == 0)
        drawCross();
    ++vesaState.cursor.hideCount;
}

void showPointer() {
    --vesaState.cursor.hideCount;
    if (vesaState.cursor.hideCount == 0)
        drawCross();
}

void pointerOff() {
    vesaState.cursor.shown = false;
    drawCross();
}

} // namespace vesa
