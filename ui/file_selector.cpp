#include "ui/file_selector.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "machine/pc.h"
#include "ui/file_list.h"
#include "ui/load_save_commands.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/saved_area.h"

#include <cstdio>
#include <cstring>

namespace {

enum : int16_t {
    ControlDrive = 1,
    ControlDirectory = 2,
    ControlPattern = 3,
    ControlList = 4,
    ControlScrollBar = 5,
    ControlOk = 6,
    ControlCancel = 7,
    ControlUpArrow = 9,
    ControlDownArrow = 10,
};

enum : int16_t { ActionGoOn = 0, ActionEnd = 1, ActionStopRepeating = 2 };

struct DialogControl;
using ControlDraw = void (*)(DialogControl& control);
using ControlClick = int16_t (*)(DialogControl& control, int16_t x, int16_t y);

struct DialogControl {
    int16_t controlId;
    int16_t actOnRelease;
    int16_t pressStyle; // 1 sunken bevel when pressed, 2 redrawn pressed, 0 no look
    int16_t sunkenAtRest;
    int16_t pressed;
    int16_t controlX, controlY, controlWidth, controlHeight;
    ControlDraw draw;
    ControlClick click;
};

int16_t dialogX = 0, dialogY = 0, dialogWidth = 0, dialogHeight = 0;
int16_t textColour = 0, fieldColour = 0;
int16_t resultFlag = 0;

int16_t screenX(const DialogControl& control) {
    return int16_t(dialogX + control.controlX);
}
int16_t screenY(const DialogControl& control) {
    return int16_t(dialogY + control.controlY);
}
int16_t cellHeight() {
    return displayInfo->cellHeight;
}
int16_t rowHeight() {
    return int16_t(cellHeight() + 2);
}
DialogControl* findControl(int16_t id);

void line(int16_t colour, int x0, int y0, int x1, int y1) {
    graphicsDriver->setColour(colour);
    graphicsDriver->drawLine(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1));
}

// Light from the top left when raised, from the bottom right when sunken.
void bevel(int x, int y, int width, int height, bool sunken) {
    if (!threeDLook) {
        line(interfaceColours.white, x, y, x + width - 1, y);
        line(interfaceColours.white, x + width - 1, y, x + width - 1, y + height - 1);
        line(interfaceColours.white, x + width - 1, y + height - 1, x, y + height - 1);
        line(interfaceColours.white, x, y + height - 1, x, y);
        return;
    }
    const int16_t light = sunken ? interfaceColours.black : interfaceColours.white;
    const int16_t dark = sunken ? interfaceColours.white : interfaceColours.black;
    line(light, x, y, x + width - 2, y);
    line(light, x, y, x, y + height - 2);
    line(dark, x, y + height - 1, x + width - 1, y + height - 1);
    line(dark, x + width - 1, y, x + width - 1, y + height - 1);
}

void fillField(const DialogControl& control) {
    graphicsDriver->setColour(fieldColour);
    graphicsDriver->fillRect(int16_t(screenX(control) + 1), int16_t(screenY(control) + 1),
                             int16_t(control.controlWidth - 2), int16_t(control.controlHeight - 2));
}

void drawRestLook(DialogControl& control) {
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.sunkenAtRest != 0);
}

