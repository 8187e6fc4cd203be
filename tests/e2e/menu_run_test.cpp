// Menus driven end to end through the headless host.
#include "support/dialog_script.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;
// Through the 6-bit DAC: uniform entry 146 (128, 128, 128), nearest to mid grey, and
// its inverse 109 (96, 96, 64).
constexpr unsigned grey = 0x828282;
constexpr unsigned highlighted = 0x616141;

// The main menu opened at (100, 100) with the 8 x 12 font: 120 x 140 pixels, item k at
// y = 104 + 15k, 14 rows high, centred at x = 160.
std::string itemCentre(int k) {
    return "160 " + std::to_string(111 + 15 * k);
}

TEST(MenuRun, MainMenuGeometryBevelled) {
    const ProgramRun run = runProgram("click right 100 100\nidle 30\nscreenshot menu.png\n"
                                      "move 600 400\nidle 30\n" +
                                          keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "menu.png");
    ASSERT_EQ(menu.width, 640);
    struct Case {
        int x, y;
        unsigned colour;
    };
    const Case cases[] = {
        {100, 100, white},       {218, 100, white},       {100, 238, white}, // outer light edges
        {219, 100, black},       {219, 239, black},       {100, 239, black}, // outer dark edges
        {101, 101, white},       {102, 102, grey},        {103, 103, grey},  // bevel steps
        {218, 238, black},       {217, 237, black},       {216, 236, grey},  // inner dark edges
        {110, 230, grey},                                                    // body
        {128, 105, highlighted}, {191, 118, highlighted},                    // first item's bar
        {127, 105, grey},        {192, 105, grey},        {128, 119, grey},
        {220, 100, black},       {100, 240, black}, // screen beyond
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST(MenuRun, MainMenuGeometryFlat) {
    const ProgramRun run = runProgram("click right 100 100\nidle 30\nscreenshot menu.png\n"
                                      "move 600 400\nidle 30\n" +
                                          keyThenClick,
                                      {"-3"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "menu.png");
    ASSERT_EQ(menu.width, 640);
    EXPECT_EQ(menu.pixel(100, 100), white);
    EXPECT_EQ(menu.pixel(219, 239), white); // outline all round
    EXPECT_EQ(menu.pixel(219, 120), white);
    EXPECT_EQ(menu.pixel(110, 230), grey);  // body: labels in the interface black stay readable
    EXPECT_EQ(menu.pixel(222, 242), black); // shadow
}

TEST(MenuRun, ScreenUnderNestedMenusComesBack) {
    const ProgramRun run = runProgram("move 100 100\nidle 10\nscreenshot before.png\n"
                                      "click right\nidle 30\n"
                                      "move " +
                                          itemCentre(1) +
                                          "\nidle 10\n"
                                          "move 215 126\nidle 40\nscreenshot nested.png\n"
                                          "move 600 400\nidle 40\nscreenshot after.png\n" +
                                          keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image before = readPng(run.folder / "before.png");
    const Image nested = readPng(run.folder / "nested.png");
    const Image after = readPng(run.folder / "after.png");
    ASSERT_EQ(before.width, 640);
    EXPECT_NE(nested.rgb, before.rgb);
    // The state menu opened beside the main menu by resting on the right of "state".
    EXPECT_EQ(nested.pixel(190, 116), white);
    // Back at the right click's place, everything as it was.
    EXPECT_EQ(after.rgb, before.rgb);
}

} // namespace

namespace {

// The state menu opened from the main menu at (100, 100) by a click on "state": at
// (190, 116), 200 x 185, item k at y = 120 + 15k, centred at x = 290.
const std::string openStateMenu =
    "click right 100 100\nidle 30\nclick left " + itemCentre(1) + "\nidle 30\n";
std::string stateItem(int k) {
    return "290 " + std::to_string(127 + 15 * k);
}

TEST(MenuRun, PressOnASubmenuItemDoesNotChooseInTheSubmenu) {
    const ProgramRun run = runProgram(
        openStateMenu + "screenshot state.png\nmove 600 400\nidle 40\n" + keyThenClick, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image state = readPng(run.folder / "state.png");
    ASSERT_EQ(state.width, 640);
    EXPECT_EQ(state.pixel(190, 116), white);       // the state menu is open
    EXPECT_EQ(state.pixel(218, 121), highlighted); // "color" highlighted under the pointer
    EXPECT_EQ(state.pixel(300, 250), grey);        // and no colour picker over it
}

TEST(MenuRun, SwitchesToggleAndKeepTheMenuOpen) {
    // "uniform palette" is item 6; its indicator's top edge is row 212, x 200-211.
    const ProgramRun run =
        runProgram(openStateMenu + "click left " + stateItem(6) +
                       "\nidle 30\nscreenshot on.png\nclick left " + stateItem(6) +
                       "\nidle 30\nscreenshot off.png\n"
                       "move 600 400\nidle 40\n" +
                       keyThenClick,
                   {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image on = readPng(run.folder / "on.png"), off = readPng(run.folder / "off.png");
    ASSERT_EQ(on.width, 640);
    EXPECT_EQ(on.pixel(205, 212), black);  // sunken
    EXPECT_EQ(off.pixel(205, 212), white); // raised again
    EXPECT_EQ(on.pixel(190, 116), white);  // the menu stayed open
}

TEST(MenuRun, QuitEndsAtOnce) {
    const ProgramRun run =
        runProgram("click right 100 100\nidle 30\nclick left " + itemCentre(7) + "\n", {});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("VORMEL v1.0"));
}

TEST(MenuRun, KeyWhileAMenuIsOpenClosesItAndEndsTheProgram) {
    const ProgramRun run = runProgram("click right 100 100\nidle 30\nkey x\n", {});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("VORMEL v1.0"));
}

TEST(MenuRun, AboutShowsItsBoxUntilAClick) {
    const ProgramRun run = runProgram("move 320 240\nidle 10\nscreenshot before.png\n"
                                      "click right\nidle 30\nclick left 380 " +
                                          std::to_string(111 + 15 * 6 + 140) +
                                          "\nidle 30\nscreenshot about.png\nclick left\nidle 30\n"
                                          "screenshot after.png\n" +
                                          keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image before = readPng(run.folder / "before.png");
    const Image about = readPng(run.folder / "about.png");
    ASSERT_EQ(about.width, 640);
    EXPECT_NE(about.rgb, before.rgb);
    EXPECT_EQ(about.pixel(320, 240 - 60), grey); // the box body around the pointer
    EXPECT_EQ(readPng(run.folder / "after.png").rgb, before.rgb);
}

} // namespace

namespace {

// Submenus of the state menu opened by a click: "palette" (item 3) opens at (340, 162)
// with items centred at x = 460, y = 173 + 15k; "modes" (item 4) at (340, 177) with
// items centred at x = 476, y = 188 + 15k.
const std::string openPaletteMenu = openStateMenu + "click left " + stateItem(3) + "\nidle 30\n";
std::string paletteItem(int k) {
    return "460 " + std::to_string(173 + 15 * k);
}
std::string chooseMode(int k) {
    return openStateMenu + "click left " + stateItem(4) + "\nidle 30\nclick left 476 " +
           std::to_string(188 + 15 * k) + "\nidle 30\n";
}
// "acad 16 color" makes palette entry 8 (127, 127, 127) the interface grey.
const std::string chooseAcad16 =
    openPaletteMenu + "click left " + paletteItem(3) + "\nidle 30\nmove 600 400\nidle 40\n";
constexpr unsigned acadGrey = 0x7D7D7D;

TEST(MenuRun, ModeChangeBetweenEightBitModesKeepsThePaletteAndTakesTheLargeFont) {
    const ProgramRun run = runProgram(chooseAcad16 + chooseMode(2) +
                                          "click right 100 100\nidle 30\nscreenshot menu.png\n"
                                          "move 700 500\nidle 40\n" +
                                          keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "menu.png");
    ASSERT_EQ(menu.width, 800);
    ASSERT_EQ(menu.height, 600);
    EXPECT_EQ(menu.pixel(110, 280), acadGrey);
    // 12 x 18 cells: 5 x 12 + 120 wide, 20 + 8 x 22 high.
    EXPECT_EQ(menu.pixel(279, 295), black);
    EXPECT_EQ(menu.pixel(278, 294), black);
    EXPECT_EQ(menu.pixel(100, 294), white);
}

TEST(MenuRun, ModeChangeToSixteenBitsLoadsTheUniformPalette) {
    const ProgramRun run = runProgram(chooseAcad16 + chooseMode(4) +
                                          "click right 100 100\nidle 30\nscreenshot menu.png\n"
                                          "move 600 400\nidle 40\n" +
                                          keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "menu.png");
    ASSERT_EQ(menu.width, 640);
    EXPECT_EQ(menu.pixel(110, 230), 0x848484u); // (128, 128, 128) as a 15-bit word
}

TEST(MenuRun, ModeChangeToLargestScreen) {
    const ProgramRun run = runProgram(chooseMode(3) + keyThenClick, {"--screenshot=end.png"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(readPng(run.folder / "end.png").width, 1024);
}

TEST(MenuRun, ColourPickerPicksInsideAndKeepsOutside) {
    // "color" closes the cascade; the pointer is back at (100, 100), so the picker is
    // clamped to the corner: cell (k, j) at (16k, 16j) holds colour 16j + k.
    const std::string pickColour = openStateMenu + "click left " + stateItem(0) + "\nidle 30\n";
    const ProgramRun run =
        runProgram("idle 5\n" + pickColour + "screenshot first.png\nclick left 88 56\nidle 30\n" +
                       "move 100 100\nidle 10\nscreenshot restored.png\n" + pickColour +
                       "screenshot second.png\nclick left 400 400\nidle 30\n" + pickColour +
                       "screenshot third.png\nclick left 400 400\nidle 30\n" + keyThenClick,
                   {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image first = readPng(run.folder / "first.png");
    ASSERT_EQ(first.width, 640);
    EXPECT_EQ(first.pixel(0, 0), white);                       // outline in colour 255
    EXPECT_EQ(first.pixel(16 * 5 + 8, 16 * 3 + 8), 0x20A241u); // entry 53
    EXPECT_EQ(first.pixel(241, 241), black);                   // 255's cell marked: 255 XOR 255
    EXPECT_EQ(first.pixel(242, 241), white);
    // Colour 53 picked: its cell carries the mark, 53 XOR 255 = 202.
    const Image second = readPng(run.folder / "second.png");
    EXPECT_EQ(second.pixel(16 * 5 + 1, 16 * 3 + 1), 0xC34182u);
    EXPECT_EQ(second.pixel(241, 241), white);
    // A click outside keeps 53.
    const Image third = readPng(run.folder / "third.png");
    EXPECT_EQ(third.pixel(16 * 5 + 1, 16 * 3 + 1), 0xC34182u);
    // The screen under the picker came back.
    EXPECT_EQ(readPng(run.folder / "restored.png").pixel(88, 56), black);
}

TEST(MenuRun, PaletteCycleRunsUntilAClickAndTheRightButtonUndoesIt) {
    const std::string cycle = openPaletteMenu + "click left " + paletteItem(8) + "\nidle 200\n";
    const ProgramRun undone =
        runProgram(cycle + "click right\nidle 30\nscreenshot end.png\n" + keyThenClick, {});
    const ProgramRun kept =
        runProgram(cycle + "click left\nidle 30\nscreenshot end.png\n" + keyThenClick, {});
    ASSERT_EQ(undone.status, 0) << undone.errors;
    ASSERT_EQ(kept.status, 0) << kept.errors;
    EXPECT_EQ(readPng(undone.folder / "end.png").pixel(600, 400), black);
    EXPECT_NE(readPng(kept.folder / "end.png").pixel(600, 400), black);
}

} // namespace
