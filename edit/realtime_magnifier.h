// The real-time magnifier that a TIGA board runs by itself with its fatbits module: its
// settings, the step that hands them to the board, and the three edit-menu items. On
// every other display the items only answer that the magnifier needs TIGA.
#pragma once

#include "gfx/drawing_state.h"

#include <cstdint>

struct MenuItem;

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
// True on a TIGA display whose magnifier module answers requests.
bool magnifierAvailable();
// Zoom, box, view size and centre, then on or off, in the order the module expects.
void sendMagnifierSettings();
// The new enlargement of "set fatbit size", with the view size and centre it gives.
void setMagnifierZoom(int16_t zoom);

int16_t realTimeFatbitsItem(MenuItem* item);
int16_t resizeRealTimeFatbitsItem(MenuItem* item);
int16_t resetRealTimeFatbitsItem(MenuItem* item);
