// A host for tests that drive the program's mouse loops in process: one queued action
// per idle point, and a pressed button released at the idle point after the press was seen.
#pragma once

#include "interaction/mouse.h"
#include "machine/machine.h"

#include <deque>
#include <functional>

class PacedInput : public machine::Host {
  public:
    std::deque<std::function<void()>> actions;
    void idle() override {
        if (mouseState.buttons & 3) {
            machine::mouseButton(machine::MouseButton::Left, false);
            machine::mouseButton(machine::MouseButton::Right, false);
        } else if (!actions.empty()) {
            actions.front()();
            actions.pop_front();
        }
    }
};
