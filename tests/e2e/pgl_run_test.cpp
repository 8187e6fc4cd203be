// The whole program on the emulated PGL board, headless: start-up on every board type
// and both device names, no configuration file and no expanded memory, drawing
// through the real menus, and a true-colour mode through the generic layer and back,
// checked on screenshots.
#include "support/corner_menu_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "support/trace_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr unsigned white = 0xFFFFFF; // colour 255 of the uniform palette
constexpr unsigned black = 0x000000;

std::vector<std::string> onPgl(std::initializer_list<std::string> more = {}) {
    std::vector<std::string> arguments = {"--display=pgl", "--drive=C:."};
    arguments.insert(arguments.end(), more);
    return arguments;
}

const char* const keyThenClick = "key q\nclick left\n";

// The board's character cells are 14 rows high: menu items lie 17 apart.
constexpr int itemSpacing = 17;

enum DrawItem { Line = 0, Circle = 4 };
std::string tool(DrawItem item) {
    return mainMenu(0) + pick(265, 112 + itemSpacing * item);
}

TEST(PglRun, StartsOnEveryBoardTypeWithoutConfigurationOrExpandedMemory) {
    const std::vector<std::vector<std::string>> boards = {
        {"--pgl-board=2"},  {"--pgl-board=6"},
        {"--pgl-board=14"}, {"--pgl-board=14", "--pgl-interface=shared"},
        {"--pgl-board=15"}, {"--pgl-board=16"},
        {"--pgl-board=17"}, {"--pgl-board=2", "--pgl-device=cgb1"},
    };
    for (const std::vector<std::string>& board : boards) {
        std::vector<std::string> arguments = onPgl({"-n"});
        arguments.insert(arguments.end(), board.begin(), board.end());
        SCOPED_TRACE(arguments[2]);
        const ProgramRun run = runProgram(keyThenClick, arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(run.printed("can't initialize")) << run.output;
        EXPECT_FALSE(run.printed("using EMM"));
        EXPECT_FALSE(std::filesystem::exists(run.folder / "VORMEL.CFG"));
    }
}

// The first packets of a run, as the board executes them: the device opened (43h, then
// 16-bit coordinates), the screen asked for (query 32), coordinates and options again,
// the whole screen as window, view and clip (rows from the bottom: 0 to height - 1),
// the character size, and graphics on. Nothing else comes first: the board's colour,
// raster operation, fill mode and transparency already are what the program keeps.
TEST(PglRun, TheInitialisationPacketsOnEveryBoardType) {
    struct Board {
        std::vector<std::string> options;
        int width, height;
        int characterSize;
    };
    const Board boards[] = {
        {{"--pgl-board=2"}, 640, 480, 8},
        {{"--pgl-board=6"}, 640, 480, 8},
        {{"--pgl-board=14"}, 1024, 768, 8},
        {{"--pgl-board=14", "--pgl-interface=shared"}, 1024, 768, 8},
        {{"--pgl-board=15"}, 1024, 768, 8},
        {{"--pgl-board=16"}, 1024, 768, 12},
        {{"--pgl-board=17", "--pgl-device=cgb1"}, 640, 480, 8},
    };
    for (const Board& board : boards) {
        std::vector<std::string> arguments = onPgl({"--trace=display.log"});
        arguments.insert(arguments.end(), board.options.begin(), board.options.end());
        SCOPED_TRACE(board.options[0]);
        const ProgramRun run = runProgram(keyThenClick, arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string screen =
            "00 00 " + traceWord(board.width - 1) + " 00 00 " + traceWord(board.height - 1) + "\n";
        const std::string expected = "pgl open 43 58 20\n"
                                     "pgl coordinates E4 01\n"
                                     "pgl query 51 20\n"
                                     "pgl coordinates E4 01\n"
                                     "pgl options 85 01 03\n"
                                     "pgl window B3 " +
                                     screen + "pgl view B2 " + screen + "pgl clip B5 " + screen +
                                     "pgl attribute 81 " + traceWord(board.characterSize) +
                                     "\npgl graphics D0 00\n";
        const std::string trace = readFile(run.folder / "display.log");
        EXPECT_EQ(trace.substr(0, expected.size()), expected);
    }
}

TEST(PglRun, ABoardOfType17ListsItsModes) {
    const ProgramRun run = runProgram(keyThenClick, onPgl({"--pgl-board=17"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("  <640,480,8,60>\n  <800,600,8,72>\n  <1024,768,8,60>\n"
                            "  <1024,384,8,60>\n  <640,480,4,60>\n  <512,480,32,60>\n"))
        << run.output;
}

TEST(PglRun, LinesAndCirclesThroughTheMenus) {
    const std::string script = tool(Line) + clickAt(400, 40) + clickAt(500, 40) +
                               clickAt(500, 100) + clickAt(440, 140, "right") + tool(Circle) +
                               clickAt(300, 300) + clickAt(340, 300) + moveTo(620, 20) +
                               "screenshot drawn.png\n" + quit;
    for (const char* board : {"--pgl-board=2", "--pgl-board=15", "--pgl-board=17"}) {
        SCOPED_TRACE(board);
        const ProgramRun run = runProgram(script, onPgl({board}));
        ASSERT_EQ(run.status, 0) << run.errors;
        const int width = std::string(board) == "--pgl-board=15" ? 1024 : 640;
        expectPixels(readPng(run.folder / "drawn.png"), width,
                     {
                         {450, 40, white},
                         {500, 70, white},
                         {470, 120, black}, // lines
                         // The board takes the circle's size as its radius.
                         {300, 260, white},
                         {260, 300, white},
                         {340, 300, white},
                         {300, 280, black},
                         {300, 300, black}, // circle
                         {100, 100, black}, // the menus left nothing behind
                         {150, 130, black},
                     });
    }
}

// The state menu's "modes" and its rows, which open at the height of the click: at
// x 475 on the 640-wide screen, 17 apart; at x 345 on the 512-wide one of the generic
// layer, whose cells are 12 rows high (15 apart) and where the list moves left to fit.
std::string chooseMode(int row, int itemX, int spacing) {
    const int modesItem = 127 + 4 * spacing;
    return mainMenu(1) + "click left 290 " + std::to_string(modesItem) + "\nidle 30\n" +
           pick(itemX, modesItem + spacing * row);
}

TEST(PglRun, TrueColourModeThroughTheGenericLayerAndBack) {
    const std::string circle = tool(Circle) + clickAt(300, 300) + clickAt(340, 300);
    const std::string script = chooseMode(5, 475, itemSpacing) + tool(Line) + clickAt(50, 50) +
                               clickAt(150, 50) + clickAt(150, 60, "right") + circle +
                               moveTo(400, 400) + "screenshot deep.png\n" + chooseMode(0, 345, 15) +
                               circle + moveTo(400, 400) + "screenshot back.png\n" + quit;
    const ProgramRun run = runProgram(script, onPgl({"--pgl-board=17"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image deep = readPng(run.folder / "deep.png");
    ASSERT_EQ(deep.height, 480);
    // The generic layer draws the line and no circle; its pointer is a 5 x 5 square.
    expectPixels(deep, 512,
                 {{50, 50, white},
                  {100, 50, white},
                  {150, 50, white},
                  {100, 51, black},
                  {300, 280, black},
                  {398, 398, white},
                  {400, 400, black},
                  {100, 100, black}});
    // Back at 8 bits the board draws again: the circle is there.
    expectPixels(readPng(run.folder / "back.png"), 640,
                 {{300, 260, white}, {260, 300, white}, {300, 300, black}, {100, 100, black}});
}

} // namespace
