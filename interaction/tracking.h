// The interactive picking primitives built on the pointer: a point, rubber bands, boxes,
// freehand strokes, dragged outlines and the placement of a loaded image.
#pragma once

#include <cstdint>

// Rubber-band drawing routine of track object; freehand draws point by point.
using TrackDrawRoutine = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
using PointDrawRoutine = void (*)(int16_t x, int16_t y);

// As many points as a 16-bit count can number.
constexpr int16_t largestPointBuffer = INT16_MAX;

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
// Placement by the pointer, and no dragged box or frame left from a cut-off drag.
void resetTracking();
