#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "support/paced_input.h"
#include "ui/palette_cycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

int rotations = 0;
machine::MouseButton endingButton = machine::MouseButton::Left;
int rotationsBeforeClick = 1;

void countRotation(int16_t, int16_t, const uint8_t*) {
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

class PaletteCycleTest : public ::testing::Test {
  protected:
    PacedInput input;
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
