// Where menus, boxes and dialogs open: inside the screen and on an even column,
// whatever place the pointer asks for.
#include "gfx/graphics_driver.h"
#include "interaction/box_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxPlacement, KeepsTheBoxInsideTheScreenOnAnEvenColumn) {
    const int16_t savedMaxX = screenMaxX, savedMaxY = screenMaxY;
    screenMaxX = 639;
    screenMaxY = 479;
    struct Case {
        const char* what;
        int16_t x, y, width, height;
        int16_t fittedX, fittedY;
    };
    const Case cases[] = {
        {"odd column moves left", 101, 51, 100, 40, 100, 51},
        {"above and left of the corner", -7, -3, 100, 40, 0, 0},
        {"last column and row reached exactly", 540, 440, 100, 40, 540, 440},
        {"past the right and bottom edges", 600, 460, 100, 40, 539, 439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int16_t x = c.x, y = c.y;
        fitBoxOnScreen(x, y, c.width, c.height);
        EXPECT_EQ(x, c.fittedX);
        EXPECT_EQ(y, c.fittedY);
    }
    screenMaxX = savedMaxX;
    screenMaxY = savedMaxY;
}

} // namespace
