/*
 * Drives the mouse module through the emulated machine's mouse events. Each fixture boots a fresh
 * machine with a cleared mouseState. Every injected motion or button change is followed by
 * pc::idle, so the driver's handler has run before the state is read. The cases pin down centring
 * at start, the clamp one short of the maxima given to startMouse, the wider reach after
 * setMouseRange, button numbers and masks, events dropped while busy, and warping the driver's
 * cursor.
 */
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "machine/pc.h"

#include <gtest/gtest.h>

namespace {

class MouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mouseState = MouseState{};
        machine::Config config;
        machine::boot(config);
    }
    void TearDown() override { machine::powerOff(); }

    static void motion(int dx, int dy) {
        machine::mouseMotion(dx, dy);
        pc::idle();
    }
    static void button(machine::MouseButton which, bool down) {
        machine::mouseButton(which, down);
        pc::idle();
    }
};

TEST_F(MouseTest, StartCentresThePointerAndStopsOneShortOfTheLargestX) {
    ASSERT_EQ(startMouse(639, 479), 0);
    // Integer halves of 639 and 479.
    EXPECT_EQ(mouseState.mouseX, 319);
    EXPECT_EQ(mouseState.mouseY, 239);
    motion(3, 0);
    EXPECT_EQ(mouseState.mouseX, 322);
    motion(1000, 1000);
    // Clamped to 638 and 478, one below the maxima passed to startMouse.
    EXPECT_EQ(mouseState.mouseX, 638);
    EXPECT_EQ(mouseState.mouseY, 478);
    motion(-2000, -2000);
    EXPECT_EQ(mouseState.mouseX, 0);
    EXPECT_EQ(mouseState.mouseY, 0);
    EXPECT_EQ(mouseState.eventSeen, 1);
}

TEST_F(MouseTest, SetRangeCountsItsLimitsInclusively) {
    ASSERT_EQ(startMouse(639, 479), 0);
    setMouseRange(0, 639, 0, 479);
    motion(1000, 1000);
    // After setMouseRange the pointer reaches 640 by 480, one past the limits given, where
    // startMouse alone stopped at 638 by 478.
    EXPECT_EQ(mouseState.mouseX, 640);
    EXPECT_EQ(mouseState.mouseY, 480);
}

TEST_F(MouseTest, ButtonsAreTestedByNumber) {
    ASSERT_EQ(startMouse(639, 479), 0);
    button(machine::MouseButton::Right, true);
    // With only the right button down, 0 reads as up, 1 and 2 as non-zero, and 3 gives the mask 2;
    // adding the left button makes the mask 3.
    EXPECT_EQ(mouseButton(0), 0);
    EXPECT_NE(mouseButton(1), 0);
    EXPECT_NE(mouseButton(2), 0);
    EXPECT_EQ(mouseButton(3), 2);
    button(machine::MouseButton::Left, true);
    EXPECT_EQ(mouseButton(3), 3);
    button(machine::MouseButton::Right, false);
    button(machine::MouseButton::Left, false);
    EXPECT_EQ(readMouse().buttons, 0);
}

TEST_F(MouseTest, EventsArriveWhileBusyAreIgnored) {
    ASSERT_EQ(startMouse(639, 479), 0);
    mouseState.busy = 1;
    motion(10, 0);
    // The motion is dropped while busy is set, so X stays at 319.
    EXPECT_EQ(mouseState.mouseX, 319);
    mouseState.busy = 0;
    // The next event measures from the counts the driver reported last time it was taken.
    motion(5, 0);
    // 319 + 10 + 5 = 334: the 10 counts dropped while busy are picked up by the next event.
    EXPECT_EQ(mouseState.mouseX, 334);
}

TEST_F(MouseTest, WarpMovesTheDriversCursorToo) {
    ASSERT_EQ(startMouse(639, 479), 0);
    warpMouse(10, 20);
    EXPECT_EQ(machine::mouseCursorX(), 10);
    EXPECT_EQ(machine::mouseCursorY(), 20);
}

TEST(MouseWithoutDriver, StartFails) {
    machine::Config config;
    config.mouse = false;
    machine::boot(config);
    EXPECT_EQ(startMouse(639, 479), -1);
    machine::powerOff();
}

} // namespace
