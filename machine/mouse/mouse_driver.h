// The Microsoft-compatible mouse driver behind INT 33h: its own cursor within the
// ranges the program sets, the running motion counts, and the event routine it calls
// when the mouse moves or a button changes.
#pragma once

#include "machine/pc.h"

#include <cstdint>

namespace machine::mouse {

// Event bits as the event routine receives them in AX (and the mask selects).
constexpr uint16_t eventMove = 0x01;
constexpr uint16_t eventLeftDown = 0x02;
constexpr uint16_t eventLeftUp = 0x04;
constexpr uint16_t eventRightDown = 0x08;
constexpr uint16_t eventRightUp = 0x10;

struct Driver {
    bool installed = false;
    int cursorX = 0;
    int cursorY = 0;
    int minimumX = 0;
    int maximumX = 0;
    int minimumY = 0;
    int maximumY = 0;
    uint16_t buttons = 0;      // bit 0 left, bit 1 right
    uint16_t motionCountX = 0; // running totals, wrapping at 16 bits
    uint16_t motionCountY = 0;
    uint16_t countsSinceReadX = 0; // function 0Bh
    uint16_t countsSinceReadY = 0;
    uint16_t eventMask = 0;
    void (*eventRoutine)(const pc::Regs&) = nullptr;
    bool inEventRoutine = false;
};

// mouse_driver.cpp
void bootMouse(bool installed);
void mouseServices(pc::Regs& regs);

// mouse_events.cpp
void deliverMotion(int countX, int countY);
void deliverButton(int button, bool down); // 0 left, 1 right

} // namespace machine::mouse
