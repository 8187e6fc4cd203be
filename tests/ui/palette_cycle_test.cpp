#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "support/paced_input.h"
#include "ui/palette_cycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

int rotations = 0;
machine::MouseButton endingButton = machine::MouseButton::Left;
int rotationsBeforeClick = 1;
int idlePoints = 0;
std::vector<int> idlePointsAtRotation;

void countRotation(int16_t, int16_t, const uint8_t*) {
    idlePointsAtRotation.push_back(idlePoints);
    if (++rotations == rotationsBeforeClick) {
        machine::mouseButton(endingButton, true);
    }
}
void nothing() {}
void nothingWith(int16_t) {}
void setEntry(int16_t, int16_t, int16_t, int16_t) {}
// The display answers with the program's own palette, so read back keeps it.
void getEntry(int16_t index, uint8_t* rgb) {
    rgb[0] = currentPalette.entries[index & 255].red;
    rgb[1] = currentPalette.entries[index & 255].green;
    rgb[2] = currentPalette.entries[index & 255].blue;
}

// The delay between rotations shows as idle points: the busy wait passes one every 1024
// counts.
class CountingInput : public PacedInput {
  public:
    void idle() override {
        ++idlePoints;
        PacedInput::idle();
    }
};

class PaletteCycleTest : public ::testing::Test {
  protected:
    CountingInput input;
    void SetUp() override {
        machine::boot(machine::Config{});
        machine::attachHost(&input);
        recordDevice(DeviceVesa, 2);
        driverTable = GraphicsDriver{};
        driverTable.hidePointer = nothing;
        driverTable.showPointer = nothing;
        driverTable.waitIdle = nothing;
        driverTable.setPaletteRange = countRotation;
        driverTable.setPaletteEntry = setEntry;
        driverTable.getPaletteEntry = getEntry;
        driverTable.setPointerColour = nothingWith;
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(639, 479), 0);
        currentPalette = *builtInPalette(PaletteGreyScale);
        rotations = 0;
        idlePoints = 0;
        idlePointsAtRotation.clear();
    }
    void TearDown() override { machine::powerOff(); }
};

TEST_F(PaletteCycleTest, LeftButtonKeepsTheCycledPalette) {
    rotationsBeforeClick = 3;
    endingButton = machine::MouseButton::Left;
    cyclePalette();
    EXPECT_EQ(rotations, 3);
    EXPECT_EQ(currentPalette.entries[0].red, 3);
    EXPECT_EQ(currentPalette.entries[253].red, 0);
}

TEST_F(PaletteCycleTest, MinusReversesAtOnce) {
    machine::keyPress('-');
    rotationsBeforeClick = 2;
    endingButton = machine::MouseButton::Left;
    cyclePalette();
    EXPECT_EQ(currentPalette.entries[0].red, 254);
    EXPECT_EQ(currentPalette.entries[2].red, 0);
}

TEST_F(PaletteCycleTest, PlusTurnsForwardsAgain) {
    // One key a rotation: back one, forwards one, forwards one.
    machine::keyPress('-');
    machine::keyPress('+');
    rotationsBeforeClick = 3;
    endingButton = machine::MouseButton::Left;
    cyclePalette();
    EXPECT_EQ(currentPalette.entries[0].red, 1);
    EXPECT_EQ(currentPalette.entries[254].red, 255);
    EXPECT_EQ(currentPalette.entries[255].red, 0);
}

TEST_F(PaletteCycleTest, DigitsSetTheDelayBetweenRotations) {
    // A digit d waits d * 5000 counts, one idle point every 1024 of them: 15000 counts
    // pass 15 idle points, 45000 pass 44. Each key is read before its rotation, so the
    // first digit sets the wait after the first rotation; the "0" after it lets the
    // click that ends the cycle be seen at once.
    struct Case {
        const char* keys;
        int extraIdlePoints;
    };
    const Case cases[] = {{"00", 0}, {"30", 15}, {"90", 44}, {"10", 5}};
    int baseGap = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TearDown();
        SetUp();
        for (const char* key = c.keys; *key != 0; ++key) {
            machine::keyPress(*key);
        }
        rotationsBeforeClick = 2;
        endingButton = machine::MouseButton::Left;
        cyclePalette();
        ASSERT_EQ(idlePointsAtRotation.size(), 2u);
        const int gap = idlePointsAtRotation[1] - idlePointsAtRotation[0];
        if (baseGap < 0) {
            baseGap = gap;
        }
        EXPECT_EQ(gap - baseGap, c.extraIdlePoints);
    }
}

TEST_F(PaletteCycleTest, SpacePausesUntilTheNextKeyWhichIsIgnored) {
    machine::keyPress(' ');
    input.actions.push_back([] {});
    input.actions.push_back([] { machine::keyPress('-'); }); // read by the pause, ignored
    rotationsBeforeClick = 1;
    endingButton = machine::MouseButton::Left;
    cyclePalette();
    EXPECT_EQ(currentPalette.entries[0].red, 1); // still forwards
}

TEST_F(PaletteCycleTest, RightButtonUndoesTheCycle) {
    rotationsBeforeClick = 5;
    endingButton = machine::MouseButton::Right;
    cyclePalette();
    EXPECT_EQ(rotations, 5);
    EXPECT_EQ(currentPalette.entries[0].red, 0);
    EXPECT_EQ(currentPalette.entries[200].red, 200);
}

} // namespace
