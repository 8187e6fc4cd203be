/*
 * Draws and edits the dialog's three text lines. Each line is a label followed by one of the file
 * list's texts, chosen by the control's id. editLine runs its own key loop inside the dialog's
 * click: it redraws the line after every key and blinks a cursor after the text. It ends on Return
 * or a mouse click, after which the file list is read again.
 */
#include "ui/line_editor.h"

#include "gfx/graphics_driver.h"
#include "interaction/mouse.h"
#include "machine/pc.h"
#include "ui/dialog_controls.h"
#include "ui/file_list.h"
#include "ui/file_list_view.h"

#include <cstdio>
#include <cstring>

namespace dialog {

namespace {

// A line too long for its box loses leading characters until the rest fits.
void drawLineText(const DialogControl& control, const char* text) {
    // Leaves one cell of margin on each side. A 154-wide box with 8-pixel cells has 138 pixels of
    // room, so a longer line shows only its tail, and the label is cut first.
    const int room = control.controlWidth - 2 * displayInfo->cellWidth;
    while (*text && graphicsDriver->textWidth(text) > room) {
        ++text;
    }
    graphicsDriver->setColour(dialogPlace.textColour);
    graphicsDriver->drawText(int16_t(screenX(control) + displayInfo->cellWidth),
                             int16_t(screenY(control) + (control.controlHeight - cellHeight()) / 2),
                             -1, text);
}

const char* label(int16_t id) {
    return id == ControlDrive ? "Drive:" : id == ControlDirectory ? "Dir:" : "File:";
}

char* value(int16_t id) {
    return id == ControlDrive       ? fileList.driveText
           : id == ControlDirectory ? fileList.directoryText
                                    : fileList.patternText;
}

// The most characters typing can bring each text to: 3 for the drive, 130 for the directory and 16
// for the pattern.
int valueLimit(int16_t id) {
    return id == ControlDrive ? 3 : id == ControlDirectory ? 130 : 16;
}

} // namespace

void drawTextLine(DialogControl& control) {
    fillField(control);
    drawRestLook(control);
    char text[160];
    // The label and value are joined into 160 bytes; snprintf cuts anything longer.
    std::snprintf(text, sizeof text, "%s%s", label(control.controlId), value(control.controlId));
    drawLineText(control, text);
}

int16_t editLine(DialogControl& control, int16_t, int16_t) {
    const int16_t id = control.controlId;
    char* text = value(id);
    const int limit = valueLimit(id);
    bool firstKey = true;
    for (bool editing = true; editing;) {
        redraw(id);
        char shown[160];
        std::snprintf(shown, sizeof shown, "%s%s", label(id), text);
        const int16_t cursorX =
            int16_t(screenX(control) + displayInfo->cellWidth + graphicsDriver->textWidth(shown));
        const int16_t cursorY =
            int16_t(screenY(control) + (control.controlHeight - cellHeight()) / 2);
        for (long round = 0;; ++round) {
            // Blinks on a 400-round cycle: the cursor is drawn at round 0 and erased in the field
            // colour at round 100, so it shows for a quarter of each cycle.
            if (round % 400 == 0 || round % 400 == 100) {
                graphicsDriver->hidePointer();
                graphicsDriver->setColour(round % 400 == 0 ? dialogPlace.textColour
                                                           : dialogPlace.fieldColour);
                // The cursor is left out when it would cross the box's right edge.
                if (cursorX + displayInfo->cellWidth < screenX(control) + control.controlWidth) {
                    graphicsDriver->drawText(cursorX, cursorY, 1, "_");
                }
                graphicsDriver->showPointer();
            }
            if (pc::keyWaiting()) {
                const int key = pc::readKey();
                const size_t length = std::strlen(text);
                if (key == '\r') {
                    editing = false;
                } else if (key == '\b') {
                    if (length > 0) {
                        text[length - 1] = '\0';
                    }
                } else if (key == 0) {
                    // A zero is followed by a second code, which is read and dropped.
                    pc::readKey(); // an extended key's scan code
                } else if (firstKey) {
                    text[0] = char(key);
                    text[1] = '\0';
                } else if (int(length) < limit) {
                    text[length] = char(key);
                    text[length + 1] = '\0';
                }
                firstKey = false;
                // Leaving the inner loop after any key redraws the line and moves the cursor.
                break;
            }
            // A press of either button ends editing once it is released.
            if (mouseButton(3) & 3) {
                waitButtonsUp();
                editing = false;
                break;
            }
            readMouse();
        }
    }
    redraw(id);
    // The list is read again to follow the edited drive, directory or pattern.
    rescanAndRedraw();
    return ActionGoOn;
}

} // namespace dialog
