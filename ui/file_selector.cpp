/*
 * Runs the modal file dialog of load and save. A fixed table of controls, each with its own draw
 * and click function, is laid out from the font. The dialog is then drawn over a saved screen area
 * centred on the pointer, and a loop finds the control under each click and calls it. Some
 * controls act after the button is released, and only their results can end the loop; the others
 * repeat while the button is held. chooseFile wraps the loop, swaps the save pattern in and out of
 * the pattern line, and turns the selected entry or the typed text into a path.
 */
#include "ui/file_selector.h"
#include "interaction/frame.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/box_placement.h"
#include "interaction/mouse.h"
#include "interaction/saved_area.h"
#include "interaction/tracking.h"
#include "machine/pc.h"
#include "ui/dialog_controls.h"
#include "ui/file_list.h"
#include "ui/file_list_view.h"
#include "ui/line_editor.h"

#include <array>
#include <cstring>

namespace dialog {

namespace {

// OK accepts only when the list has a selected entry; with none selected it closes the dialog as a
// cancel.
int16_t clickOk(DialogControl&, int16_t, int16_t) {
    return selectedEntry() != nullptr ? ActionAccept : ActionCancel;
}

int16_t clickCancel(DialogControl&, int16_t, int16_t) {
    return ActionCancel;
}

// The table that resetFileSelector copies back. Positions and sizes stay zero until
// layoutFileSelector places each control, and the record with id 0 ends every walk over the table.
constexpr std::array controlsAtStart = std::to_array<DialogControl>({
    {ControlDrive, 1, 0, 1, 0, 0, 0, 0, 0, drawTextLine, editLine},
    {ControlDirectory, 1, 0, 1, 0, 0, 0, 0, 0, drawTextLine, editLine},
    {ControlPattern, 1, 0, 1, 0, 0, 0, 0, 0, drawTextLine, editLine},
    {ControlList, 1, 0, 1, 0, 0, 0, 0, 0, drawList, clickList},
    {ControlUpArrow, 0, 2, 0, 0, 0, 0, 0, 0, drawArrow, clickUp},
    {ControlScrollBar, 0, 0, 1, 0, 0, 0, 0, 0, drawScrollBar, clickBar},
    {ControlDownArrow, 0, 2, 0, 0, 0, 0, 0, 0, drawArrow, clickDown},
    {ControlOk, 1, 2, 0, 0, 0, 0, 0, 0, drawButton, clickOk},
    {ControlCancel, 1, 2, 0, 0, 0, 0, 0, 0, drawButton, clickCancel},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
});
// Laid out for the font and pressed as the user holds a button.
std::array<DialogControl, controlsAtStart.size()> controls = controlsAtStart;

} // namespace

// Searches the table by id. An id that is not in the table yields the first record rather than
// null, so callers write through the result without a check.
DialogControl* findControl(int16_t id) {
    for (DialogControl* control = controls.data(); control->controlId != 0; ++control) {
        if (control->controlId == id) {
            return control;
        }
    }
    return controls.data();
}

} // namespace dialog

using namespace dialog;

