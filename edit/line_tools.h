// Tools that draw lines: connected lines, connected lines closed back to the start,
// and freehand strokes. Each takes the click that starts it and returns 1.
#pragma once

#include <cstdint>

int16_t lineTool(int16_t x, int16_t y);
int16_t closedLineTool(int16_t x, int16_t y);
int16_t sketchTool(int16_t x, int16_t y);

// The rubber band of a line from the anchor, for track object.
void lineBand(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
