/*
 * Tracks the pointer itself. startMouse checks for the INT 33h driver and installs
 * mouseEventRoutine, which turns the driver's motion counters into a position clamped to the
 * limits in mouseState. The other calls set ranges, move the pointer and read the state the
 * routine leaves behind.
 */
#include "interaction/mouse.h"

#include "machine/pc.h"

MouseState mouseState{};

namespace {

// Runs at interrupt level: plain stores only, never drawing.
void mouseEventRoutine(const pc::Regs& regs) {
    // The busy flag drops an event that arrives while another is still being handled.
    if (mouseState.busy) {
        return;
    }
    mouseState.busy = 1;
    const int16_t countX = int16_t(regs.si), countY = int16_t(regs.di);
    // Movement is the difference from the last counters, taken in 16 bits so that a wrapping
    // counter still gives a small step.
    const int16_t dx = int16_t(countX - mouseState.lastCountX);
    const int16_t dy = int16_t(countY - mouseState.lastCountY);
    mouseState.lastCountX = countX;
    mouseState.lastCountY = countY;
    int x = mouseState.mouseX + dx, y = mouseState.mouseY + dy;
    x = x < 0 ? 0 : x > mouseState.limitX ? mouseState.limitX : x;
    y = y < 0 ? 0 : y > mouseState.limitY ? mouseState.limitY : y;
    mouseState.mouseX = int16_t(x);
    mouseState.mouseY = int16_t(y);
    mouseState.buttons = int16_t(regs.bx);
    mouseState.eventSeen = 1;
    mouseState.busy = 0;
}

void mouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    pc::intr(0x33, regs);
}

} // namespace

int16_t startMouse(int16_t width, int16_t height) {
    pc::Regs regs;
    regs.ax = 0;
    pc::intr(0x33, regs);
    // Function 0 reports an installed driver with 0xFFFF in ax.
    if (regs.ax != 0xFFFF) {
        return -1;
    }
    regs = pc::Regs{};
    regs.ax = 12;
    // Mask 0x1F asks for the routine on movement and on left and right presses and releases.
    regs.cx = 0x1F;
    regs.routine = mouseEventRoutine;
    pc::intr(0x33, regs);
    reinitialiseMouseLimits(width, height);
    return 0;
}

void reinitialiseMouseLimits(int16_t width, int16_t height) {
    mouseCall(7, 0, uint16_t(width - 1));
    mouseCall(8, 0, uint16_t(height - 1));
    mouseState.limitX = int16_t(width - 1);
    mouseState.limitY = int16_t(height - 1);
    // The pointer starts in the middle of the new range, both in mouseState and in the driver.
    warpMouse(int16_t(width >> 1), int16_t(height >> 1));
}

void mouseOff() {
    mouseCall(0);
}

void setMouseRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    mouseCall(7, uint16_t(xMin), uint16_t(xMax));
    mouseCall(8, uint16_t(yMin), uint16_t(yMax));
    mouseState.limitX = int16_t(xMax - xMin + 1);
    mouseState.limitY = int16_t(yMax - yMin + 1);
}

int16_t mouseButton(int16_t n) {
    if (n == 0) {
        return int16_t(mouseState.buttons & 1);
    }
    if (n == 3) {
        return mouseState.buttons;
    }
    // Any other n tests the right button, giving 2 rather than 1 when it is down.
    return int16_t(mouseState.buttons & 2);
}

void warpMouse(int16_t x, int16_t y) {
    mouseState.mouseX = x;
    mouseState.mouseY = y;
    mouseCall(4, uint16_t(x), uint16_t(y));
}

MouseReading readMouse() {
    // Each reading calls pc::idle first, so the wait loops over readMouse idle on every pass.
    pc::idle();
    return MouseReading{mouseState.buttons, mouseState.mouseX, mouseState.mouseY};
}

void waitButtonsUp() {
    while (readMouse().buttons & 3) {
    }
}
