// Opening, drawing and driving one menu of a cascade.
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/box_placement.h"
#include "interaction/frame.h"
#include "interaction/mouse.h"
#include "interaction/pointer_bracket.h"
#include "interaction/saved_area.h"
#include "machine/pc.h"
#include "ui/menu.h"

namespace {

// Sets how a newly opened menu treats the buttons. ActAtOnce takes a held button as a press at
// once. AfterRelease ignores the buttons until they are first seen up.
enum class Buttons { ActAtOnce, AfterRelease };

int16_t cellWidth() {
    return displayInfo->cellWidth;
}
int16_t cellHeight() {
    return displayInfo->cellHeight;
}

void lineByIn(int16_t colour, int dx, int dy) {
    graphicsDriver->setColour(colour);
    lineBy(int16_t(dx), int16_t(dy));
}

bool isSubmenu(const MenuItem& item) {
    return item.kind == ItemPlain && item.isCommand == 0;
}

// Bevelled whatever threeDLook says: raised when unchecked, sunken when checked.
void drawIndicator(const MenuItem& item) {
    // The indicator is cellHeight wide and three quarters as high, centred two cells in from the
    // item's left; with 16-pixel cells it is 16 by 12.
    const int16_t width = cellHeight(), height = int16_t(3 * cellHeight() / 4);
    const int centreX = item.itemX + 2 * cellWidth();
    const int centreY = item.itemY + cellHeight() / 2;
    const int left = centreX - width / 2, top = centreY - height / 2;
    const int right = left + width - 1, bottom = top + height - 1;
    const int16_t white = interfaceColours.white, grey = interfaceColours.grey,
                  black = interfaceColours.black;
    graphicsDriver->setColour(grey);
    graphicsDriver->fillRect(int16_t(left), int16_t(top), width, height);
    // Unchecked, the top and left edges are white and the bottom and right are black. Checked, the
    // top and left turn black, giving the sunken look.
    if (item.checked == 0) {
        colouredLine(white, left, top, right, top);
        colouredLine(white, left, top, left, bottom);
        colouredLine(grey, left + 1, top + 1, right - 1, top + 1);
        colouredLine(grey, left + 1, top + 1, left + 1, bottom - 1);
        colouredLine(black, left, bottom, right, bottom);
        colouredLine(black, right, top, right, bottom);
        colouredLine(black, left + 1, bottom - 1, right - 1, bottom - 1);
    } else {
        colouredLine(black, left, top, right, top);
        colouredLine(black, left, top, left, bottom);
        colouredLine(black, left + 1, top + 1, right - 1, top + 1);
        colouredLine(grey, left + 1, bottom - 1, right - 1, bottom - 1);
        colouredLine(grey, right - 1, top + 1, right - 1, bottom - 1);
        colouredLine(black, left, bottom, right, bottom);
        colouredLine(black, right, top, right, bottom);
    }
}

// Draws the submenu arrow with pen moves made relative to the menu's centre, so it lands near the
// right edge.
void drawArrow(const Menu& menu, int16_t x, const MenuItem& item) {
    movePen(int16_t(x + (menu.menuWidth - 1) / 2), item.itemY);
    movePenBy(int16_t(menu.menuWidth / 2 - 10), int16_t(cellHeight() / 2 + 6));
    movePenBy(int16_t(-cellWidth()), 0);
    lineByIn(interfaceColours.white, 6, -6);
    lineByIn(interfaceColours.black, -6, -6);
    lineBy(0, 11);
    movePenBy(1, -2);
    lineBy(0, -7);
    lineBy(4, 4);
}

void drawMenu(Menu& menu, int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    drawFrame(x, y, menu.menuWidth, menu.menuHeight, FrameBody::Menu);
    int16_t k = 0;
    for (MenuItem* item = menu.items; item->value != 0; ++item, ++k) {
        item->itemX = x;
        // Item boxes are set on every draw, and itemAt and the highlight read them back. Rows step
        // by a cell and a quarter (20 pixels with 16-pixel cells), starting 4 pixels below the
        // top.
        item->itemY = int16_t(y + 4 + k * (cellHeight() + cellHeight() / 4));
        item->itemWidth = menu.menuWidth;
        item->itemHeight = int16_t(cellHeight() + 2);
        graphicsDriver->setColour(interfaceColours.black);
        const int16_t left =
            int16_t(x + (menu.menuWidth - 1) / 2 - graphicsDriver->textWidth(item->label) / 2);
        const int16_t top = int16_t(item->itemY + item->itemHeight / 2 - cellHeight() / 2 - 1);
        graphicsDriver->drawText(left, top, -1, item->label);
        // Switches and both kinds of choice get an indicator; plain items do not.
        if (item->kind >= ItemSwitch) {
            drawIndicator(*item);
        }
        if (isSubmenu(*item)) {
            drawArrow(menu, x, *item);
        }
    }
    graphicsDriver->showPointer();
}

void toggleHighlight(const MenuItem* item) {
    if (item == nullptr) {
        return;
    }
    // The highlight leaves three and a half cells on each side, 28 pixels with 8-pixel cells, so
    // it stays clear of the indicator.
    const int16_t inset = int16_t(cellWidth() / 2 + 3 * cellWidth());
    graphicsDriver->hidePointer();
    // The fill uses raster op 6 and then op 0 is set again. interact calls this twice on the same
    // item to take the highlight off.
    graphicsDriver->setRasterOp(6);
    graphicsDriver->fillRect(int16_t(item->itemX + inset), item->itemY,
                             int16_t(item->itemWidth - 2 * inset), int16_t(item->itemHeight + 1));
    graphicsDriver->setRasterOp(0);
    graphicsDriver->showPointer();
}

MenuItem* itemAt(Menu& menu, int16_t x, int16_t y) {
    for (MenuItem* item = menu.items; item->value != 0; ++item) {
        if (x >= item->itemX && x < item->itemX + item->itemWidth && y >= item->itemY &&
            y < item->itemY + item->itemHeight) {
            return item;
        }
    }
    return nullptr;
}

bool insideMenu(const Menu& menu, int16_t menuX, int16_t menuY, int16_t x, int16_t y) {
    return x >= menuX && x < menuX + menu.menuWidth && y >= menuY && y < menuY + menu.menuHeight;
}

void redrawIndicator(const MenuItem& item) {
    setInterfaceDrawingState();
    graphicsDriver->hidePointer();
    drawIndicator(item);
    graphicsDriver->showPointer();
}

MenuItem* openMenu(Menu& menu, int16_t x, int16_t y, Buttons buttons);

MenuItem* openSubmenu(const Menu& parent, int16_t parentX, int16_t pointerY, const MenuItem& item,
                      Buttons buttons) {
    // An id outside the registry, or one naming a free record, opens nothing.
    if (item.submenuId < 0 || item.submenuId >= menuRegistrySize ||
        menuRegistry[item.submenuId].menuId == -1) {
        return nullptr;
    }
    Menu& submenu = menuRegistry[item.submenuId];
    // The submenu starts three quarters of the way across its parent. Its top sits half a cell
    // plus 4 above the pointer, which puts the pointer on its first row's middle; fitBoxOnScreen
    // then keeps it on screen.
    int16_t x = int16_t(parentX + parent.menuWidth - parent.menuWidth / 4);
    int16_t y = int16_t(pointerY - (cellHeight() / 2 + 4));
    fitBoxOnScreen(x, y, submenu.menuWidth, submenu.menuHeight);
    return openMenu(submenu, x, y, buttons);
}

// Unchecks the rest of the group and redraws the indicators of the chosen item's menu.
void settleGroup(Menu& menu, MenuItem& chosen) {
    for (MenuItem* other = menu.items; other->value != 0; ++other) {
        if (other == &chosen) {
            continue;
        }
        // A closing choice clears every other item that has an indicator, switches included. A
        // choice clears only the other ItemChoice items. A switch clears none.
        const bool sameGroup = chosen.kind == ItemClosingChoice ||
                               (chosen.kind == ItemChoice && other->kind == ItemChoice);
        if (sameGroup && other->kind >= ItemSwitch) {
            other->checked = 0;
            redrawIndicator(*other);
        }
    }
    redrawIndicator(chosen);
}

MenuItem* interact(Menu& menu, int16_t x, int16_t y, Buttons buttons) {
    // The first item starts highlighted; an empty table has no highlight.
    MenuItem* highlighted = menu.items->value != 0 ? menu.items : nullptr;
    toggleHighlight(highlighted);
    beginPointerBracket();
    // A submenu opened by a press must not take that same press as a choice.
    bool ignoreButtons = buttons == Buttons::AfterRelease;
    MenuItem* choice = nullptr;
    for (bool centre = true;;) {
        // On entry, and after a submenu closes with the pointer back here, the pointer is warped
        // to the centre of the highlighted item.
        if (centre && highlighted != nullptr) {
            const int16_t cx = int16_t(highlighted->itemX + highlighted->itemWidth / 2);
            const int16_t cy = int16_t(highlighted->itemY + highlighted->itemHeight / 2);
            warpMouse(cx, cy);
            graphicsDriver->movePointer(cx, cy);
        }
        centre = false;
        MouseReading reading = readMouse();
        int16_t pointerX = reading.x, pointerY = reading.y;
        MenuItem* hit = nullptr;
        bool rested = false;
        for (;;) {
            if (reading.x != pointerX || reading.y != pointerY) {
                pointerX = reading.x;
                pointerY = reading.y;
                graphicsDriver->movePointer(pointerX, pointerY);
            }
            hit = itemAt(menu, pointerX, pointerY);
            if (hit != highlighted) {
                toggleHighlight(highlighted);
                toggleHighlight(hit);
                highlighted = hit;
            }
            if (ignoreButtons && (reading.buttons & 3) == 0) {
                ignoreButtons = false;
            }
            const bool pressed = !ignoreButtons && (reading.buttons & 3) != 0;
            // Resting on a submenu item's right end opens the submenu without a click. The pointer
            // must be further right than itemWidth minus a cell minus 10, measured from the menu's
            // left.
            rested = highlighted != nullptr && isSubmenu(*highlighted) &&
                     pointerX - x > highlighted->itemWidth - cellWidth() - 10;
            // Polls until the pointer rests on a submenu, a button is pressed, a key waits, or the
            // pointer leaves every item.
            if (rested || pressed || pc::keyWaiting() || hit == nullptr) {
                break;
            }
            reading = readMouse();
        }

        if (pc::keyWaiting()) {
            // The key stays waiting: the cascade closes and the main loop ends.
            endPointerBracket();
            return nullptr;
        }
        choice = nullptr;
        if (hit != nullptr && isSubmenu(*hit)) {
            // A button still held makes the submenu wait for its release.
            const Buttons submenuButtons =
                (reading.buttons & 3) != 0 ? Buttons::AfterRelease : Buttons::ActAtOnce;
            MenuItem* result = openSubmenu(menu, x, pointerY, *hit, submenuButtons);
            if (result != nullptr) {
                endPointerBracket();
                return result;
            }
            const MouseReading after = readMouse();
            // If the submenu returned nothing and the pointer is back inside this menu, the loop
            // resumes. Otherwise the code below returns null and closes this level too.
            if (insideMenu(menu, x, y, after.x, after.y)) {
                centre = true;
                continue;
            }
        } else if (hit != nullptr && hit->kind == ItemPlain) {
            // Plain commands are returned, and runMenu calls their handlers after the whole
            // cascade has closed.
            choice = hit;
        } else if (hit != nullptr) {
            // Switches and choices act here, with the highlight taken off while the indicators
            // redraw. A switch or choice calls its handler, and a closing choice is checked and
            // returned. The menu stays open for the other kinds.
            toggleHighlight(hit);
            if (hit->kind == ItemClosingChoice) {
                hit->checked = 1;
            } else if (hit->handler != nullptr) {
                hit->handler(hit);
            }
            settleGroup(menu, *hit);
            toggleHighlight(hit);
            if (hit->kind == ItemClosingChoice) {
                choice = hit;
            }
        }
        waitButtonsUp();
        const MouseReading after = readMouse();
        // While nothing is chosen and the pointer is still over the menu, it stays open; leaving
        // the menu closes it with null.
        if (choice == nullptr && insideMenu(menu, x, y, after.x, after.y)) {
            continue;
        }
        endPointerBracket();
        return choice;
    }
}

MenuItem* openMenu(Menu& menu, int16_t x, int16_t y, Buttons buttons) {
    if (x < 0) {
        x = 0;
    }
    if (y < 0) {
        y = 0;
    }
    // Clamps the menu so that it plus a 4-pixel margin stays on screen. For example, a menu 100
    // wide at x 600 with screenMaxX 639 moves to x 535.
    if (x + menu.menuWidth + 3 > screenMaxX) {
        x = int16_t(screenMaxX - menu.menuWidth - 4);
    }
    if (y + menu.menuHeight + 3 > screenMaxY) {
        y = int16_t(screenMaxY - menu.menuHeight - 4);
    }
    // The saved area reaches 4 pixels past the menu on the right and at the bottom.
    const int16_t savedWidth = int16_t(menu.menuWidth + 4),
                  savedHeight = int16_t(menu.menuHeight + 4);
    graphicsDriver->hidePointer();
    graphicsDriver->waitIdle();
    saveAreaUnder(x, y, savedWidth, savedHeight);
    graphicsDriver->showPointer();
    drawMenu(menu, x, y);
    // Each submenu nests another openMenu through interact, so saved areas are restored innermost
    // first as the cascade unwinds.
    MenuItem* chosen = interact(menu, x, y, buttons);
    graphicsDriver->hidePointer();
    restoreAreaUnder(x, y, savedWidth, savedHeight);
    graphicsDriver->showPointer();
    return chosen;
}

} // namespace

int16_t runMenu(Menu* menu, int16_t x, int16_t y) {
    // Menus draw in the interface state. applyDrawingState afterwards returns the user's state,
    // even when nothing was chosen.
    setInterfaceDrawingState();
    MenuItem* chosen = openMenu(*menu, x, y, Buttons::ActAtOnce);
    int16_t result = 0;
    if (chosen != nullptr && chosen->handler != nullptr) {
        // The chosen item's handler runs with every menu closed and the screen restored.
        result = chosen->handler(chosen);
    }
    applyDrawingState();
    return result;
}
