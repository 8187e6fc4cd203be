// The mouse driver's services (INT 33h): reset (0), show and hide (1, 2), position
// and buttons (3), set position (4), horizontal and vertical range (7, 8), motion
// counters (0Bh) and the event routine (0Ch). Without a mouse driver nobody answers
// INT 33h, and AX stays as the caller set it.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::mouse {

namespace {

// After a reset the driver works in the 640 x 200 space of CGA-era drivers.
constexpr int resetWidth = 640;
constexpr int resetHeight = 200;

void clampCursor(Driver& driver) {
    driver.cursorX = std::clamp(driver.cursorX, driver.minimumX, driver.maximumX);
    driver.cursorY = std::clamp(driver.cursorY, driver.minimumY, driver.maximumY);
}

void reset(Driver& driver) {
    driver.minimumX = 0;
    driver.maximumX = resetWidth - 1;
    driver.minimumY = 0;
    driver.maximumY = resetHeight - 1;
    driver.cursorX = resetWidth / 2;
    driver.cursorY = resetHeight / 2;
    driver.motionCountX = driver.motionCountY = 0;
    driver.countsSinceReadX = driver.countsSinceReadY = 0;
    driver.eventMask = 0;
    driver.eventRoutine = nullptr;
}

void setRange(int& minimum, int& maximum, uint16_t first, uint16_t second) {
    const int a = int16_t(first);
    const int b = int16_t(second);
    minimum = std::min(a, b);
    maximum = std::max(a, b);
}

} // namespace

void bootMouse(bool installed) {
    Driver& driver = pcState().mouse;
    driver = Driver{};
    driver.installed = installed;
    reset(driver);
    if (installed) {
        installInterrupt(0x33, mouseServices, layout::mouseDriverSegment, 0x0010);
    }
}

void mouseServices(pc::Regs& regs) {
    Driver& driver = pcState().mouse;
    switch (regs.ax) {
    case 0x0000:
        reset(driver);
        regs.ax = 0xFFFF;
        regs.bx = 2; // buttons
        break;
    case 0x0001: // show cursor: the program draws its own pointer
    case 0x0002: // hide cursor
        break;
    case 0x0003:
        regs.bx = driver.buttons;
        regs.cx = uint16_t(driver.cursorX);
        regs.dx = uint16_t(driver.cursorY);
        break;
    case 0x0004:
        driver.cursorX = int16_t(regs.cx);
        driver.cursorY = int16_t(regs.dx);
        clampCursor(driver);
        break;
    case 0x0007:
        setRange(driver.minimumX, driver.maximumX, regs.cx, regs.dx);
        clampCursor(driver);
        break;
    case 0x0008:
        setRange(driver.minimumY, driver.maximumY, regs.cx, regs.dx);
        clampCursor(driver);
        break;
    case 0x000B:
        regs.cx = driver.countsSinceReadX;
        regs.dx = driver.countsSinceReadY;
        driver.countsSinceReadX = driver.countsSinceReadY = 0;
        break;
    case 0x000C:
        driver.eventMask = regs.routine ? regs.cx : 0;
        driver.eventRoutine = regs.routine;
        break;
    default:
        break;
    }
}

} // namespace machine::mouse

namespace machine {

int mouseCursorX() {
    return pcState().mouse.cursorX;
}
int mouseCursorY() {
    return pcState().mouse.cursorY;
}
bool mouseInstalled() {
    return pcState().mouse.installed;
}
bool mouseEventRoutineInstalled() {
    return pcState().mouse.eventRoutine != nullptr;
}

} // namespace machine
