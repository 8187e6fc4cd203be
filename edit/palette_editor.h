// The palette editor: six sliders that edit one colour as red, green, blue and as hue,
// saturation, value, shown live in the display's entry of the drawing colour. It serves
// "edit palette", "nearest color" and the shaded triangles' colour choice.
#pragma once

#include <cstdint>

// value 0 asks for the sliders' final colour in red, green, blue, accepted or not.
struct PaletteEditRecord {
    int16_t value;
    int16_t red, green, blue;
};

// Changes the palette entry of the drawing colour when accepted with a right click
// inside the dialog; a right click outside leaves palette and display as they were.
// Returns 1.
int16_t editPalette(PaletteEditRecord* record);
// Lets the user dial a colour; a right click inside makes the nearest palette entry the
// drawing colour, outside ends. The palette is never changed.
void pickNearestColour();

// Starts the sliders at the given colour and hands back the one chosen; the palette
// and the display are as they were afterwards.
void pickTriangleColour(int16_t& red, int16_t& green, int16_t& blue);
// No dialog open and no sliders set.
void resetPaletteEditor();
