/*
 * Polls the mouse in a busy loop and moves the pointer only when the position changes. Each click,
 * once its button is released, goes to the main menu or to the current tool.
 */
#include "app/main_loop.h"

#include "edit/tool_dispatch.h"
#include "gfx/graphics_driver.h"
#include "interaction/mouse.h"
#include "machine/pc.h"
#include "ui/menu_tables.h"
#include "ui/menus.h"

void runMainLoop() {
    for (;;) {
        MouseReading reading = readMouse();
        int16_t pointerX = reading.x, pointerY = reading.y;
        graphicsDriver->movePointer(pointerX, pointerY);

        // The keyboard is not looked at while waiting for a button.
        while ((reading.buttons & 3) == 0) {
            reading = readMouse();
            if (reading.x != pointerX || reading.y != pointerY) {
                pointerX = reading.x;
                pointerY = reading.y;
                graphicsDriver->movePointer(pointerX, pointerY);
            }
        }

        reading = readMouse();
        // Bit 1 is the right button. The menu opens at the position read after release, and a quit
        // chosen in it ends the loop.
        if (reading.buttons & 2) {
            while (mouseButton(1)) {
                readMouse();
            }
            reading = readMouse();
            openMainMenu(reading.x, reading.y);
            if (quitRequested) {
                return;
            }
        }
        // The left button is handled after release. toolHandler is called unchecked, so it must be
        // set before the loop runs.
        if (mouseButton(0)) {
            while (mouseButton(0)) {
                readMouse();
            }
            reading = readMouse();
            toolHandler(reading.x, reading.y);
        }
        // The keyboard is checked once per pass, so a key ends the loop only after a button went
        // down.
        if (pc::keyWaiting()) {
            return;
        }
    }
}
