// The frame that menus, message boxes and dialogs share, and the coloured line their
// bevels are drawn with.
#pragma once

#include <cstdint>

// Bevelled frames and controls; the options clear it.
extern int16_t threeDLook;

enum class FrameBody { Menu, MessageBox };

// Bevelled when threeDLook is set, flat with a shadow otherwise. Leaves the colour of
// its last lines in force (the interface black bevelled, its white flat).
void drawFrame(int16_t x, int16_t y, int16_t width, int16_t height, FrameBody body);

// Sets the colour, which stays in force, and draws the line.
void colouredLine(int16_t colour, int x0, int y0, int x1, int y1);
