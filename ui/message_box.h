// Framed blocks of text lines that stay until a mouse button is clicked, and the
// frame that menus and boxes share.
#pragma once

#include <cstdint>

// Bevelled frames and controls; the options clear it.
extern int16_t threeDLook;

enum class FrameBody { Menu, MessageBox };

// Bevelled when threeDLook is set, flat with a shadow otherwise. Leaves the colour of
// its last lines in force (the interface black bevelled, its white flat).
void drawFrame(int16_t x, int16_t y, int16_t width, int16_t height, FrameBody body);

// lines: text references ending with nullptr. Returns 1.
int16_t messageBox(const char* const* lines);
