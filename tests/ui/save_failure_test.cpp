// A save that writes nothing says so: RAW and PAL saves whose file cannot be created
// or written show a message box, and a save that worked shows none.
#include "edit/box_marking.h"
#include "ems/ems_stack.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "support/vesa_screen.h"
#include "ui/load_save_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps the screen as it was when the program first waited for a click, then clicks.
class ClickingHost : public machine::Host {
  public:
    int waits = 0;
    std::vector<uint8_t> screenWhileWaiting;
    void idle() override {
        if (mouseState.buttons & 3) {
            machine::mouseButton(machine::MouseButton::Left, false);
            return;
        }
        if (waits++ == 0) {
            screenWhileWaiting.assign(640 * 480, 0);
            graphicsDriver->readBlock(0, 0, 640, 480, screenWhileWaiting.data());
        }
        machine::mouseButton(machine::MouseButton::Left, true);
    }
};

class SaveFailureTest : public VesaScreenTest {
  protected:
    ClickingHost host;
    void SetUp() override {
        VesaScreenTest::SetUp();
        // Names that lead to a device that takes no bytes.
        std::filesystem::create_symlink("/dev/full", folder / "FULL.RAW");
        std::filesystem::create_symlink("/dev/full", folder / "FULL.PAL");
        startScreen(VesaMode640x480x8);
        readBackPalette(); // the interface colours the box is drawn in
        ASSERT_EQ(setUpEms(), 1);
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
        machine::attachHost(&host);
        markedBox.box = Rect16{0, 0, 8, 8};
        markedBox.set = 1;
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }
};

TEST_F(SaveFailureTest, ASaveThatWritesNothingShowsABoxAndOneThatWorkedNone) {
    struct Case {
        const char* name;
        bool fails;
    };
    const Case cases[] = {
        {"Q:\\OUT.RAW", true},  {"D:\\NOFOLDER\\OUT.PAL", true}, {"D:\\FULL.RAW", true},
        {"D:\\FULL.PAL", true}, {"D:\\OUT.RAW", false},          {"D:\\OUT.PAL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = ClickingHost{};
        std::string name = c.name;
        EXPECT_EQ(save_image_file(name.data()), 0);
        EXPECT_EQ(host.waits > 0, c.fails);
        if (c.fails) {
            // The box stood on the screen until the click, and left nothing behind.
            EXPECT_TRUE(std::any_of(host.screenWhileWaiting.begin(), host.screenWhileWaiting.end(),
                                    [](uint8_t pixel) { return pixel != 0; }));
            EXPECT_EQ(readIndices(0, 0, 640, 480), std::vector<uint8_t>(640 * 480, 0));
        }
    }
}

} // namespace