namespace {

// Hit test in screen coordinates against each control's laid-out box, where the first match wins.
// Returns null when the point lies on the frame or between controls.
DialogControl* controlAt(int16_t x, int16_t y) {
    for (DialogControl* control = controls.data(); control->controlId != 0; ++control) {
        if (x >= screenX(*control) && x < screenX(*control) + control->controlWidth &&
            y >= screenY(*control) && y < screenY(*control) + control->controlHeight) {
            return control;
        }
    }
    return nullptr;
}

// Clearing pressed before each draw makes every control appear in its rest look when the dialog
// opens.
void drawDialog() {
    if (threeDLook) {
        // The frame in its pressed form: the light falls from the bottom right.
        graphicsDriver->setColour(interfaceColours.grey);
        graphicsDriver->fillRect(dialogPlace.x, dialogPlace.y, dialogPlace.width,
                                 dialogPlace.height);
        bevel(dialogPlace.x, dialogPlace.y, dialogPlace.width, dialogPlace.height, true);
        bevel(dialogPlace.x + 1, dialogPlace.y + 1, dialogPlace.width - 2, dialogPlace.height - 2,
              true);
    } else {
        graphicsDriver->setColour(dialogPlace.fieldColour);
        graphicsDriver->fillRect(dialogPlace.x, dialogPlace.y, dialogPlace.width,
                                 dialogPlace.height);
        graphicsDriver->setColour(interfaceColours.white);
        graphicsDriver->frameRect(dialogPlace.x, dialogPlace.y, dialogPlace.width,
                                  dialogPlace.height);
    }
    for (DialogControl* control = controls.data(); control->controlId != 0; ++control) {
        control->pressed = 0;
        control->draw(*control);
    }
}

// The delay between repeats of a held control. With 30000 steps, pc::idle runs at counts 0, 1024,
// ..., 29696, which is thirty times.
void countWait(long steps) {
    for (long count = 0; count < steps; ++count) {
        if ((count & 1023) == 0) {
            pc::idle();
        }
    }
}

// 1 when a file was chosen, 0 when cancelled.
int16_t runDialog() {
    // The flat look uses light text on black and the 3-D look uses black on grey; every control
    // draws with these two colours.
    dialogPlace.textColour = threeDLook ? interfaceColours.black : interfaceColours.white;
    dialogPlace.fieldColour = threeDLook ? interfaceColours.grey : interfaceColours.black;
    // Centres the dialog on the pointer, then fitBoxOnScreen pushes it fully onto the screen. For
    // example, a 174-wide dialog with the pointer at x 50 starts at -37 before it is moved.
    dialogPlace.x = int16_t(mouseState.mouseX - dialogPlace.width / 2);
    dialogPlace.y = int16_t(mouseState.mouseY - dialogPlace.height / 2);
    fitBoxOnScreen(dialogPlace.x, dialogPlace.y, dialogPlace.width, dialogPlace.height);
    // The folder is scanned only when flagged, so reopening the dialog keeps the last list and
    // selection.
    if (fileList.rescanNeeded) {
        rescanFileList();
    }

    graphicsDriver->hidePointer();
    setInterfaceDrawingState();
    // The covered screen is saved before drawing and put back on exit, so the dialog leaves no
    // trace behind.
    saveAreaUnder(dialogPlace.x, dialogPlace.y, dialogPlace.width, dialogPlace.height);
    drawDialog();
    graphicsDriver->showPointer();

    int16_t result = ActionGoOn;
    DialogControl* last = nullptr;
    bool repeatingStopped = false;
    int16_t stoppedX = -1, stoppedY = -1;
    for (bool first = true;; first = false) {
        // Between rounds, a released button lifts the look of the control that was pressed last.
        if (!first && (mouseButton(3) & 3) == 0) {
            setPressed(last, false);
        }
        int16_t x = 0, y = 0;
        followUntilClick(&x, &y);
        DialogControl* control = controlAt(x, y);
        // Sliding onto another control while holding the button releases the look of the control
        // that was left.
        if (control != last) {
            setPressed(last, false);
            last = control;
        }
        if (control == nullptr) {
            waitButtonsUp();
            continue;
        }
        const int16_t relativeX = int16_t(x - screenX(*control));
        const int16_t relativeY = int16_t(y - screenY(*control));
        result = ActionGoOn;
        // These controls run only after the button comes up. They are the only ones whose result
        // can end the dialog, by returning something other than ActionGoOn.
        if (control->actOnRelease) {
            setPressed(control, true);
            waitButtonsUp();
            result = control->click(*control, relativeX, relativeY);
            setPressed(control, false);
        } else {
            // A repeating control that asked to stop is not called again while the click stays on
            // the same pixel. A click on any other point resumes repeating.
            if (repeatingStopped && x == stoppedX && y == stoppedY) {
                continue;
            }
            repeatingStopped = false;
            setPressed(control, true);
            result = control->click(*control, relativeX, relativeY);
            if (result == ActionStopRepeating) {
                repeatingStopped = true;
                stoppedX = x;
                stoppedY = y;
            } else {
                countWait(30000);
            }
            // A repeating control's result is discarded, so it never ends the dialog.
            result = ActionGoOn;
        }
        if (result != ActionGoOn) {
            break;
        }
    }
    waitButtonsUp();
    graphicsDriver->hidePointer();
    restoreAreaUnder(dialogPlace.x, dialogPlace.y, dialogPlace.width, dialogPlace.height);
    graphicsDriver->showPointer();
    // Only ActionAccept counts as a choice; a cancel or any other ending result gives 0.
    return result == ActionAccept ? 1 : 0;
}

} // namespace

void resetFileSelector() {
    // Restores the ids, the draw and click functions and zero geometry, so layoutFileSelector must
    // run again before the dialog opens.
    controls = controlsAtStart;
    dialogPlace = DialogPlace{};
}

