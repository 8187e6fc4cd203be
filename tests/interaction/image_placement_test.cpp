// Placing a loaded image by dragging its outline: where the image lands for images
// up to the largest side a reader accepts, and the pointer limits afterwards.
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"
#include "machine/machine.h"
#include "support/paced_input.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

class ImagePlacementTest : public VesaScreenTest {
  protected:
    PacedInput input;
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
        machine::attachHost(&input);
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
        placementByTool = 0;
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }
};

TEST_F(ImagePlacementTest, TheOutlineFollowsThePointerForImagesUpToTheLargestSide) {
    // The drag starts with the pointer at the centre of (screen + image) and the image
    // hanging to its upper left; 100 counts left and up move the image by as much.
    struct Case {
        int16_t width, height;
    };
    const Case cases[] = {{200, 100}, {32767, 10}, {10, 32767}, {32767, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        input.actions = {[] { machine::mouseMotion(-100, -100); },
                         [] { machine::mouseButton(machine::MouseButton::Left, true); }};
        ASSERT_EQ(placeImage(c.width, c.height), 0);
        EXPECT_EQ(imageOriginX, (screenMaxX + c.width) / 2 - 100 - c.width);
        EXPECT_EQ(imageOriginY, (screenMaxY + c.height) / 2 - 100 - c.height);
        // The pointer is back within the screen's limits.
        EXPECT_EQ(mouseState.limitX, screenMaxX - 1);
        EXPECT_EQ(mouseState.limitY, screenMaxY - 1);
    }
}

} // namespace
