/*
 * Tests menu sizing and the mode list's labels with no display. SetUp records a VESA device,
 * blanks the driver table, measures text at 8 pixels per character with 8 x 12 cells, and empties
 * the mode table. registerAllMenus lays menus out from those values, and relayoutMenus lays them
 * out again after the font changes. Each registration rebuilds the mode menu from modeTable and
 * modeCount.
 */
#include "gfx/graphics_driver.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int32_t eightPixelsPerCharacter(const char* text) {
    return int32_t(std::strlen(text)) * 8;
}

class MenuLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recordDevice(DeviceVesa, 2);
        driverTable = GraphicsDriver{};
        driverTable.textWidth = eightPixelsPerCharacter;
        // The layout reads the cell size for its margin and row height: 10 cells make 80 pixels,
        // and each row is the cell height plus 3.
        displayInfo->cellWidth = 8;
        displayInfo->cellHeight = 12;
        modeCount = 0;
    }
};

TEST_F(MenuLayoutTest, SizeFollowsTheLongestLabelAndTheItemCount) {
    registerAllMenus();
    struct Case {
        int menu;
        int width, height;
    };
    // width: longest label x 8 + 10 cells; height: 20 + n x (12 + 3)
    const Case cases[] = {
        {MenuMain, 5 * 8 + 80, 20 + 8 * 15},
        {MenuState, 15 * 8 + 80, 20 + 11 * 15},
        {MenuRasterOp, 11 * 8 + 80, 20 + 22 * 15},
        {MenuFill, 8 * 8 + 80, 20 + 2 * 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(menuRegistry[c.menu].menuId, c.menu);
        EXPECT_EQ(menuRegistry[c.menu].spare, c.menu + 50);
        EXPECT_EQ(menuRegistry[c.menu].menuWidth, c.width);
        EXPECT_EQ(menuRegistry[c.menu].menuHeight, c.height);
    }
    // Registry slot 9 stays unregistered, with id -1, while the count is eleven.
    EXPECT_EQ(menuRegistry[9].menuId, -1);
    EXPECT_EQ(menuCount, 11);
}

TEST_F(MenuLayoutTest, ReLayoutFollowsTheFont) {
    registerAllMenus();
    displayInfo->cellWidth = 12;
    displayInfo->cellHeight = 18;
    driverTable.textWidth = [](const char* text) { return int32_t(std::strlen(text)) * 12; };
    relayoutMenus();
    // With 12 x 18 cells the margin becomes 120 pixels and rows 18 + 4 = 22, so Main is 180 wide
    // and 196 tall.
    EXPECT_EQ(menuRegistry[MenuMain].menuWidth, 5 * 12 + 120);
    EXPECT_EQ(menuRegistry[MenuMain].menuHeight, 20 + 8 * (18 + 4));
}

TEST_F(MenuLayoutTest, ModeListLabelsByDepth) {
    const VideoModeEntry rows[] = {
        {640, 480, 8, 640, 8, 1, 256}, {800, 600, 16, 1600, 8, 1, 256},
        {1024, 768, 24, 0, 8, 1, 256}, {1280, 1024, 32, 0, 8, 1, 256},
        {320, 200, 4, 160, 8, 1, 16},  {640, 350, 2, 160, 8, 1, 4},
    };
    modeCount = 6;
    // A list built before, with a label on every row, leaves none of them behind.
    for (int i = 0; i < modeCount; ++i) {
        modeTable[i] = rows[0];
    }
    registerAllMenus();
    for (int i = 0; i < modeCount; ++i) {
        modeTable[i] = rows[i];
    }
    // The second registration runs over a list whose every row was labelled from rows[0].
    registerAllMenus();
    const MenuItem* items = menuRegistry[MenuModes].items;
    EXPECT_STREQ(items[0].label, "640 x 480, 256 colors");
    // 16-bit rows read 32,768 colours. Both 24 and 32 bits read 16.7 million, 4 bits reads 16, and
    // 2 bits gets an empty label.
    EXPECT_STREQ(items[1].label, "800 x 600, 32,768 colors");
    EXPECT_STREQ(items[2].label, "1024 x 768, 16.7 Million colors");
    EXPECT_STREQ(items[3].label, "1280 x 1024, 16.7 Million colors");
    EXPECT_STREQ(items[4].label, "320 x 200, 16 colors");
    EXPECT_STREQ(items[5].label, ""); // a depth the list has no words for
    EXPECT_EQ(items[6].value, 0);     // the list ends after the last mode
    EXPECT_EQ(items[0].checked, 1);
    EXPECT_EQ(items[0].kind, ItemClosingChoice);
}

TEST_F(MenuLayoutTest, ModeListShowsAtMostTenModes) {
    // There are twelve modes but only ten items. Item 9 holds the tenth mode, 109 wide, with value
    // 10, one more than its row, and item 10 ends the list with value 0.
    modeCount = 12;
    for (int i = 0; i < modeCount; ++i) {
        modeTable[i] = VideoModeEntry{int16_t(100 + i), 100, 8, 100, 8, 1, 256};
    }
    registerAllMenus();
    const MenuItem* items = menuRegistry[MenuModes].items;
    EXPECT_STREQ(items[9].label, "109 x 100, 256 colors");
    EXPECT_EQ(items[9].value, 10);
    EXPECT_EQ(items[10].value, 0);
}

} // namespace
