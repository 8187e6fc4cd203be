// The controls of the file dialog: the record each control is, where the dialog stands
// and its colours, and the look the controls share (bevels, fields, arrows, buttons).
#pragma once

#include <cstdint>

namespace dialog {

enum : int16_t {
    ControlDrive = 1,
    ControlDirectory = 2,
    ControlPattern = 3,
    ControlList = 4,
    ControlScrollBar = 5,
    ControlOk = 6,
    ControlCancel = 7,
    ControlUpArrow = 9,
    ControlDownArrow = 10,
};

// What a click asks of the dialog's loop.
enum : int16_t { ActionGoOn = 0, ActionAccept = 1, ActionCancel = 2, ActionStopRepeating = 3 };

struct DialogControl;
using ControlDraw = void (*)(DialogControl& control);
using ControlClick = int16_t (*)(DialogControl& control, int16_t x, int16_t y);

struct DialogControl {
    int16_t controlId;
    int16_t actOnRelease;
    int16_t pressStyle; // 1 sunken bevel when pressed, 2 redrawn pressed, 0 no look
    int16_t sunkenAtRest;
    int16_t pressed;
    int16_t controlX, controlY, controlWidth, controlHeight; // from the dialog's corner
    ControlDraw draw;
    ControlClick click;
};

struct DialogPlace {
    int16_t x, y, width, height;
    int16_t textColour, fieldColour;
};

extern DialogPlace dialogPlace;

// The dialog's control of that id; defined beside the dialog's table of controls.
DialogControl* findControl(int16_t id);

int16_t screenX(const DialogControl& control);
int16_t screenY(const DialogControl& control);
int16_t cellHeight();
int16_t rowHeight(); // of the list

// Light from the top left when raised, from the bottom right when sunken.
void bevel(int x, int y, int width, int height, bool sunken);
void fillField(const DialogControl& control);
void drawRestLook(DialogControl& control);
void drawArrow(DialogControl& control);
void drawButton(DialogControl& control);
// Shows a control pressed or released, in the look of its pressStyle.
void setPressed(DialogControl* control, bool pressed);
// Draws one control anew, the pointer hidden meanwhile.
void redraw(int16_t id);

} // namespace dialog
