// What the mark menu keeps of the areas it pushes on the area stack: the size of every
// pushed box, and the spans of the last pushed polygon, so that a pop can put them back
// at another place.
#pragma once

#include "gfx/drawing_state.h"

#include <cstdint>

constexpr int boxStackCapacity = 32;

struct BoxStack {
    Rect16 entries[boxStackCapacity];
    int16_t count;
};

constexpr int segmentStoreCapacity = 1024;

// One span of a row, relative to the marked polygon's corner; the row is kept twice.
struct Segment {
    int16_t xa, ya, xb, yb;
};

struct SegmentStore {
    Segment entries[segmentStoreCapacity];
    int16_t count;
};

extern BoxStack boxStack;
extern SegmentStore segmentStore;

// Nothing pushed: the areas an earlier run pushed went with its area stack.
void resetAreaStacks();
// "push box": the marked box's pixels go on the area stack, when it can take them.
void pushMarkedBox();
// "pop box": the newest pushed box follows the pointer and lands where it is clicked.
void popPushedBox();
// "push poly": the marked polygon's spans go on the area stack, all of them or none.
void pushMarkedPolygon();
// "pop poly": the pushed polygon follows the pointer and lands where it is clicked.
void popPushedPolygon();
