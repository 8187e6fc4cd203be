// The generic layer's pointer: a 5 x 5 outline kept on the screen, and a save-under
// buffer that always gives back what the pointer covers and nothing older.
#include "support/generic_screen.h"

namespace {

using namespace genericscreen;
using GenericPointerTest = GenericScreenTest;

constexpr uint32_t white = 0xFFFFFFFFu;

// The pointer's outline with its corner at (x, y), and nothing of it elsewhere.
void expectPointerAt(int x, int y, uint32_t background) {
    for (int row = -1; row <= 5; ++row) {
        for (int column = -1; column <= 5; ++column) {
            const int px = x + column, py = y + row;
            if (px < 0 || py < 0 || px >= width || py >= height) {
                continue;
            }
            const bool inside = row >= 0 && row < 5 && column >= 0 && column < 5;
            const bool border = inside && (row == 0 || row == 4 || column == 0 || column == 4);
            const uint32_t expected = border ? white : inside ? 0u : background;
            EXPECT_EQ(pixel(px, py), expected) << "at " << px << "," << py;
        }
    }
}

TEST_F(GenericPointerTest, ThePointerStaysOnTheScreenAndLeavesNothingBehind) {
    const uint32_t background = rgb(10, 20, 30);
    fillScreen(background);
    graphicsDriver->pointerOn(100, 100);
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, background), 0); // drawn at the first move
    struct Case {
        int16_t x, y;
        int cornerX, cornerY;
    };
    const Case cases[] = {
        {100, 100, 98, 98}, {511, 479, 507, 475}, {510, 0, 507, 0},
        {0, 479, 0, 475},   {1, 1, 0, 0},         {-30, 600, 0, 475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        graphicsDriver->movePointer(c.x, c.y);
        expectPointerAt(c.cornerX, c.cornerY, background);
        EXPECT_EQ(differing(0, 0, width - 1, height - 1, background), 25);
    }
    graphicsDriver->pointerOff();
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, background), 0);
}

TEST_F(GenericPointerTest, DrawingWhileHiddenIsNeverCoveredByAnOlderSaveUnder) {
    fillScreen(0);
    graphicsDriver->pointerOn(50, 50);
    graphicsDriver->movePointer(50, 50);
    graphicsDriver->hidePointer();
    graphicsDriver->hidePointer(); // nested: the second one changes nothing
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, 0), 0);
    graphicsDriver->fillRect(40, 40, 20, 20);
    graphicsDriver->movePointer(70, 70); // hidden: only remembered
    graphicsDriver->showPointer();
    EXPECT_EQ(differing(60, 60, 80, 80, 0), 0);
    graphicsDriver->showPointer(); // drawn again, at the remembered place
    expectPointerAt(68, 68, 0);
    graphicsDriver->movePointer(50, 50);
    EXPECT_EQ(differing(66, 66, 74, 74, 0), 0);
    expectPointerAt(48, 48, paletteColour(255));

    // Off while hidden: the rectangle drawn meanwhile stays.
    graphicsDriver->hidePointer();
    graphicsDriver->setColour(0x1C);
    graphicsDriver->fillRect(40, 40, 20, 20);
    graphicsDriver->pointerOff();
    EXPECT_EQ(differing(40, 40, 59, 59, paletteColour(0x1C)), 0);
    // Off is for good: a later show draws nothing.
    graphicsDriver->showPointer();
    graphicsDriver->movePointer(100, 100);
    EXPECT_EQ(differing(60, 60, width - 1, height - 1, 0), 0);
}

TEST_F(GenericPointerTest, ASecondPointerOnDoesNotTakeThePointerIntoItsSaveUnder) {
    fillScreen(0);
    graphicsDriver->pointerOn(20, 20);
    graphicsDriver->movePointer(20, 20);
    graphicsDriver->pointerOn(20, 20);
    graphicsDriver->movePointer(200, 200);
    EXPECT_EQ(differing(0, 0, 100, 100, 0), 0);
    // Unpaired shows do not leave the pointer hidden after the next hide and show.
    graphicsDriver->showPointer();
    graphicsDriver->hidePointer();
    graphicsDriver->showPointer();
    expectPointerAt(198, 198, 0);
}

} // namespace
