/*
 * Draws the dialog's list and scroll bar from fileList and answers their clicks. Rows show entries
 * from firstVisible on. selectedRow, counted from firstVisible, is marked by a bar filled under
 * raster op 6, which clickList lays once on the old row and once on the new. Scrolling and
 * entering change fileList and then redraw the list and bar through their controls' draw
 * callbacks; entering a drive or folder also rescans. Each click handler returns one of the dialog
 * loop's actions.
 */
#include "ui/file_list_view.h"

#include "gfx/graphics_driver.h"
#include "ui/dialog_controls.h"
#include "ui/file_list.h"

namespace dialog {

namespace {

int visibleRows(const DialogControl& list) {
    // Integer division: a part row at the bottom is not counted.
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

int16_t thumbHeight(const DialogControl& bar, int rows) {
    // The thumb is the visible share of the bar, at least 1 pixel. A bar 200 high with 10 rows and
    // 40 entries gives 50; a list that fits gives the whole bar.
    const int total = fileList.count > rows ? fileList.count : rows;
    const int height = rows > 0 ? bar.controlHeight * rows / total : 1;
    return int16_t(height < 1 ? 1 : height);
}

void redrawListAndBar() {
    redraw(ControlList);
    redraw(ControlScrollBar);
}

// A file accepts the dialog. A drive is entered and the list rescanned, with the drive and
// directory lines redrawn. A directory redraws only the directory line, and only when it was
// entered.
int16_t act(const FileEntry& entry) {
    switch (entry.kind) {
    case EntryKind::File:
        return ActionAccept;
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

} // namespace

void drawList(DialogControl& list) {
    fillField(list);
    drawRestLook(list);
    const int16_t left = int16_t(screenX(list) + graphicsDriver->textWidth("X"));
    graphicsDriver->setColour(dialogPlace.textColour);
    const int rows = visibleRows(list);
    // Drawing stops at the last entry, so a short list leaves the rest of the field blank.
    for (int row = 0; row < rows && fileList.firstVisible + row < fileList.count; ++row) {
        graphicsDriver->drawText(left, int16_t(screenY(list) + 4 + row * rowHeight()), -1,
                                 fileList.entries[fileList.firstVisible + row].name);
    }
    toggleSelection(list);
}

void drawScrollBar(DialogControl& bar) {
    fillField(bar);
    drawRestLook(bar);
    const DialogControl* list = findControl(ControlList);
    const int rows = visibleRows(*list);
    const int total = fileList.count > rows ? fileList.count : rows;
    const int16_t thumb = thumbHeight(bar, rows);
    // The thumb's top follows firstVisible's share of the list and is pulled back to stay inside
    // the bar. For example, a bar 200 high with 40 entries and first 30 puts the top at 150; a
    // thumb of 50 then just fits.
    int top = bar.controlHeight * fileList.firstVisible / (total > 0 ? total : 1);
    if (top + thumb > bar.controlHeight) {
        top = bar.controlHeight - thumb;
    }
    bevel(screenX(bar) + 2, screenY(bar) + top, bar.controlWidth - 4, thumb, false);
}

void rescanAndRedraw() {
    rescanFileList();
    redrawListAndBar();
}

int16_t clickList(DialogControl& list, int16_t, int16_t y) {
    // Rows start 4 pixels below the control's top, e.g. row height 10 and y 27 give row 2.
    // Division toward zero also counts y from 0 to 3 as row 0.
    const int row = (y - 4) / rowHeight();
    if (row < 0 || row >= visibleRows(list) || fileList.firstVisible + row >= fileList.count) {
        return ActionGoOn;
    }
    // A second click on the selected row acts on it. A click on a new row moves the mark; a file
    // is then only selected, while a drive or directory is entered at once.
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
        // The mark moves down with its entry as the list scrolls up. At the last visible row it
        // stays put, and then marks another entry.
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
        // The mark moves up with its entry, but stays at row 0 once it gets there.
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
    // The thumb is centred on the click, and the position is clamped to the bar. The first row is
    // its share of the list, capped so the last page stays full. For example, 40 entries, a bar
    // 200 high, y 125 and a thumb of 50 give position 100 and first row 20; the cap is 30.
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

} // namespace dialog
