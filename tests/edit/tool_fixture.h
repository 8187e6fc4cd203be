// Tools run in process on a started 640 x 480 VESA screen, with the mouse driven one
// queued action per idle point: the pointer is moved to screen positions and a button
// pressed there (the paced host releases it at the next idle point).
#pragma once

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"
#include "machine/machine.h"
#include "support/paced_input.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

class ToolTest : public VesaScreenTest {
  protected:
    PacedInput input;
    int pointerX = 0, pointerY = 0;

    void SetUp() override {
        startScreen(VesaMode640x480x8);
        machine::attachHost(&input);
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
        setDrawingDefaults();
        interfaceColours.white = 255;
        placementByTool = 0;
        applyDrawingState();
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }

    // The pointer where the main loop saw the click that starts a tool.
    void clickedAt(int x, int y) {
        warpMouse(int16_t(x), int16_t(y));
        pointerX = x;
        pointerY = y;
    }
    void moveTo(int x, int y) {
        const int dx = x - pointerX, dy = y - pointerY;
        input.actions.push_back([dx, dy] { machine::mouseMotion(dx, dy); });
        pointerX = x;
        pointerY = y;
    }
    void press(machine::MouseButton button) {
        input.actions.push_back([button] { machine::mouseButton(button, true); });
    }
    void leftAt(int x, int y) {
        moveTo(x, y);
        press(machine::MouseButton::Left);
    }
    void rightAt(int x, int y) {
        moveTo(x, y);
        press(machine::MouseButton::Right);
    }
};
