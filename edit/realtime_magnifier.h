// The real-time magnifier that a TIGA board runs by itself with its fatbits module: its
// settings, the step that hands them to the board, and what the three edit-menu items
// ask of it.
#pragma once

#include "gfx/drawing_state.h"

#include <cstdint>

// The magnifier module's request fbitSet(subfunction, a, b). The TIGA back-end provides
// it once it has loaded the module; it stays empty on every other display.
using MagnifierRequest = void (*)(int16_t subfunction, int16_t a, int16_t b);
extern MagnifierRequest magnifierRequest;

struct MagnifierSettings {
    int16_t magnifierOn;
    Rect16 magnifierBox; // the magnified view's rectangle on the screen
    int16_t magnifierZoom;
};

extern MagnifierSettings magnifierSettings;

void resetMagnifierSettings();
// The settings, and no module to send them to until a TIGA board provides one again.
void resetRealtimeMagnifier();
// True on a TIGA display whose magnifier module answers requests.
bool magnifierAvailable();
// Zoom, box, view size and centre, then on or off, in the order the module expects.
void sendMagnifierSettings();
// The new enlargement of "set fatbit size", with the view size and centre it gives.
void setMagnifierZoom(int16_t zoom);

// The view on or off, with every setting sent again.
void switchMagnifier(int16_t on);
// The view goes off while the user edits its box with handles, then comes back.
void resizeMagnifierBox();
// The start box and zoom, the view off first and then as the switch says.
void resetMagnifierBox();