// A line too long for its box loses leading characters until the rest fits.
void drawLineText(const DialogControl& control, const char* text) {
    const int room = control.controlWidth - 2 * displayInfo->cellWidth;
    while (*text && graphicsDriver->textWidth(text) > room) {
        ++text;
    }
    graphicsDriver->setColour(textColour);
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
int valueLimit(int16_t id) {
    return id == ControlDrive ? 3 : id == ControlDirectory ? 130 : 16;
}

void drawTextLine(DialogControl& control) {
    fillField(control);
    drawRestLook(control);
    char text[160];
    std::snprintf(text, sizeof text, "%s%s", label(control.controlId), value(control.controlId));
    drawLineText(control, text);
}

int visibleRows(const DialogControl& list) {
    return list.controlHeight / rowHeight();
}

void toggleSelection(const DialogControl& list) {
    if (fileList.selectedRow < 0) {
        return;
    }
    const int16_t inset = int16_t(graphicsDriver->textWidth("X"));
    graphicsDriver->setRasterOp(6);
    graphicsDriver->fillRect(int16_t(screenX(list) + inset),
                             int16_t(screenY(list) + 4 + fileList.selectedRow * rowHeight()),
                             int16_t(list.controlWidth - 2 * inset), rowHeight());
    graphicsDriver->setRasterOp(0);
}

void drawList(DialogControl& list) {
    fillField(list);
    drawRestLook(list);
    const int16_t left = int16_t(screenX(list) + graphicsDriver->textWidth("X"));
    graphicsDriver->setColour(textColour);
    const int rows = visibleRows(list);
    for (int row = 0; row < rows && fileList.firstVisible + row < fileList.count; ++row) {
        graphicsDriver->drawText(left, int16_t(screenY(list) + 4 + row * rowHeight()), -1,
                                 fileList.entries[fileList.firstVisible + row].name);
    }
    toggleSelection(list);
}

int16_t thumbHeight(const DialogControl& bar, int rows) {
    const int total = fileList.count > rows ? fileList.count : rows;
    const int height = rows > 0 ? bar.controlHeight * rows / total : 1;
    return int16_t(height < 1 ? 1 : height);
}

void drawScrollBar(DialogControl& bar) {
    fillField(bar);
    drawRestLook(bar);
    const DialogControl* list = findControl(ControlList);
    const int rows = visibleRows(*list);
    const int total = fileList.count > rows ? fileList.count : rows;
    const int16_t thumb = thumbHeight(bar, rows);
    int top = bar.controlHeight * fileList.firstVisible / (total > 0 ? total : 1);
    if (top + thumb > bar.controlHeight) {
        top = bar.controlHeight - thumb;
    }
    bevel(screenX(bar) + 2, screenY(bar) + top, bar.controlWidth - 4, thumb, false);
}

void drawArrow(DialogControl& control) {
    fillField(control);
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.pressed != 0);
    const int cx = screenX(control) + control.controlWidth / 2;
    const int top = screenY(control) + 8, bottom = screenY(control) + control.controlHeight - 9;
    const bool up = control.controlId == ControlUpArrow;
    const int tip = up ? top : bottom, base = up ? bottom : top;
    const int shoulder = up ? top + 8 : bottom - 8;
    line(textColour, cx, tip, cx - 8, shoulder);
    line(textColour, cx, tip, cx + 8, shoulder);
    line(textColour, cx - 8, shoulder, cx - 3, shoulder);
    line(textColour, cx + 8, shoulder, cx + 3, shoulder);
    line(textColour, cx - 3, shoulder, cx - 3, base);
    line(textColour, cx + 3, shoulder, cx + 3, base);
    line(textColour, cx - 3, base, cx + 3, base);
}

void drawButton(DialogControl& control) {
    fillField(control);
    bevel(screenX(control), screenY(control), control.controlWidth, control.controlHeight,
          control.pressed != 0);
    const char* text = control.controlId == ControlOk ? "OK" : "Cancel";
    graphicsDriver->setColour(textColour);
    graphicsDriver->drawText(
        int16_t(screenX(control) + control.controlWidth / 2 - graphicsDriver->textWidth(text) / 2),
        int16_t(screenY(control) + (control.controlHeight - cellHeight()) / 2), -1, text);
}

void redraw(int16_t id) {
    DialogControl* control = findControl(id);
    graphicsDriver->hidePointer();
    control->draw(*control);
    graphicsDriver->showPointer();
}

void redrawListAndBar() {
    redraw(ControlList);
    redraw(ControlScrollBar);
}

void rescanAndRedraw() {
    rescanFileList();
    redrawListAndBar();
}

// The blinking "_" after the text, and the keys of one line.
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
            if (round % 400 == 0 || round % 400 == 100) {
                graphicsDriver->hidePointer();
                graphicsDriver->setColour(round % 400 == 0 ? textColour : fieldColour);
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
                    pc::readKey(); // an extended key's scan code
                } else if (firstKey) {
                    text[0] = char(key);
                    text[1] = '\0';
                } else if (int(length) < limit) {
                    text[length] = char(key);
                    text[length + 1] = '\0';
                }
                firstKey = false;
                break;
            }
            if (mouseButton(3) & 3) {
                waitButtonsUp();
                editing = false;
                break;
            }
            readMouse();
        }
    }
    redraw(id);
    rescanAndRedraw();
    return ActionGoOn;
}

int16_t act(const FileEntry& entry) {
    switch (entry.kind) {
    case EntryKind::File:
        resultFlag = 1;
        return ActionEnd;
    case EntryKind::Drive:
        enterEntry(entry);
        rescanAndRedraw();
        redraw(ControlDrive);
        redraw(ControlDirectory);
        return ActionGoOn;
    case EntryKind::Directory:
        // A folder too deep for the directory line stays where it is.
        if (enterEntry(entry)) {
            rescanAndRedraw();
            redraw(ControlDirectory);
        }
        return ActionGoOn;
    }
    return ActionGoOn;
}

