// Menus and the file dialog on the emulated PGL board, headless: what the pointer is on
// and the file that is selected must stand out from the rest on every board type as the
// program starts, and in the 16-colour mode of board type 17, checked on screenshots.
#include "support/corner_menu_script.h"
#include "support/dialog_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The sum of the differences of the three components: 765 between black and white.
int contrast(unsigned a, unsigned b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    }
    return sum;
}
// Clearly apart: one component a quarter of its range or more, or several less.
constexpr int clearContrast = 96;

struct Board {
    int type;
    int width;
    int cellWidth, cellHeight; // with the two rows of spacing
};
const Board everyBoard[] = {
    {2, 640, 8, 14},   {6, 640, 8, 14},    {14, 1024, 8, 14},
    {15, 1024, 8, 14}, {16, 1024, 12, 20}, {17, 640, 8, 14},
};

std::vector<std::string> onPgl(int type) {
    return {"--display=pgl", "--drive=C:.", "--pgl-board=" + std::to_string(type)};
}

// Where the main menu and the file dialog lie in a board's cells. Menu items lie a cell
// and a quarter apart from 4 rows below the menu's top; the first one is highlighted as
// the menu opens, its bar inset by three and a half cells.
struct Layout {
    explicit Layout(const Board& board)
        : cellWidth(board.cellWidth), cellHeight(board.cellHeight),
          itemSpacing(cellHeight + cellHeight / 4) {
        const int listWidth = 14 * cellWidth;
        const int lineHeight = cellHeight + cellHeight / 2;
        const int dialogWidth = listWidth + 62;
        const int dialogHeight = 4 * lineHeight + 12 * cellHeight + 80;
        // Opened from the main menu at (320, 240), where the pointer goes back to.
        dialogX = (320 - dialogWidth / 2) & ~1;
        dialogY = 240 - dialogHeight / 2;
        listX = dialogX + 10;
        listY = dialogY + 3 * lineHeight + 40;
        listRows = (12 * cellHeight + 20) / (cellHeight + 2);
        listRight = listX + listWidth - 1;
        const int half = (listWidth + 42) / 2;
        cancelX = dialogX + half + 15 + (half - 5) / 2;
        cancelY = dialogY + 3 * lineHeight + 12 * cellHeight + 70 + lineHeight / 2;
    }
    int cellWidth, cellHeight, itemSpacing;
    int dialogX = 0, dialogY = 0, listX = 0, listY = 0, listRows = 0, listRight = 0;
    int cancelX = 0, cancelY = 0;

    // The main menu opened at (100, 100), and the bar of its item k at height `row`.
    int barX() const { return 100 + cellWidth / 2 + 3 * cellWidth + 4; }
    int itemRow(int k, int row) const { return 104 + itemSpacing * k + row; }
    // "load", the main menu's fifth item, with the menu opened at (320, 240).
    std::string openLoadDialog() const {
        return "click right 320 240\nidle 30\nclick left 380 " +
               std::to_string(244 + 4 * itemSpacing + itemSpacing / 2) + "\nidle 30\n";
    }
    std::string cancel() const { return "click left " + at(cancelX, cancelY) + "\nidle 30\n"; }
    // The middle of list row r, right of any name (the selection's bar ends a cell in
    // from the list's right edge).
    int listRowMiddle(int row) const { return listY + 4 + (cellHeight + 2) * row + cellHeight / 2; }
    int listSampleX() const { return listRight - cellWidth - 3; }
};

std::string menuAndDialog(const Layout& layout, const std::string& prefix) {
    // Moving out of the menu closes it.
    return "click right 100 100\nidle 30\nscreenshot " + prefix + "menu.png\n" +
           "move 600 400\nidle 30\n" + layout.openLoadDialog() + "screenshot " + prefix +
           "dialog.png\n" + layout.cancel();
}

// The highlighted first item against the second, its bar and its text; the selected
// first row of the file list against its last, empty row.
void expectTheHighlightsShow(const Image& menu, const Image& dialog, const Layout& layout) {
    const unsigned highlighted = menu.pixel(layout.barX(), layout.itemRow(0, 2));
    const unsigned plain = menu.pixel(layout.barX(), layout.itemRow(1, 2));
    EXPECT_GE(contrast(highlighted, plain), clearContrast)
        << std::hex << highlighted << " on " << plain;
    int ink = 0;
    for (int y = layout.itemRow(0, 0); y < layout.itemRow(0, layout.cellHeight - 2); ++y) {
        for (int x = layout.barX(); x < layout.barX() + 8 * layout.cellWidth; ++x) {
            ink += contrast(menu.pixel(x, y), highlighted) >= clearContrast;
        }
    }
    EXPECT_GT(ink, 20) << "the highlighted item's text";

    const unsigned selected = dialog.pixel(layout.listSampleX(), layout.listRowMiddle(0));
    const unsigned unselected =
        dialog.pixel(layout.listSampleX(), layout.listRowMiddle(layout.listRows - 1));
    EXPECT_GE(contrast(selected, unselected), clearContrast)
        << std::hex << selected << " on " << unselected;
}

TEST(PglHighlightRun, MenusAndTheFileDialogShowTheirHighlightOnEveryBoardType) {
    for (const Board& board : everyBoard) {
        SCOPED_TRACE(board.type);
        const Layout layout(board);
        const ProgramRun run =
            runProgram(menuAndDialog(layout, "") + keyThenClick, onPgl(board.type));
        ASSERT_EQ(run.status, 0) << run.errors;
        const Image menu = readPng(run.folder / "menu.png");
        const Image dialog = readPng(run.folder / "dialog.png");
        ASSERT_EQ(menu.width, board.width);
        ASSERT_EQ(dialog.width, board.width);
        expectTheHighlightsShow(menu, dialog, layout);
    }
}

// The 16-colour mode shows the palette's first 16 entries, which the program fills with
// the uniform palette's: (0, 0-96, 0-255). Its menus are drawn in those: the body in
// (0, 96, 128), the entry nearest to mid grey.
TEST(PglHighlightRun, TheSixteenColourModeDrawsMenusInColoursItShows) {
    const Board board = {17, 640, 8, 14};
    const Layout layout(board);
    // The state menu's "modes", then the fifth mode: 640 x 480 with 4 bits.
    const std::string sixteenColours = "click right 100 100\nidle 30\nclick left 160 129\n"
                                       "idle 30\nclick left 290 198\nidle 30\n" +
                                       pick(475, 266) + "move 600 400\nidle 30\n";
    const ProgramRun run = runProgram(
        sixteenColours + menuAndDialog(layout, "sixteen") + keyThenClick, onPgl(board.type));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "sixteenmenu.png");
    const Image dialog = readPng(run.folder / "sixteendialog.png");
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(dialog.width, 640);
    EXPECT_EQ(menu.pixel(layout.barX(), layout.itemRow(1, 2)), 0x006080u);
    EXPECT_EQ(dialog.pixel(layout.listSampleX(), layout.listRowMiddle(layout.listRows - 1)),
              0x006080u);
    expectTheHighlightsShow(menu, dialog, layout);
}

} // namespace
