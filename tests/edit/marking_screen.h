// The VESA screen with the mouse started and input queued by the test, for the mark
// menu's commands run in process. A command that waits for input the test did not
// queue ends the test instead of hanging it.
#pragma once

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/paced_input.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <string>

class QueuedInput : public PacedInput {
  public:
    int idleWithoutInput = 0;
    void idle() override {
        if (!actions.empty()) {
            idleWithoutInput = 0;
        } else if ((mouseState.buttons & 3) == 0 && ++idleWithoutInput > 1000) {
            throw machine::ProgramExit{3};
        }
        PacedInput::idle();
    }
};

class MarkingScreenTest : public VesaScreenTest {
  protected:
    QueuedInput input;

    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
        setDrawingDefaults();
        machine::attachHost(&input);
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }

    void moveTo(int x, int y) {
        input.actions.push_back(
            [x, y] { machine::mouseMotion(x - mouseState.mouseX, y - mouseState.mouseY); });
    }
    void press(machine::MouseButton button) {
        input.actions.push_back([button] { machine::mouseButton(button, true); });
    }
    void clickAt(int x, int y) {
        moveTo(x, y);
        press(machine::MouseButton::Left);
    }

    // Runs a menu command and returns what it printed.
    template <typename Command> static std::string printedBy(Command command) {
        CapturedStdout captured;
        try {
            command();
        } catch (const machine::ProgramExit&) {
            ADD_FAILURE() << "the command waited for input that never came";
        }
        return captured.text();
    }
};
