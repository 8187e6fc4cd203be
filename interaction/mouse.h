// The program's own pointer: the event routine installed in the mouse driver, the
// limits, and reading the buttons and the position.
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
