// The user's drawing attributes and the operations that put them, or the
// interface's own, in force on the driver; and the transparency of block writes.
#pragma once

#include <cstdint>

struct Rect16 {
    int16_t x, y, width, height;
};

// What the state menu, the colour picker and the clipping commands choose; the tools
// draw with it. A clipRect of zero width or height is the whole screen.
struct DrawingState {
    int16_t drawColour;
    int16_t rasterOp;
    int16_t fillMode;
    Rect16 clipRect;
};
extern DrawingState drawingState;

// Block writes skip pixels of colour 0 while transparency is on, except when a saved
// area is put back (restoringUnder): the screen under an interface must come back whole.
struct BlockTransparency {
    int16_t transparency;
    int16_t restoringUnder;
};
extern BlockTransparency blockTransparency;

// Colour 255, store, no fill, no clipping.
void setDrawingDefaults();
// Hands drawingState to the driver; after the interface has drawn with its own.
void applyDrawingState();
// Colour 255, store, no fill, the whole screen: what menus, boxes and frames draw
// with, whatever the user has chosen.
void setInterfaceDrawingState();
