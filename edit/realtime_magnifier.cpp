#include "edit/realtime_magnifier.h"

#include "edit/box_marking.h"
#include "gfx/graphics_driver.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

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
    const int16_t columns = int16_t(box.width / zoom), rows = int16_t(box.height / zoom);
    magnifierRequest(MagnifierViewSize, columns, rows);
    magnifierRequest(MagnifierViewCentre, int16_t(columns / 2), int16_t(rows / 2));
}

int16_t tigaOnly() {
    static const char* const lines[] = {"Realtime Fatbits are Tiga ONLY!", nullptr};
    return messageBox(lines);
}

} // namespace

void resetMagnifierSettings() {
    magnifierSettings = MagnifierSettings{0, Rect16{0, 0, 256, 256}, 16};
}

bool magnifierAvailable() {
    return getDeviceKind() == DeviceTiga && magnifierRequest != nullptr;
}

void sendMagnifierSettings() {
    const int16_t zoom = magnifierSettings.magnifierZoom;
    const Rect16& box = magnifierSettings.magnifierBox;
    magnifierRequest(MagnifierZoom, zoom, zoom);
    magnifierRequest(MagnifierPosition, box.x, box.y);
    sendViewSize(zoom);
    magnifierRequest(MagnifierDisplay, magnifierSettings.magnifierOn, 0);
}

void setMagnifierZoom(int16_t zoom) {
    magnifierSettings.magnifierZoom = zoom;
    magnifierRequest(MagnifierZoom, zoom, zoom);
    sendViewSize(zoom);
}

int16_t realTimeFatbitsItem(MenuItem* item) {
    if (!magnifierAvailable()) {
        // A switch runs while the button that chose it is still down; the box must wait
        // for a click of its own.
        waitButtonsUp();
        return tigaOnly();
    }
    item->checked = item->checked ? 0 : 1;
    magnifierSettings.magnifierOn = item->checked;
    sendMagnifierSettings();
    return 1;
}

int16_t resizeRealTimeFatbitsItem(MenuItem*) {
    if (!magnifierAvailable()) {
        return tigaOnly();
    }
    magnifierRequest(MagnifierDisplay, 0, 0);
    Rect16& box = magnifierSettings.magnifierBox;
    editBox(&box.x, &box.y, &box.width, &box.height);
    sendMagnifierSettings();
    return 1;
}

int16_t resetRealTimeFatbitsItem(MenuItem*) {
    if (!magnifierAvailable()) {
        return tigaOnly();
    }
    magnifierSettings.magnifierBox = Rect16{0, 0, 256, 256};
    magnifierSettings.magnifierZoom = 16;
    magnifierRequest(MagnifierDisplay, 0, 0);
    sendMagnifierSettings();
    return 1;
}
