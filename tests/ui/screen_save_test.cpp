// "save screen" on a stack that cannot take the screen keeps nothing of itself, so that
// "restore screen" never puts some other area over the whole screen.
#include "ems/ems_stack.h"
#include "gfx/graphics_driver.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"
#include "ui/screen_save_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScreenSaveTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        startScreen(VesaMode640x480x8);
        ASSERT_EQ(setUpEms(), 1);
        screenSaved = 0;
    }
};

TEST_F(ScreenSaveTest, AScreenTheStackCannotTakeIsNotMarkedSaved) {
    for (int i = 0; i < 32; ++i) {
        graphicsDriver->saveArea(0, 0, 8, 8);
    }
    CapturedStdout captured;
    saveScreen();
    EXPECT_EQ(captured.text(), "EMM stack full!\n");
    EXPECT_EQ(screenSaved, 0);
    EXPECT_EQ(emsStack.count, 32);
}

TEST_F(ScreenSaveTest, AScreenThatFitsIsSavedAndRestored) {
    const std::vector<uint8_t> before = readIndices(0, 0, 640, 480);
    saveScreen();
    EXPECT_EQ(screenSaved, 1);
    EXPECT_EQ(emsStack.count, 1);
    graphicsDriver->setColour(7);
    graphicsDriver->fillRect(0, 0, 640, 480);
    restoreScreen();
    EXPECT_EQ(screenSaved, 0);
    EXPECT_EQ(readIndices(0, 0, 640, 480), before);
}

} // namespace
