// The window's layout: the PC's picture scaled by whole numbers above the message
// strip, both inside the window, and a window size that fits the desktop.
#include "host/message_strip.h"
#include "host/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(WindowLayout, PictureAndStripShareTheWindow) {
    struct Case {
        const char* what;
        int outputWidth, outputHeight, pictureWidth, pictureHeight;
        int scale;
    };
    // Worked case: at 1100 wide, scale 2 would need 640 * 2 = 1280 columns, so the scale is 1
    // despite the 2000 rows. For 1024 x 768 on 3840 x 2160, scale 3 would need 2304 rows, so the
    // scale is 2.
    const Case cases[] = {
        // 480 * 2 plus the strip is more than 990: the strip costs the second scale.
        {"a desktop just too low for scale 2 with the strip", 1920, 990, 640, 480, 1},
        {"room for scale 2 and its strip", 1920, 1080, 640, 480, 2},
        {"the width limits", 1100, 2000, 640, 480, 1},
        {"a window smaller than the picture", 300, 200, 640, 480, 1},
        {"1024 x 768 on a large desktop", 3840, 2160, 1024, 768, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const host::WindowLayout layout =
            host::layOutWindow(c.outputWidth, c.outputHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(layout.pictureScale, c.scale);
        EXPECT_EQ(layout.picture.width, c.pictureWidth * c.scale);
        EXPECT_EQ(layout.picture.height, c.pictureHeight * c.scale);
        EXPECT_EQ(layout.strip.height, host::MessageStrip::height(layout.textScale));
        // The strip sits on the window's bottom edge. In a window lower than the strip, its bottom
        // is at its own height instead, which puts strip.y at 0.
        EXPECT_EQ(layout.strip.y + layout.strip.height,
                  std::max(c.outputHeight, layout.strip.height));
        // The picture must start at or below the top and end above the strip only when both fit
        // together; the 300 x 200 case skips this check.
        if (layout.picture.height + layout.strip.height <= c.outputHeight) {
            EXPECT_GE(layout.picture.y, 0);
            EXPECT_LE(layout.picture.y + layout.picture.height, layout.strip.y);
        }
    }
}

TEST(WindowLayout, TheWindowSizeForAScaleLaysOutAtThatScale) {
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        int width = 0;
        int height = 0;
        // windowSize returns its result through the two references.
        host::windowSize(640, 480, scale, width, height);
        EXPECT_EQ(width, 640 * scale);
        // The height is more than the scaled picture because it includes the strip.
        EXPECT_GT(height, 480 * scale);
        // Laying out the exact size windowSize gave must give back that same scale, with the
        // picture at the top and the strip right under it.
        const host::WindowLayout layout = host::layOutWindow(width, height, 640, 480);
        EXPECT_EQ(layout.pictureScale, scale);
        EXPECT_EQ(layout.picture.y, 0);
        EXPECT_EQ(layout.strip.y, 480 * scale);
    }
}

} // namespace
