/*
 * Defines the two shared records and hands drawing attributes to graphicsDriver, which must be set
 * before either apply routine runs. The user's choices and the fixed interface values are pushed
 * through the same four setters.
 */
#include "gfx/drawing_state.h"

#include "gfx/graphics_driver.h"

DrawingState drawingState{};
BlockTransparency blockTransparency{};

void setDrawingDefaults() {
    drawingState.drawColour = 255;
    drawingState.fillMode = 0;
    drawingState.rasterOp = 0;
    drawingState.clipRect = Rect16{0, 0, 0, 0};
}

void applyDrawingState() {
    graphicsDriver->setColour(drawingState.drawColour);
    graphicsDriver->setFillMode(drawingState.fillMode);
    graphicsDriver->setRasterOp(drawingState.rasterOp);
    const Rect16& clip = drawingState.clipRect;
    setViewportArea(clip.x, clip.y, clip.width, clip.height);
}

void setInterfaceDrawingState() {
    graphicsDriver->setColour(255);
    graphicsDriver->setFillMode(0);
    graphicsDriver->setRasterOp(0);
    // The viewport takes the current mode's full size, so currentModeEntry must point at a mode.
    setViewportArea(0, 0, currentModeEntry->width, currentModeEntry->height);
}
