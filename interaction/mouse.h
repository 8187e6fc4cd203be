// The program's own pointer: the event routine installed in the mouse driver, the
// limits, and reading the buttons and the position.
//
// Map of interaction/ (what tools, menus and dialogs share to talk with the user):
//   mouse.cpp            the event routine, the limits, buttons and position
//   tracking.cpp         points, rubber bands, boxes, freehand strokes, image placement
//   pointer_bracket.cpp  work that may move the pointer puts it back
//   saved_area.cpp       the screen under an open box, put back when it closes
//   frame.cpp            the frame of menus, message boxes and dialogs
//   message_box.cpp      boxes of text that stay until a click
//   box_placement.cpp    where a box opens: inside the screen
#pragma once

#include <cstdint>

struct MouseState {
    int16_t buttons; // bit 0 left, bit 1 right
    int16_t mouseX;
    int16_t mouseY;
    int16_t limitX;
    int16_t limitY;
    int16_t lastCountX;
    int16_t lastCountY;
    int16_t busy;
    int16_t eventSeen;
};

struct MouseReading {
    int16_t buttons;
    int16_t x;
    int16_t y;
};

extern MouseState mouseState;

int16_t startMouse(int16_t width, int16_t height); // 0, or -1 without a driver
void reinitialiseMouseLimits(int16_t width, int16_t height);
void mouseOff();
void setMouseRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);
int16_t mouseButton(int16_t n); // 0 left, 3 all bits, other: right
void warpMouse(int16_t x, int16_t y);
MouseReading readMouse(); // an idle point
void waitButtonsUp();
