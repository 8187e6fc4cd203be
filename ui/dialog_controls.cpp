/*
 * Draws the file dialog's controls from their records. A control's position is kept from the
 * dialog's corner in dialogPlace, so screenX and screenY add that corner before anything is drawn.
 * bevel gives the raised or sunken edge, or a plain white frame when threeDLook is off, and
 * fillField, drawArrow and drawButton build on it. setPressed and redraw hide the pointer while
 * they draw, and redraw goes through the control's own draw callback, found by id through
 * findControl.
 */
#include "ui/dialog_controls.h"
#include "gfx/palette.h"

#include "gfx/graphics_driver.h"
#include "interaction/frame.h"

namespace dialog {

DialogPlace dialogPlace{};

int16_t screenX(const DialogControl& control) {
    return int16_t(dialogPlace.x + control.controlX);
}
int16_t screenY(const DialogControl& control) {
    return int16_t(dialogPlace.y + control.controlY);
}
// A list row is this cell height plus two pixels.
int16_t cellHeight() {
    return displayInfo->cellHeight;
}
int16_t rowHeight() {
    return int16_t(cellHeight() + 2);
}

void bevel(int x, int y, int width, int height, bool sunken) {
    // Without the 3D look, sunken is ignored and all four edges are white.
    if (!threeDLook) {
        colouredLine(interfaceColours.white, x, y, x + width - 1, y);
        colouredLine(interfaceColours.white, x + width - 1, y, x + width - 1, y + height - 1);
        colouredLine(interfaceColours.white, x + width - 1, y + height - 1, x, y + height - 1);
        colouredLine(interfaceColours.white, x, y + height - 1, x, y);
        return;
    }
    const int16_t light = sunken ? interfaceColours.black : interfaceColours.white;
    const int16_t dark = sunken ? interfaceColours.white : interfaceColours.black;
    // The light edges stop one pixel short, so the dark bottom and right edges own the bottom-left
    // and top-right corners.
    colouredLine(light, x, y, x + width - 2, y);
    colouredLine(light, x, y, x, y + height - 2);
    colouredLine(dark, x, y + height - 1, x + width - 1, y + height - 1);
    colouredLine(dark, x + width - 1, y, x + width - 1, y + height - 1);
}

void fillField(const DialogControl& control) {
    graphicsDriver->setColour(dialogPlace.fieldColour);
    // The fill is inset one pixel on each side, so the bevel drawn around it stays visible.
    graphicsDriver->fillRect(int16_t(screenX(control) + 1), int16_t(screenY(control) + 1),
                             int16_t(control.controlWidth - 2), int16_t(control.controlHeight - 2));
}

void drawRestLook(DialogControl& control) {
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.sunkenAtRest != 0);
}

void drawArrow(DialogControl& control) {
    fillField(control);
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.pressed != 0);
    // Tip 8 pixels in from one end, head 16 wide ending 8 pixels past the tip, shaft 6 wide to the
    // base. For a control 40 high at y 0: top 8, bottom 31; an up arrow has its tip at 8, shoulder
    // at 16, base at 31.
    const int cx = screenX(control) + control.controlWidth / 2;
    const int top = screenY(control) + 8, bottom = screenY(control) + control.controlHeight - 9;
    const bool up = control.controlId == ControlUpArrow;
    const int tip = up ? top : bottom, base = up ? bottom : top;
    const int shoulder = up ? top + 8 : bottom - 8;
    colouredLine(dialogPlace.textColour, cx, tip, cx - 8, shoulder);
    colouredLine(dialogPlace.textColour, cx, tip, cx + 8, shoulder);
    colouredLine(dialogPlace.textColour, cx - 8, shoulder, cx - 3, shoulder);
    colouredLine(dialogPlace.textColour, cx + 8, shoulder, cx + 3, shoulder);
    colouredLine(dialogPlace.textColour, cx - 3, shoulder, cx - 3, base);
    colouredLine(dialogPlace.textColour, cx + 3, shoulder, cx + 3, base);
    colouredLine(dialogPlace.textColour, cx - 3, base, cx + 3, base);
}

void drawButton(DialogControl& control) {
    fillField(control);
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.pressed != 0);
    // Every button whose id is not ControlOk is labelled "Cancel".
    const char* text = control.controlId == ControlOk ? "OK" : "Cancel";
    graphicsDriver->setColour(dialogPlace.textColour);
    // Centred across by half the text width, and down by half of what the control's height leaves
    // over one cell height.
    graphicsDriver->drawText(
        int16_t(screenX(control) + control.controlWidth / 2 - graphicsDriver->textWidth(text) / 2),
        int16_t(screenY(control) + (control.controlHeight - cellHeight()) / 2), -1, text);
}

void setPressed(DialogControl* control, bool pressed) {
    // Nothing is drawn for a null control, the flat look, pressStyle 0, or a state that already
    // matches. So repeated calls with the same state cost nothing.
    if (control == nullptr || !threeDLook || control->pressStyle == 0 ||
        (control->pressed != 0) == pressed) {
        return;
    }
    control->pressed = pressed ? 1 : 0;
    graphicsDriver->hidePointer();
    // Style 2 draws the whole control anew, and drawArrow and drawButton read pressed for their
    // bevel. Other styles only redraw the bevel, which stays sunken while sunkenAtRest is set.
    if (control->pressStyle == 2) {
        control->draw(*control);
    } else {
        bevel(screenX(*control), screenY(*control), control->controlWidth, control->controlHeight,
              pressed || control->sunkenAtRest);
    }
    graphicsDriver->showPointer();
}

void redraw(int16_t id) {
    DialogControl* control = findControl(id);
    graphicsDriver->hidePointer();
    control->draw(*control);
    graphicsDriver->showPointer();
}

} // namespace dialog
