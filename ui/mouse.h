// The program's own pointer: the event routine installed in the mouse driver, the
// limits, and the interactive picking primitives built on them.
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

// Rubber-band drawing routine of track object; freehand draws point by point.
using TrackDrawRoutine = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
using PointDrawRoutine = void (*)(int16_t x, int16_t y);

// As many points as a 16-bit count can number.
constexpr int16_t largestPointBuffer = INT16_MAX;

int16_t startMouse(int16_t width, int16_t height); // 0, or -1 without a driver
void reinitialiseMouseLimits(int16_t width, int16_t height);
void mouseOff();
void setMouseRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);
int16_t mouseButton(int16_t n); // 0 left, 3 all bits, other: right
void warpMouse(int16_t x, int16_t y);
MouseReading readMouse(); // an idle point
void waitButtonsUp();

void beginPointerBracket();
void endPointerBracket();

int16_t getPoint(int16_t* x, int16_t* y);
int16_t trackObject(int16_t x0, int16_t y0, int16_t* x, int16_t* y, TrackDrawRoutine draw);
int16_t getBox(int16_t* x, int16_t* y, int16_t* width, int16_t* height, bool startGiven);
int16_t followUntilClick(int16_t* x, int16_t* y);
// `capacity`: the points the buffer holds, the closing copy of the start included.
int16_t freehand(int16_t x, int16_t y, PointDrawRoutine draw, int16_t* points, int16_t* count,
                 int16_t capacity = largestPointBuffer);
int16_t dragBox(int16_t width, int16_t height, int16_t* x, int16_t* y);
// Set while a tool places what it moves or copies: placeImage leaves the image origin
// alone, and dragBox starts at the pointer instead of the screen's middle.
extern int16_t placementByTool;
int16_t placeImage(int16_t width, int16_t height);
