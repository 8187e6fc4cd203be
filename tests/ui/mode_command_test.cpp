// The mode command: the back-end changes the mode, and the command brings what
// follows from the new depth and size along: block output, true-colour flag and the
// pointer's limits.
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/block_output.h"
#include "interaction/mouse.h"
#include "support/vesa_screen.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/menus.h"
#include "ui/state_commands.h"

#include <gtest/gtest.h>

namespace {

class ModeCommandTest : public VesaScreenTest {};

TEST_F(ModeCommandTest, TheNewModesDepthAndSizeReachTheEditorAndThePointer) {
    struct Case {
        int16_t row;
        bool trueColour;
        BlockOutputRoutine output;
        int16_t limitX, limitY;
    };
    // The mode command opens the pointer's range to one beyond the largest x and y.
    const Case cases[] = {
        {VesaMode640x480x15, true, blockOutputIndexed16, 640, 480},
        {VesaMode1024x768x8, false, blockOutputIndexed8, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        startScreen(VesaMode640x480x8);
        readBackPalette();
        buildMenus();
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
        MenuItem item{};
        item.value = int16_t(c.row + 1);
        EXPECT_EQ(changeModeItem(&item), 1);
        EXPECT_EQ(trueColourDisplay(), c.trueColour);
        EXPECT_EQ(blockOutputFor(currentModeEntry->bitsPerPixel, PaletteUse::Indexed), c.output);
        EXPECT_EQ(mouseState.limitX, c.limitX);
        EXPECT_EQ(mouseState.limitY, c.limitY);
    }
}

// A mode the board refuses leaves the mode in use: nothing follows from the choice,
// and the list, whose choice the menu had already ticked, shows the mode in use again.
TEST_F(ModeCommandTest, AModeTheBoardRefusesChangesNothingBehindIt) {
    startScreen(VesaMode640x480x8);
    readBackPalette();
    buildMenus();
    mouseState = MouseState{};
    ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
    mouseState.limitX = 77;
    graphicsDriver->setMode = [](int16_t) {}; // the board keeps its mode
    MenuItem* modes = menuRegistry[MenuModes].items;
    ASSERT_NE(modes, nullptr);
    MenuItem& chosen = modes[VesaMode1024x768x8];
    modes[VesaMode640x480x8].checked = 0;
    chosen.checked = 1;
    EXPECT_EQ(changeModeItem(&chosen), 1);
    EXPECT_EQ(currentMode, VesaMode640x480x8);
    EXPECT_EQ(modes[VesaMode640x480x8].checked, 1);
    EXPECT_EQ(chosen.checked, 0);
    EXPECT_EQ(blockOutputFor(currentModeEntry->bitsPerPixel, PaletteUse::Indexed),
              blockOutputIndexed8);
    EXPECT_EQ(mouseState.limitX, 77);
}

} // namespace
