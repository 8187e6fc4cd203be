// The program-wide editing settings that the menus change and the tools, image
// readers and interface read, with the operations that set and hand them on.
#pragma once

#include <cstdint>

using ToolHandler = int16_t (*)(int16_t x, int16_t y);

struct Rect16 {
    int16_t x, y, width, height;
};

struct EditorState {
    int16_t drawColour;
    int16_t rasterOp;
    int16_t fillMode;
    Rect16 clipRect;
    int16_t useEms;
    int16_t threeDRequested;
    int16_t threeDLook;
    int16_t verbose;
    int16_t uniformPalette;
    int16_t transparency;
    int16_t trueColourDisplay;
    ToolHandler toolHandler;
    int16_t quitRequested;
    Rect16 markBox;
    int16_t markBoxSet;
    int16_t uiWhite;
    int16_t uiBlack;
    int16_t uiGrey;
    int16_t placementByTool;
    uint16_t imageBufferSize;
    int16_t screenSaved;
    int16_t restoringUnder;
    int16_t pickerWidth;
    int16_t pickerHeight;
};

extern EditorState editorState;

void setEditorDefaults();
void setDrawingDefaults();
void applyDrawingState();
void setInterfaceDrawingState();
void resetDerivedState();
