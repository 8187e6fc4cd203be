/*
 * Tests the mouse driver behind interrupt 0x33. Events reach eventRoutine, which records each
 * call's registers in the file-wide events vector; SetUp clears that vector and boots the machine.
 * Host motion and button changes are queued and delivered only at pc::idle, so the motion and
 * button helpers call idle right after. The routine runs only for events whose bit is set in the
 * mask given to function 0x0C.
 */
#include "machine/machine_fixture.h"

#include <vector>

namespace {

using machinetest::PcTest;

// Holds the registers the driver passes to the routine: event bits in AX, button state in BX,
// cursor in CX and DX, running motion counts in SI and DI.
struct Event {
    uint16_t ax, bx, cx, dx, si, di;
    bool operator==(const Event&) const = default;
};
// File-wide because the routine is a plain function pointer with no object to hold state.
std::vector<Event> events;

void eventRoutine(const pc::Regs& regs) {
    events.push_back({regs.ax, regs.bx, regs.cx, regs.dx, regs.si, regs.di});
}

class MouseDriverTest : public PcTest {
  protected:
    void SetUp() override {
        events.clear();
        machine::boot({});
    }
    static pc::Regs mouse(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
        pc::Regs regs;
        regs.ax = function;
        regs.cx = cx;
        regs.dx = dx;
        pc::intr(0x33, regs);
        return regs;
    }
    // Function 0x0C installs the routine for the events whose bits are set in CX.
    static void install(uint16_t mask) {
        pc::Regs regs;
        regs.ax = 0x000C;
        regs.cx = mask;
        regs.routine = eventRoutine;
        pc::intr(0x33, regs);
    }
    static void motion(int x, int y) {
        machine::mouseMotion(x, y);
        pc::idle();
    }
    static void button(machine::MouseButton which, bool down) {
        machine::mouseButton(which, down);
        pc::idle();
    }
};

// Reset answers 0xFFFF in AX with the button count in BX, and puts the cursor at 320,100.
TEST_F(MouseDriverTest, ResetAnswersWithTwoButtonsAndCentresTheCursor) {
    const pc::Regs regs = mouse(0x0000);
    EXPECT_EQ(regs.ax, 0xFFFF);
    EXPECT_EQ(regs.bx, 2);
    EXPECT_EQ(machine::mouseCursorX(), 320);
    EXPECT_EQ(machine::mouseCursorY(), 100);
    EXPECT_TRUE(machine::mouseInstalled());
}

TEST_F(MouseDriverTest, WithoutADriverNothingAnswers) {
    machine::Config config;
    config.mouse = false;
    machine::boot(config);
    const pc::Regs regs = mouse(0x0000);
    EXPECT_EQ(regs.ax, 0x0000);
    EXPECT_EQ(regs.bx, 0x0000);
    EXPECT_FALSE(machine::mouseInstalled());
    install(0x1F);
    EXPECT_FALSE(machine::mouseEventRoutineInstalled());
}

// The ranges set X to 0-99 and Y to 0-49, with the cursor at 50,25. Each move reports 0x01, with
// CX,DX as the clamped cursor and SI,DI as running counts. First 3,0, then -2 (0xFFFE),2. Adding
// 200 gives counts 198,202 while the cursor stops at 99,49. The final -1 makes 197 and cursor X
// 98.
TEST_F(MouseDriverTest, TheRoutineGetsRunningCountsAndTheClampedCursor) {
    mouse(0x0007, 0, 99);
    mouse(0x0008, 0, 49);
    mouse(0x0004, 50, 25);
    install(0x1F);
    ASSERT_TRUE(machine::mouseEventRoutineInstalled());
    motion(3, 0);
    motion(-5, 2);
    motion(200, 200); // past both maxima: the cursor stops, the counts do not
    motion(-1, 0);
    const std::vector<Event> expected = {
        {0x01, 0, 53, 25, 3, 0},
        {0x01, 0, 48, 27, 0xFFFE, 2},
        {0x01, 0, 99, 49, 198, 202},
        {0x01, 0, 98, 49, 197, 202},
    };
    EXPECT_EQ(events, expected);
}

// Three moves of 30000 sum to 90000, which SI keeps modulo 65536. DI holds -90000 the same way.
TEST_F(MouseDriverTest, RunningCountsWrapAtSixteenBits) {
    install(0x01);
    motion(30000, -30000);
    motion(30000, -30000);
    motion(30000, -30000);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back().si, uint16_t(90000));
    EXPECT_EQ(events.back().di, uint16_t(-90000));
}

TEST_F(MouseDriverTest, ButtonEventsCarryTheirBitsAndTheButtonState) {
    struct Step {
        machine::MouseButton button;
        bool down;
        uint16_t event, buttons;
    };
    using machine::MouseButton;
    // The event bits are 0x02 left down, 0x04 left up, 0x08 right down and 0x10 right up. BX has
    // bit 0 for left and bit 1 for right, the same state function 0x03 returns.
    const Step steps[] = {
        {MouseButton::Left, true, 0x02, 0x01},
        {MouseButton::Right, true, 0x08, 0x03},
        {MouseButton::Left, false, 0x04, 0x02},
        {MouseButton::Right, false, 0x10, 0x00},
    };
    install(0x1F);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        events.clear();
        button(step.button, step.down);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].ax, step.event);
        EXPECT_EQ(events[0].bx, step.buttons);
        EXPECT_EQ(mouse(0x0003).bx, step.buttons);
    }
    button(MouseButton::Left, false); // already up: no event
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MouseDriverTest, TheMaskSelectsEvents) {
    install(0x02 | 0x10); // left down, right up
    motion(1, 1);
    button(machine::MouseButton::Left, true);
    button(machine::MouseButton::Left, false);
    button(machine::MouseButton::Right, true);
    button(machine::MouseButton::Right, false);
    // The motion (0x01), left up and right down fall outside the mask, so only two events arrive.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ax, 0x02);
    EXPECT_EQ(events[1].ax, 0x10);
}

TEST_F(MouseDriverTest, ResetForgetsTheRoutine) {
    install(0x1F);
    mouse(0x0000);
    EXPECT_FALSE(machine::mouseEventRoutineInstalled());
    motion(5, 5);
    button(machine::MouseButton::Left, true);
    EXPECT_TRUE(events.empty());
}

// Both events wait in the queue until idle, then arrive in the order they happened.
TEST_F(MouseDriverTest, EventsWaitForTheNextIdlePoint) {
    install(0x1F);
    machine::mouseMotion(1, 0);
    machine::mouseButton(machine::MouseButton::Left, true);
    EXPECT_TRUE(machine::inputPending());
    EXPECT_TRUE(events.empty());
    pc::idle();
    EXPECT_FALSE(machine::inputPending());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ax, 0x01);
    EXPECT_EQ(events[1].ax, 0x02);
}

// Minimum and maximum may come in either order, so X spans 100-300 and Y 10-20. Position 500,0
// therefore clamps to 300,10.
TEST_F(MouseDriverTest, RangesMayBeGivenEitherWayRoundAndClampThePosition) {
    mouse(0x0007, 300, 100);
    mouse(0x0008, 10, 20);
    mouse(0x0004, 500, 0);
    EXPECT_EQ(machine::mouseCursorX(), 300);
    EXPECT_EQ(machine::mouseCursorY(), 10);
    const pc::Regs regs = mouse(0x0003);
    EXPECT_EQ(regs.cx, 300);
    EXPECT_EQ(regs.dx, 10);
}

} // namespace
