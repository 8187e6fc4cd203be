/*
 * Marks a box on the screen by dragging, or reshapes and moves an existing box with nine square
 * handles. editBox erases its outline and handles by drawing them a second time. While a handle is
 * held, each pointer move erases the drawing, updates the box through applyChange, rebuilds the
 * handles from the new box and draws again. A reading with button bit 2 erases the drawing and
 * ends the edit. markBox and editMarkBox store their result in the shared markedBox.
 */
#include "edit/box_marking.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/message_box.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"

MarkedBox markedBox{};

namespace {

// The values follow the order in which buildHandles fills the array, row by row from the top left,
// so index 4 is the centre handle.
enum class HandleChange {
    TopLeft,
    Top,
    TopRight,
    Left,
    Move,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

struct BoxHandle {
    int16_t anchorX, anchorY;
    HandleChange change;
};

constexpr int handleCount = 9;
// Each handle is a 16-pixel square starting at its anchor minus 8, which puts the anchor at its
// centre; handleAt uses the same offset.
constexpr int16_t handleSize = 16;

struct Box {
    int16_t x, y, width, height;
};

// Right and bottom anchors sit on the box's last pixel, and the centres truncate: x 10 with width
// 5 gives anchors at 10, 12 and 14.
void buildHandles(const Box& box, BoxHandle (&handles)[handleCount]) {
    const int16_t left = box.x, centreX = int16_t(box.x + box.width / 2),
                  right = int16_t(box.x + box.width - 1);
    const int16_t top = box.y, centreY = int16_t(box.y + box.height / 2),
                  bottom = int16_t(box.y + box.height - 1);
    handles[0] = {left, top, HandleChange::TopLeft};
    handles[1] = {centreX, top, HandleChange::Top};
    handles[2] = {right, top, HandleChange::TopRight};
    handles[3] = {left, centreY, HandleChange::Left};
    handles[4] = {centreX, centreY, HandleChange::Move};
    handles[5] = {right, centreY, HandleChange::Right};
    handles[6] = {left, bottom, HandleChange::BottomLeft};
    handles[7] = {centreX, bottom, HandleChange::Bottom};
    handles[8] = {right, bottom, HandleChange::BottomRight};
}

// Exclusive-or drawing: a second call removes what the first drew.
void drawBoxAndHandles(const Box& box, const BoxHandle (&handles)[handleCount]) {
    graphicsDriver->frameRect(box.x, box.y, box.width, box.height);
    for (const BoxHandle& handle : handles) {
        graphicsDriver->frameRect(int16_t(handle.anchorX - 8), int16_t(handle.anchorY - 8),
                                  handleSize, handleSize);
    }
}

// The first handle in array order that covers the point wins. Handles overlap on a small box: with
// anchors at 10, 12 and 14, a click at x 12 on the top row falls inside all three squares and
// picks the top-left handle.
const BoxHandle* handleAt(const BoxHandle (&handles)[handleCount], int16_t x, int16_t y) {
    for (const BoxHandle& handle : handles) {
        const int left = handle.anchorX - 8, top = handle.anchorY - 8;
        if (x >= left && x < left + handleSize && y >= top && y < top + handleSize) {
            return &handle;
        }
    }
    return nullptr;
}

// Returns the flag the change stands for.
int16_t applyChange(Box& box, HandleChange change, int dx, int dy, int pointerX, int pointerY,
                    int grabX, int grabY) {
    // An edge move shifts one side and keeps the opposite side still. Dragging the left edge 3
    // pixels right turns x 10, width 20 into x 13, width 17, and the right edge stays at 29.
    auto moveLeft = [&] {
        box.x = int16_t(box.x + dx);
        box.width = int16_t(box.width - dx);
    };
    auto moveTop = [&] {
        box.y = int16_t(box.y + dy);
        box.height = int16_t(box.height - dy);
    };
    auto moveRight = [&] { box.width = int16_t(box.width + dx); };
    auto moveBottom = [&] { box.height = int16_t(box.height + dy); };
    switch (change) {
    case HandleChange::TopLeft:
        moveLeft();
        moveTop();
        break;
    case HandleChange::Top:
        moveTop();
        break;
    case HandleChange::TopRight:
        moveRight();
        moveTop();
        break;
    case HandleChange::Left:
        moveLeft();
        break;
    case HandleChange::Move:
        // A move places the corner at the pointer minus the grab offset rather than summing
        // deltas, so the box keeps its place under the pointer.
        box.x = int16_t(pointerX - grabX);
        box.y = int16_t(pointerY - grabY);
        return BoxMoved;
    case HandleChange::Right:
        moveRight();
        break;
    case HandleChange::BottomLeft:
        moveLeft();
        moveBottom();
        break;
    case HandleChange::Bottom:
        moveBottom();
        break;
    case HandleChange::BottomRight:
        moveRight();
        moveBottom();
        break;
    }
    return BoxResized;
}

} // namespace

int16_t editBox(int16_t* x, int16_t* y, int16_t* width, int16_t* height) {
    Box box{*x, *y, *width, *height};
    BoxHandle handles[handleCount];
    buildHandles(box, handles);
    graphicsDriver->setColour(interfaceColours.white);
    // drawBoxAndHandles can erase by drawing again only under the raster op set here.
    graphicsDriver->setRasterOp(10);
    drawBoxAndHandles(box, handles);
    int16_t flags = 0;
    for (;;) {
        MouseReading reading = readMouse();
        graphicsDriver->movePointer(reading.x, reading.y);
        if (reading.buttons & 1) {
            reading = readMouse();
            int16_t lastX = reading.x, lastY = reading.y;
            const BoxHandle* grabbed = handleAt(handles, lastX, lastY);
            // A press that lands on no handle is waited out and then ignored.
            if (grabbed == nullptr) {
                while (mouseButton(0)) {
                    readMouse();
                }
                continue;
            }
            const HandleChange change = grabbed->change;
            const int grabX = lastX - box.x, grabY = lastY - box.y;
            while ((reading = readMouse()).buttons & 1) {
                graphicsDriver->movePointer(reading.x, reading.y);
                // Erasing must use the old box and handles, so applyChange and buildHandles come
                // between the two draws. A reading with no movement redraws nothing.
                if (reading.x != lastX || reading.y != lastY) {
                    drawBoxAndHandles(box, handles);
                    // Flags gather over the whole edit, so BoxMoved and BoxResized can both come
                    // back.
                    flags |= applyChange(box, change, reading.x - lastX, reading.y - lastY,
                                         reading.x, reading.y, grabX, grabY);
                    buildHandles(box, handles);
                    drawBoxAndHandles(box, handles);
                    lastX = reading.x;
                    lastY = reading.y;
                }
            }
            *x = box.x;
            *y = box.y;
            *width = box.width;
            *height = box.height;
        } else if (reading.buttons & 2) {
            waitButtonsUp();
            // The last drawing is erased so that nothing is left on the screen. If no handle was
            // ever dragged, the returned flags are 0.
            drawBoxAndHandles(box, handles);
            *x = box.x;
            *y = box.y;
            *width = box.width;
            *height = box.height;
            return flags;
        }
    }
}

void markBox() {
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0, width = 0, height = 0;
    if (getBox(&x, &y, &width, &height, false) == 0) {
        markedBox.box = Rect16{x, y, width, height};
        markedBox.set = 1;
    }
    graphicsDriver->showPointer();
    applyDrawingState();
}

void editMarkBox() {
    if (markedBox.set == 0) {
        const char* lines[] = {" MARK ", " ", " Area Mark not Set ", nullptr};
        messageBox(lines);
    }
    // Editing goes on after the message, starting from whatever markedBox.box holds, which is the
    // zero box at startup.
    Rect16& box = markedBox.box;
    editBox(&box.x, &box.y, &box.width, &box.height);
    // editBox has no cancel, so the edited box always becomes the mark.
    markedBox.set = 1;
}
