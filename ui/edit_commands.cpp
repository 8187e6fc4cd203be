/*
 * Menu handlers that pass an item's value on to the fatbits, palette and magnifier code and keep
 * the check marks of switches. Most return 1. The palette item returns editPalette's answer
 * instead, and the magnifier items on a display without the magnifier return the message box's
 * answer.
 */
#include "ui/edit_commands.h"

#include "edit/antialias_filter.h"
#include "edit/fatbits_editor.h"
#include "edit/fatbits_settings.h"
#include "edit/palette_editor.h"
#include "edit/realtime_magnifier.h"
#include "interaction/message_box.h"
#include "interaction/mouse.h"
#include "ui/menu.h"

namespace {

int16_t tigaOnly() {
    // The box takes its lines as an array ended by nullptr.
    static const char* const lines[] = {"Realtime Fatbits are Tiga ONLY!", nullptr};
    return messageBox(lines);
}

} // namespace

int16_t editFatbitsItem(MenuItem*) {
    runFatbitsEditor();
    return 1;
}

int16_t editPaletteItem(MenuItem* item) {
    // The record carries the item's value, with its other three fields zero.
    PaletteEditRecord record{item->value, 0, 0, 0};
    return editPalette(&record);
}

int16_t setFatbitSizeItem(MenuItem* item) {
    // Only this item is marked; nothing here clears the mark of another size.
    item->checked = 1;
    setFatbitSize(item->value);
    return 1;
}

int16_t toggleFatbitsGrid(MenuItem* item) {
    flipSwitch(item, fatbitsSettings.gridOn);
    return 1;
}

int16_t toggleAntialiasFilter(MenuItem* item) {
    flipSwitch(item, fatbitsSettings.antialiasOn);
    chooseFatbitsBrush();
    return 1;
}

int16_t realTimeFatbitsItem(MenuItem* item) {
    if (!magnifierAvailable()) {
        // A switch runs while the button that chose it is still down; the box must wait
        // for a click of its own.
        waitButtonsUp();
        return tigaOnly();
    }
    // The check mark is flipped first, and its new state is what switchMagnifier receives.
    item->checked = item->checked ? 0 : 1;
    switchMagnifier(item->checked);
    return 1;
}

// Unlike realTimeFatbitsItem, these two show the box without first waiting for the buttons to come
// up.
int16_t resizeRealTimeFatbitsItem(MenuItem*) {
    if (!magnifierAvailable()) {
        return tigaOnly();
    }
    resizeMagnifierBox();
    return 1;
}

int16_t resetRealTimeFatbitsItem(MenuItem*) {
    if (!magnifierAvailable()) {
        return tigaOnly();
    }
    resetMagnifierBox();
    return 1;
}
