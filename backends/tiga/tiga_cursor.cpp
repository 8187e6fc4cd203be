// The board's hardware cursor. While it is hidden for drawing, the real-time
// magnifier's display is off too: the board would otherwise magnify a half-drawn
// screen. Its routines fill the pointer slots of the driver table.
#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

enum : int16_t { subfunctionDisplay = 0 };

void cursorShown(bool shown) {
    plainRequest(codeCursorShown, {word(shown ? 1 : 0)});
}

void cursorAttributes(int16_t colour) {
    // The colour; the other values are the ones the board's cursor always takes.
    plainRequest(codeCursorAttributes,
                 {longWord(boardColour(colour)), longWord(255), word(8), word(1)});
}

void movePointer(int16_t x, int16_t y) {
    callEntry(entryMoveCursor, {pc::farWord(uint16_t(x)), pc::farWord(uint16_t(y))});
}

void pointerOn(int16_t x, int16_t y) {
    if (!tigaState.cursorSetUp) {
        tigaState.cursorSetUp = true;
        callEntry(entryCursorSetUp, {pc::farWord(0), pc::farWord(0)});
        cursorAttributes(255);
    }
    cursorShown(true);
    movePointer(x, y);
    tigaState.cursorHideCount = 0;
}

void hidePointer() {
    if (tigaState.cursorHideCount == 0) {
        if (tigaState.magnifierValue != 0) {
            moduleRequest(subfunctionDisplay, 0, 0);
            callEntry(entryWaitForBoard, {});
        }
        cursorShown(false);
    }
    ++tigaState.cursorHideCount;
}

void showPointer() {
    if (--tigaState.cursorHideCount == 0) {
        cursorShown(true);
        if (tigaState.magnifierValue != 0) {
            moduleRequest(subfunctionDisplay, tigaState.magnifierValue, 0);
        }
    }
}

void pointerOff() {
    tigaState.cursorSetUp = false;
    cursorShown(false);
}

void setPointerColour(int16_t colour) {
    cursorAttributes(colour);
}

} // namespace

void fillCursorSlots(GraphicsDriver& table) {
    fillPointerSlots(table, pointerOn, movePointer, hidePointer, showPointer, pointerOff,
                     setPointerColour);
}

} // namespace tiga