int16_t clickList(DialogControl& list, int16_t, int16_t y) {
    const int row = (y - 4) / rowHeight();
    if (row < 0 || row >= visibleRows(list) || fileList.firstVisible + row >= fileList.count) {
        return ActionGoOn;
    }
    if (row == fileList.selectedRow) {
        return act(*selectedEntry());
    }
    graphicsDriver->hidePointer();
    toggleSelection(list);
    fileList.selectedRow = int16_t(row);
    toggleSelection(list);
    graphicsDriver->showPointer();
    const FileEntry* entry = selectedEntry();
    if (entry->kind == EntryKind::File) {
        return ActionGoOn;
    }
    return act(*entry);
}

int16_t clickUp(DialogControl&, int16_t, int16_t) {
    const int rows = visibleRows(*findControl(ControlList));
    if (fileList.count > rows && fileList.firstVisible > 0) {
        --fileList.firstVisible;
        if (fileList.selectedRow + 1 < rows) {
            ++fileList.selectedRow;
        }
        redrawListAndBar();
    }
    return ActionGoOn;
}

int16_t clickDown(DialogControl&, int16_t, int16_t) {
    const int rows = visibleRows(*findControl(ControlList));
    if (fileList.count > rows && fileList.firstVisible + rows < fileList.count) {
        ++fileList.firstVisible;
        if (fileList.selectedRow > 0) {
            --fileList.selectedRow;
        }
        redrawListAndBar();
    }
    return ActionGoOn;
}

int16_t clickBar(DialogControl& bar, int16_t, int16_t y) {
    const int rows = visibleRows(*findControl(ControlList));
    if (fileList.count <= rows) {
        return ActionStopRepeating;
    }
    const int thumb = thumbHeight(bar, rows);
    int position = y - thumb / 2;
    position = position < 0 ? 0 : position > bar.controlHeight ? bar.controlHeight : position;
    int first = fileList.count * position / bar.controlHeight;
    if (first > fileList.count - rows) {
        first = fileList.count - rows;
    }
    fileList.firstVisible = int16_t(first);
    redrawListAndBar();
    return ActionStopRepeating;
}

int16_t clickOk(DialogControl&, int16_t, int16_t) {
    resultFlag = selectedEntry() != nullptr ? 1 : 0;
    return ActionEnd;
}

int16_t clickCancel(DialogControl&, int16_t, int16_t) {
    resultFlag = 0;
    return ActionEnd;
}

DialogControl controls[] = {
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
};

DialogControl* findControl(int16_t id) {
    for (DialogControl* control = controls; control->controlId != 0; ++control) {
        if (control->controlId == id) {
            return control;
        }
    }
    return controls;
}

DialogControl* controlAt(int16_t x, int16_t y) {
    for (DialogControl* control = controls; control->controlId != 0; ++control) {
        if (x >= screenX(*control) && x < screenX(*control) + control->controlWidth &&
            y >= screenY(*control) && y < screenY(*control) + control->controlHeight) {
            return control;
        }
    }
    return nullptr;
}

void setPressed(DialogControl* control, bool pressed) {
    if (control == nullptr || !threeDLook || control->pressStyle == 0 ||
        (control->pressed != 0) == pressed) {
        return;
    }
    control->pressed = pressed ? 1 : 0;
    graphicsDriver->hidePointer();
    if (control->pressStyle == 2) {
        control->draw(*control);
    } else {
        bevel(screenX(*control), screenY(*control), control->controlWidth, control->controlHeight,
              pressed || control->sunkenAtRest);
    }
    graphicsDriver->showPointer();
}

void drawDialog() {
    if (threeDLook) {
        // The frame in its pressed form: the light falls from the bottom right.
        graphicsDriver->setColour(interfaceColours.grey);
        graphicsDriver->fillRect(dialogX, dialogY, dialogWidth, dialogHeight);
        bevel(dialogX, dialogY, dialogWidth, dialogHeight, true);
        bevel(dialogX + 1, dialogY + 1, dialogWidth - 2, dialogHeight - 2, true);
    } else {
        graphicsDriver->setColour(fieldColour);
        graphicsDriver->fillRect(dialogX, dialogY, dialogWidth, dialogHeight);
        graphicsDriver->setColour(interfaceColours.white);
        graphicsDriver->frameRect(dialogX, dialogY, dialogWidth, dialogHeight);
    }
    for (DialogControl* control = controls; control->controlId != 0; ++control) {
        control->pressed = 0;
        control->draw(*control);
    }
}

