/*
 * Keeps the settings of a magnifier that the display board runs, and passes them on as
 * (subfunction, a, b) calls through the magnifierRequest pointer. The settings start as a 256 by
 * 256 box at the origin, with zoom 16 and the view off. Each change updates magnifierSettings
 * first and then sends the requests it affects. Every sending function calls magnifierRequest
 * directly, so it must already be set, which magnifierAvailable checks.
 */
#include "edit/realtime_magnifier.h"

#include "edit/box_marking.h"
#include "gfx/graphics_driver.h"

MagnifierRequest magnifierRequest = nullptr;
MagnifierSettings magnifierSettings{0, Rect16{0, 0, 256, 256}, 16};

namespace {

enum : int16_t {
    MagnifierDisplay = 0, // a: 0 off, otherwise on
    MagnifierPosition = 1,
    MagnifierZoom = 2,
    MagnifierViewSize = 3,
    MagnifierViewCentre = 5,
};

// The view's size and centre in source pixels; divisions truncate toward zero.
void sendViewSize(int16_t zoom) {
    const Rect16& box = magnifierSettings.magnifierBox;
    // For example, a box 256 wide at zoom 16 gives 16 columns with centre 8, and a box 250 wide
    // gives 15 columns with centre 7.
    const int16_t columns = int16_t(box.width / zoom), rows = int16_t(box.height / zoom);
    magnifierRequest(MagnifierViewSize, columns, rows);
    magnifierRequest(MagnifierViewCentre, int16_t(columns / 2), int16_t(rows / 2));
}

} // namespace

void resetMagnifierSettings() {
    // The same start values as the initializer above.
    magnifierSettings = MagnifierSettings{0, Rect16{0, 0, 256, 256}, 16};
}

void resetRealtimeMagnifier() {
    resetMagnifierSettings();
    magnifierRequest = nullptr;
}

bool magnifierAvailable() {
    return getDeviceKind() == DeviceTiga && magnifierRequest != nullptr;
}

void sendMagnifierSettings() {
    const int16_t zoom = magnifierSettings.magnifierZoom;
    const Rect16& box = magnifierSettings.magnifierBox;
    magnifierRequest(MagnifierZoom, zoom, zoom);
    // The position is sent before the view size, matching the order set out for
    // sendMagnifierSettings.
    magnifierRequest(MagnifierPosition, box.x, box.y);
    sendViewSize(zoom);
    magnifierRequest(MagnifierDisplay, magnifierSettings.magnifierOn, 0);
}

void setMagnifierZoom(int16_t zoom) {
    magnifierSettings.magnifierZoom = zoom;
    magnifierRequest(MagnifierZoom, zoom, zoom);
    sendViewSize(zoom);
}

void switchMagnifier(int16_t on) {
    magnifierSettings.magnifierOn = on;
    sendMagnifierSettings();
}

void resizeMagnifierBox() {
    magnifierRequest(MagnifierDisplay, 0, 0);
    Rect16& box = magnifierSettings.magnifierBox;
    editBox(&box.x, &box.y, &box.width, &box.height);
    sendMagnifierSettings();
}

void resetMagnifierBox() {
    magnifierSettings.magnifierBox = Rect16{0, 0, 256, 256};
    magnifierSettings.magnifierZoom = 16;
    magnifierRequest(MagnifierDisplay, 0, 0);
    sendMagnifierSettings();
}
