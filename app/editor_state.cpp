#include "app/editor_state.h"

#include "gfx/graphics_driver.h"

EditorState editorState{};

void setEditorDefaults() {
    editorState.imageBufferSize = 32768;
    editorState.placementByTool = 0;
    editorState.transparency = 0;
    editorState.uniformPalette = 0;
    editorState.markBoxSet = 0;
    editorState.restoringUnder = 0;
    editorState.trueColourDisplay = 0;
    editorState.screenSaved = 0;
    resetDerivedState();
}

void setDrawingDefaults() {
    editorState.drawColour = 255;
    editorState.fillMode = 0;
    editorState.rasterOp = 0;
    editorState.clipRect = Rect16{0, 0, 0, 0};
}

void applyDrawingState() {
    graphicsDriver->setColour(editorState.drawColour);
    graphicsDriver->setFillMode(editorState.fillMode);
    graphicsDriver->setRasterOp(editorState.rasterOp);
    const Rect16& clip = editorState.clipRect;
    setViewportArea(clip.x, clip.y, clip.width, clip.height);
}

void setInterfaceDrawingState() {
    graphicsDriver->setColour(255);
    graphicsDriver->setFillMode(0);
    graphicsDriver->setRasterOp(0);
    setViewportArea(0, 0, currentModeEntry->width, currentModeEntry->height);
}

void resetDerivedState() {
    switch (currentModeEntry->bitsPerPixel) {
    case 8:
        editorState.trueColourDisplay = 0;
        break;
    case 16:
    case 24:
    case 32:
        editorState.trueColourDisplay = 1;
        break;
    default:
        break;
    }
    editorState.threeDLook = editorState.threeDRequested;
}
