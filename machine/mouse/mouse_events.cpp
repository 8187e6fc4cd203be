// What the mouse hardware reports, as the driver's interrupt handler sees it: motion
// counts move its cursor one for one within the ranges and add to the running counts;
// button changes update the button bits. Then the driver calls the program's event
// routine when the event is in its mask.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::mouse {

namespace {

void callEventRoutine(Driver& driver, uint16_t events) {
    if (!driver.eventRoutine || !(events & driver.eventMask) || driver.inEventRoutine) {
        return;
    }
    pc::Regs regs;
    regs.ax = events;
    regs.bx = driver.buttons;
    regs.cx = uint16_t(driver.cursorX);
    regs.dx = uint16_t(driver.cursorY);
    regs.si = driver.motionCountX;
    regs.di = driver.motionCountY;
    driver.inEventRoutine = true;
    struct Done {
        Driver& driver;
        ~Done() { driver.inEventRoutine = false; }
    } done{driver};
    driver.eventRoutine(regs);
}

} // namespace

void deliverMotion(int countX, int countY) {
    Driver& driver = pcState().mouse;
    if (!driver.installed || (countX == 0 && countY == 0)) {
        return;
    }
    // A host may report anything; a mouse never moves more than 16 bits' worth at once.
    countX = std::clamp(countX, -32768, 32767);
    countY = std::clamp(countY, -32768, 32767);
    driver.motionCountX = uint16_t(driver.motionCountX + countX);
    driver.motionCountY = uint16_t(driver.motionCountY + countY);
    driver.countsSinceReadX = uint16_t(driver.countsSinceReadX + countX);
    driver.countsSinceReadY = uint16_t(driver.countsSinceReadY + countY);
    driver.cursorX = std::clamp(driver.cursorX + countX, driver.minimumX, driver.maximumX);
    driver.cursorY = std::clamp(driver.cursorY + countY, driver.minimumY, driver.maximumY);
    callEventRoutine(driver, eventMove);
}

void deliverButton(int button, bool down) {
    Driver& driver = pcState().mouse;
    const uint16_t bit = button == 0 ? 0x01 : 0x02;
    if (!driver.installed || ((driver.buttons & bit) != 0) == down) {
        return;
    }
    driver.buttons = down ? uint16_t(driver.buttons | bit) : uint16_t(driver.buttons & ~bit);
    uint16_t event = 0;
    if (button == 0) {
        event = down ? eventLeftDown : eventLeftUp;
    } else {
        event = down ? eventRightDown : eventRightUp;
    }
    callEventRoutine(driver, event);
}

} // namespace machine::mouse