void countWait(long steps) {
    for (long count = 0; count < steps; ++count) {
        if ((count & 1023) == 0) {
            pc::idle();
        }
    }
}

int16_t runDialog() {
    textColour = threeDLook ? interfaceColours.black : interfaceColours.white;
    fieldColour = threeDLook ? interfaceColours.grey : interfaceColours.black;
    dialogX = int16_t(mouseState.mouseX - dialogWidth / 2);
    dialogY = int16_t(mouseState.mouseY - dialogHeight / 2);
    fitBoxOnScreen(dialogX, dialogY, dialogWidth, dialogHeight);
    resultFlag = 0;
    if (fileList.rescanNeeded) {
        rescanFileList();
    }

    graphicsDriver->hidePointer();
    setInterfaceDrawingState();
    saveAreaUnder(dialogX, dialogY, dialogWidth, dialogHeight);
    drawDialog();
    graphicsDriver->showPointer();

    DialogControl* last = nullptr;
    bool repeatingStopped = false;
    int16_t stoppedX = -1, stoppedY = -1;
    for (bool first = true;; first = false) {
        if (!first && (mouseButton(3) & 3) == 0) {
            setPressed(last, false);
        }
        int16_t x = 0, y = 0;
        followUntilClick(&x, &y);
        DialogControl* control = controlAt(x, y);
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
        int16_t result = ActionGoOn;
        if (control->actOnRelease) {
            setPressed(control, true);
            waitButtonsUp();
            result = control->click(*control, relativeX, relativeY);
            setPressed(control, false);
        } else {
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
            result = ActionGoOn;
        }
        if (result != ActionGoOn) {
            break;
        }
    }
    waitButtonsUp();
    graphicsDriver->hidePointer();
    restoreAreaUnder(dialogX, dialogY, dialogWidth, dialogHeight);
    graphicsDriver->showPointer();
    return resultFlag;
}

} // namespace

void layoutFileSelector() {
    const int16_t cellWidth = displayInfo->cellWidth;
    int16_t a = int16_t(graphicsDriver->textWidth("XXXXXXXXXXXXXX"));
    if (a < 14 * cellWidth) {
        a = int16_t(14 * cellWidth);
    }
    const int16_t c = cellHeight(), e = int16_t(c + c / 2);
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
    place(ControlUpArrow, a + 20, 3 * e + 40, 32, 32);
    place(ControlScrollBar, a + 20, barY, 32, barHeight);
    place(ControlDownArrow, a + 20, barY + barHeight + 10, 32, 32);
    place(ControlOk, 10, buttonY, lineWidth / 2 - 5, e);
    place(ControlCancel, lineWidth / 2 + 15, buttonY, lineWidth / 2 - 5, e);
    dialogWidth = int16_t(a + 62);
    dialogHeight = int16_t(buttonY + e + 10);
}

void prepareFileSelector() {
    findDrives();
    readCurrentDirectory();
    std::strcpy(fileList.patternText, "*.*");
    std::strcpy(fileList.savePattern, "*.*");
    fileList.count = 0;
    fileList.selectedRow = -1;
    fileList.rescanNeeded = 1;
    layoutFileSelector();
}

int16_t loadFileItem(MenuItem*) {
    char path[200];
    if (runDialog() && buildPath(path, sizeof path, selectedEntry()->name)) {
        beginPointerBracket();
        load_image_file(path);
        endPointerBracket();
    }
    applyDrawingState();
    return 1;
}

int16_t saveFileItem(MenuItem*) {
    char keptPattern[sizeof fileList.patternText];
    std::strcpy(keptPattern, fileList.patternText);
    std::strcpy(fileList.patternText, fileList.savePattern);
    if (runDialog()) {
        char path[200];
        const char* name = fileList.fileCount != 0 && selectedEntry() ? selectedEntry()->name
                                                                      : fileList.patternText;
        fileList.rescanNeeded = 1;
        if (buildPath(path, sizeof path, name)) {
            save_image_file(path);
        }
    }
    applyDrawingState();
    std::strcpy(fileList.savePattern, fileList.patternText);
    std::strcpy(fileList.patternText, keptPattern);
    return 1;
}
