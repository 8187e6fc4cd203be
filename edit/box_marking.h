// Marking a box on the screen and editing a box with nine handles.
#pragma once

#include "gfx/drawing_state.h"

#include <cstdint>

// The box "mark box" chose, which block tools, the area stack and the writers of marked
// areas work on; set stays 0 until a box has been marked.
struct MarkedBox {
    Rect16 box;
    int16_t set;
};
extern MarkedBox markedBox;

enum : int16_t { BoxMoved = 1, BoxResized = 2 };

// Edits (x, y, width, height) with handles until the right button; returns BoxMoved
// and BoxResized flags.
int16_t editBox(int16_t* x, int16_t* y, int16_t* width, int16_t* height);

// A dragged box becomes the mark box; a cancelled drag leaves the mark as it was.
void markBox();
// Edits the mark box with handles; an unset mark is told first and set afterwards.
void editMarkBox();
