/*
 * Runs a modal colour dialog centred near the pointer. openDialog loads six sliders from the
 * palette entry of the drawing colour. interact then loops over clicks: left presses drag sliders,
 * and right clicks end the dialog or, for nearest colour, pick an entry. closeDialog restores the
 * screen beneath. While the dialog is open, the display entry of the drawing colour previews the
 * dialled colour, so every way out either rewrites that entry or applies the palette. The slider
 * array and the dialog corner are shared by these routines and hold meaning only between
 * openDialog and closeDialog.
 */
#include "edit/palette_editor.h"

#include "edit/colour_models.h"
#include "edit/palette_sliders.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/box_placement.h"
#include "interaction/mouse.h"
#include "interaction/saved_area.h"
#include "interaction/tracking.h"

#include <algorithm>
#include <iterator>

namespace {

// These bounds enclose the slider rectangles set in openDialog: labels from x 15, bars to x 180,
// rows from y 10 to y 250.
constexpr int16_t dialogWidth = 200, dialogHeight = 270;

// The RGB sliders come before the HSV ones; moveSlidersTo splits the two groups by i <=
// SliderBlue.
enum SliderIndex : int {
    SliderRed,
    SliderGreen,
    SliderBlue,
    SliderHue,
    SliderSaturation,
    SliderValue,
    sliderCount
};

enum class DialogUse { EditPalette, NearestColour };

// Only while a dialog is open.
int16_t dialogX = 0, dialogY = 0;
Slider sliders[sliderCount];

RgbColour rgbOfSliders() {
    return RgbColour{sliders[SliderRed].value, sliders[SliderGreen].value,
                     sliders[SliderBlue].value};
}
HsvColour hsvOfSliders() {
    return HsvColour{sliders[SliderHue].value, sliders[SliderSaturation].value,
                     sliders[SliderValue].value};
}
void setRgbSliders(RgbColour colour) {
    sliders[SliderRed].value = colour.red;
    sliders[SliderGreen].value = colour.green;
    sliders[SliderBlue].value = colour.blue;
}
void setHsvSliders(HsvColour colour) {
    sliders[SliderHue].value = colour.hue;
    sliders[SliderSaturation].value = colour.saturation;
    sliders[SliderValue].value = colour.value;
}

uint8_t drawIndex() {
    return uint8_t(drawingState.drawColour);
}
RgbColour paletteColour(uint8_t index) {
    const PaletteEntry& entry = currentPalette.entries[index];
    return RgbColour{entry.red, entry.green, entry.blue};
}
void showOnDisplay(RgbColour colour) {
    graphicsDriver->setPaletteEntry(drawIndex(), colour.red, colour.green, colour.blue);
}

void drawSliders(int first, int last) {
    for (int i = first; i <= last; ++i) {
        drawSlider(sliders[i], dialogX, dialogY);
    }
}

// The body shows the colour being edited, so it changes live with its display entry.
void drawBackground() {
    graphicsDriver->hidePointer();
    graphicsDriver->setColour(drawingState.drawColour);
    graphicsDriver->fillRect(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->setColour(interfaceColours.white);
    graphicsDriver->frameRect(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->showPointer();
}

void openDialog() {
    // The bar colours are the palette entries nearest a strong red, green and blue, reused for H,
    // S and V.
    const int16_t red = nearestColour(255, 50, 50);
    const int16_t green = nearestColour(50, 255, 50);
    const int16_t blue = nearestColour(50, 50, 255);
    const RgbColour rgb = paletteColour(drawIndex());
    const HsvColour hsv = rgbToHsv(rgb);
    sliders[SliderRed] = Slider{"R", 30, 10, 150, 30, rgb.red, red, 0, 255};
    sliders[SliderGreen] = Slider{"G", 30, 50, 150, 30, rgb.green, green, 0, 255};
    sliders[SliderBlue] = Slider{"B", 30, 90, 150, 30, rgb.blue, blue, 0, 255};
    sliders[SliderHue] = Slider{"H", 30, 140, 150, 30, hsv.hue, red, 0, 359};
    sliders[SliderSaturation] = Slider{"S", 30, 180, 150, 30, hsv.saturation, green, 0, 100};
    sliders[SliderValue] = Slider{"V", 30, 220, 150, 30, hsv.value, blue, 0, 100};

    // The dialog is centred on the pointer, then fitBoxOnScreen is given the corner to keep the
    // 200 x 270 box on the screen.
    dialogX = int16_t(mouseState.mouseX - dialogWidth / 2);
    dialogY = int16_t(mouseState.mouseY - dialogHeight / 2);
    fitBoxOnScreen(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->hidePointer();
    // The area is saved with the pointer hidden and before anything is drawn over it; closeDialog
    // restores the same rectangle.
    graphicsDriver->waitIdle();
    saveAreaUnder(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->showPointer();
    drawBackground();
    drawSliders(SliderRed, SliderValue);
}

void closeDialog() {
    applyDrawingState();
    graphicsDriver->hidePointer();
    restoreAreaUnder(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->showPointer();
}

bool insideDialog(int16_t x, int16_t y) {
    return x >= dialogX && x < dialogX + dialogWidth && y >= dialogY && y < dialogY + dialogHeight;
}

// Every slider under the pointer takes its value from it; the other model follows.
// True when a slider was hit.
bool moveSlidersTo(int16_t x, int16_t y) {
    bool rgbChanged = false, hsvChanged = false;
    for (int i = SliderRed; i <= SliderValue; ++i) {
        if (sliderHit(sliders[i], dialogX, dialogY, x, y)) {
            setSliderFromPointer(sliders[i], dialogX, dialogY, x);
            (i <= SliderBlue ? rgbChanged : hsvChanged) = true;
        }
    }
    // Only the model that was not touched is converted and redrawn, because the touched slider
    // already redrew itself in setSliderFromPointer.
    if (rgbChanged) {
        setHsvSliders(rgbToHsv(rgbOfSliders()));
        drawSliders(SliderHue, SliderValue);
    }
    if (hsvChanged) {
        setRgbSliders(hsvToRgb(hsvOfSliders()));
        drawSliders(SliderRed, SliderBlue);
    }
    if (rgbChanged || hsvChanged) {
        showOnDisplay(rgbOfSliders());
    }
    return rgbChanged || hsvChanged;
}

// A left press drags sliders until the button comes up or the pointer leaves them.
void dragSliders(int16_t x, int16_t y) {
    // testedX/Y is the last point given to the sliders and shownX/Y is where the pointer was last
    // drawn, so an unmoved mouse costs nothing.
    int16_t testedX = x, testedY = y;
    bool changed = moveSlidersTo(x, y);
    MouseReading reading = readMouse();
    int16_t shownX = x, shownY = y;
    for (;;) {
        if (reading.x != shownX || reading.y != shownY) {
            shownX = reading.x;
            shownY = reading.y;
            graphicsDriver->movePointer(shownX, shownY);
        }
        // The drag ends when the left button is released or once a test misses every slider. A
        // press outside all sliders therefore does nothing, and leaving a bar stops the drag
        // instead of pinning it to the end.
        if (!(reading.buttons & 1) || !changed) {
            return;
        }
        if (reading.x != testedX || reading.y != testedY) {
            testedX = reading.x;
            testedY = reading.y;
            changed = moveSlidersTo(testedX, testedY);
        }
        reading = readMouse();
    }
}

void waitRightButtonUp() {
    while (readMouse().buttons & 2) {
    }
}

// Gives the display entry back its palette colour, then makes the entry nearest to the
// sliders' colour the drawing colour and shows it.
void takeNearestEntry() {
    showOnDisplay(paletteColour(drawIndex()));
    const RgbColour dialled = rgbOfSliders();
    const int16_t nearest = nearestColour(dialled.red, dialled.green, dialled.blue);
    // With no entry nearer than the farthest possible distance the colour stays.
    if (nearest >= 0) {
        drawingState.drawColour = nearest;
    }
    // The index actually in use is read back, so the sliders snap to that entry's exact colour
    // rather than the dialled one.
    const RgbColour taken = paletteColour(drawIndex());
    setRgbSliders(taken);
    setHsvSliders(rgbToHsv(taken));
    drawBackground();
    drawSliders(SliderRed, SliderValue);
    showOnDisplay(taken);
}

// Runs the dialog until a right click ends it; true when it ended inside the dialog.
bool interact(DialogUse use) {
    for (;;) {
        int16_t x = 0, y = 0;
        // A result of 0 starts a slider drag at the click; any other result is treated as the
        // click that may end the dialog.
        if (followUntilClick(&x, &y) == 0) {
            dragSliders(x, y);
            continue;
        }
        const bool inside = insideDialog(x, y);
        // In nearest-colour use, a right click inside picks an entry and keeps the dialog open;
        // otherwise inside becomes the result, meaning accepted.
        if (use == DialogUse::NearestColour && inside) {
            waitRightButtonUp();
            takeNearestEntry();
            continue;
        }
        return inside;
    }
}

// The dialog of "edit palette"; true when accepted.
bool runEditPalette(PaletteEditRecord* record) {
    openDialog();
    const bool accepted = interact(DialogUse::EditPalette);
    waitRightButtonUp();
    const RgbColour chosen = rgbOfSliders();
    // When value is 0 the dialled colour is reported even on cancel, and pickTriangleColour relies
    // on this to read back its result.
    if (record->value == 0) {
        record->red = chosen.red;
        record->green = chosen.green;
        record->blue = chosen.blue;
    }
    // Accepting stores the colour and applies the palette. Cancelling sets the display entry back
    // to the unchanged palette colour, which undoes the live preview.
    if (accepted) {
        currentPalette.entries[drawIndex()] =
            PaletteEntry{uint8_t(chosen.red), uint8_t(chosen.green), uint8_t(chosen.blue)};
        applyPalette();
    } else {
        showOnDisplay(paletteColour(drawIndex()));
    }
    closeDialog();
    return accepted;
}

} // namespace

int16_t editPalette(PaletteEditRecord* record) {
    runEditPalette(record);
    return 1;
}

void pickNearestColour() {
    openDialog();
    interact(DialogUse::NearestColour);
    waitButtonsUp();
    // The preview is withdrawn: the display entry again shows the palette colour of whichever
    // index is now the drawing colour.
    showOnDisplay(paletteColour(drawIndex()));
    closeDialog();
}

void pickTriangleColour(int16_t& red, int16_t& green, int16_t& blue) {
    const uint8_t index = drawIndex();
    // The drawing colour's entry is borrowed so the sliders start at the triangle's colour. It is
    // restored, both in the palette and on the display, whatever the outcome.
    const PaletteEntry earlier = currentPalette.entries[index];
    currentPalette.entries[index] = PaletteEntry{uint8_t(red), uint8_t(green), uint8_t(blue)};
    graphicsDriver->setPaletteEntry(index, red, green, blue);
    PaletteEditRecord record{0, red, green, blue};
    const bool accepted = runEditPalette(&record);
    red = record.red;
    green = record.green;
    blue = record.blue;
    currentPalette.entries[index] = earlier;
    graphicsDriver->setPaletteEntry(index, earlier.red, earlier.green, earlier.blue);
    // Accepting applied the whole palette with the picked colour in it, which moved the
    // component tables and possibly the interface colours; take them back as well.
    if (accepted) {
        readBackPalette();
    }
}

void resetPaletteEditor() {
    dialogX = 0;
    dialogY = 0;
    // Each slider becomes zero-filled, with a null label and a maximum of 0, so openDialog must
    // run before any slider is drawn.
    std::fill(std::begin(sliders), std::end(sliders), Slider{});
}