// Derives every position from the font. Here a is the list width (fourteen X's, at least fourteen
// cells) and e is a line height of one and a half cells. With 8-by-16 cells and a text width of
// 112: e is 24, lineWidth 154, and the list is 112 wide at y 112 and 212 high. The bar sits at y
// 154 and is 128 high, and the down arrow ends at y 324, level with the list. The buttons sit at y
// 334, and the dialog is 174 by 368.
void layoutFileSelector() {
    const int16_t cellWidth = displayInfo->cellWidth;
    int16_t a = int16_t(graphicsDriver->textWidth("XXXXXXXXXXXXXX"));
    if (a < 14 * cellWidth) {
        a = int16_t(14 * cellWidth);
    }
    const int16_t c = cellHeight(), e = int16_t(c + c / 2);
    // The three text lines run from the list's left edge to the arrows' right edge, which lies at
    // a + 52 inside the dialog.
    const int16_t lineWidth = int16_t(a + 42);
    const int16_t barY = int16_t(3 * e + 82), barHeight = int16_t(12 * c - 64);
    const int16_t buttonY = int16_t(barY + barHeight + 52);
    auto place = [](int16_t id, int x, int y, int width, int height) {
        DialogControl* control = findControl(id);
        control->controlX = int16_t(x);
        control->controlY = int16_t(y);
        control->controlWidth = int16_t(width);
        control->controlHeight = int16_t(height);
    };
    place(ControlDrive, 10, 10, lineWidth, e);
    place(ControlDirectory, 10, e + 20, lineWidth, e);
    place(ControlPattern, 10, 2 * e + 30, lineWidth, e);
    place(ControlList, 10, 3 * e + 40, a, 12 * c + 20);
    // The top of the up arrow and the bottom of the down arrow line up with the list, and the bar
    // fills the space between them with 10-pixel gaps.
    place(ControlUpArrow, a + 20, 3 * e + 40, 32, 32);
    place(ControlScrollBar, a + 20, barY, 32, barHeight);
    place(ControlDownArrow, a + 20, barY + barHeight + 10, 32, 32);
    // The two buttons split the line width, with 10 pixels between them.
    place(ControlOk, 10, buttonY, lineWidth / 2 - 5, e);
    place(ControlCancel, lineWidth / 2 + 15, buttonY, lineWidth / 2 - 5, e);
    dialogPlace.width = int16_t(a + 62);
    dialogPlace.height = int16_t(buttonY + e + 10);
}

void prepareFileSelector() {
    findDrives();
    readCurrentDirectory();
    // Both patterns start as "*.*" with an empty list and no selection; rescanNeeded makes the
    // first runDialog scan the folder.
    std::strcpy(fileList.patternText, "*.*");
    std::strcpy(fileList.savePattern, "*.*");
    fileList.count = 0;
    fileList.selectedRow = -1;
    fileList.rescanNeeded = 1;
    layoutFileSelector();
}

std::optional<ChosenPath> chooseFile(FileDialogUse use) {
    ChosenPath path{};
    // Loading needs an accepted dialog and a selected entry whose built path fits the buffer.
    if (use == FileDialogUse::Load) {
        if (runDialog() && buildPath(path.text, sizeof path.text, selectedEntry()->name)) {
            return path;
        }
        return std::nullopt;
    }
    // The save dialog shows the pattern of the last save; the load dialog keeps its own.
    char keptPattern[sizeof fileList.patternText];
    // The load pattern is parked while the save pattern is on the line, and it is swapped back
    // whatever the outcome. Whatever the user left on the line becomes the next save's pattern.
    std::strcpy(keptPattern, fileList.patternText);
    std::strcpy(fileList.patternText, fileList.savePattern);
    bool chosen = false;
    if (runDialog()) {
        // A selected entry names the file. With no files listed or nothing selected, the text
        // typed on the pattern line is used as the name.
        const char* name = fileList.fileCount != 0 && selectedEntry() ? selectedEntry()->name
                                                                      : fileList.patternText;
        // Flags a rescan so the next opening reads the folder again.
        fileList.rescanNeeded = 1;
        chosen = buildPath(path.text, sizeof path.text, name);
    }
    std::strcpy(fileList.savePattern, fileList.patternText);
    std::strcpy(fileList.patternText, keptPattern);
    if (chosen) {
        return path;
    }
    return std::nullopt;
}
