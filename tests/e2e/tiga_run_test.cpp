// The whole program on the emulated TIGA board, headless: start-up texts, the
// configuration file beside the program, the Elite register, a module that fails to
// load, the driver's interrupt, and drawing through the real menus, checked on
// screenshots.
#include "support/corner_menu_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "support/tiga_board_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr unsigned white = 0xFFFFFF; // colour 255 of the uniform palette
constexpr unsigned black = 0x000000;

// C: is the run's folder, so that the program lies there as C:\VORMEL.EXE and its
// configuration file C:\VORMEL.CFG is the run's own.
std::vector<std::string> onTiga(std::initializer_list<std::string> more = {}) {
    std::vector<std::string> arguments = {"--display=tiga", "--drive=C:."};
    arguments.insert(arguments.end(), more);
    return arguments;
}

const char* const keyThenClick = "key q\nclick left\n";

// The draw menu beside it: item k centred at (265, 112 + 15k).
enum DrawItem { Line = 0, Area = 3, Circle = 4 };
std::string tool(DrawItem item) {
    return mainMenu(0) + pick(265, 112 + 15 * item);
}
// The colour picker of the state menu's "color", in the corner: colour 53 at (88, 56).
const std::string colour53 = mainMenu(1) + pick(290, 127) + "click left 88 56\nidle 30\n";
constexpr unsigned green = 0x20A040; // colour 53 of the uniform palette

TEST(TigaRun, StartsOnTheBoardAndKeepsItsModesInTheConfigurationFile) {
    const ProgramRun run = runProgram(keyThenClick, onTiga({"--screenshot=end.png"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("using EMM\n"));
    EXPECT_TRUE(run.printed("Tiga Board Vendor: Standard TIGA Graphics\n")) << run.output;
    EXPECT_FALSE(run.printed("This is a VMI Elite card!"));
    EXPECT_TRUE(run.printed(tigaModeList)) << run.output;
    EXPECT_TRUE(run.printed("Loading [tigafbit.rlm]... ")) << run.output;
    EXPECT_FALSE(run.printed("selecting vesa"));
    EXPECT_FALSE(run.printed("Error ["));
    const Image end = readPng(run.folder / "end.png");
    EXPECT_EQ(end.width, 640);
    EXPECT_EQ(end.height, 480);

    const std::string written = readFile(run.folder / "VORMEL.CFG");
    EXPECT_EQ(written, tigaBoardConfiguration);

    // The next start reads the file instead of asking the board; -n asks again.
    const ProgramRun second = runProgram(keyThenClick, onTiga(), {{"VORMEL.CFG", written}});
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_TRUE(second.printed("default font is none\ndefault palette is none\n")) << second.output;
    EXPECT_FALSE(second.printed("in determine tiga modes"));
    const ProgramRun fresh =
        runProgram(keyThenClick, onTiga({"-n"}), {{"VORMEL.CFG", "not a configuration\n"}});
    EXPECT_TRUE(fresh.printed(tigaModeList)) << fresh.output;
    EXPECT_EQ(readFile(fresh.folder / "VORMEL.CFG"), written);
}

// A configuration file the program cannot use is replaced by the board's table with a
// line that says so: the program starts in 640 x 480 with a pointer that follows the
// mouse, and leaves a file that the next start reads.
TEST(TigaRun, AnUnusableConfigurationFileIsRebuiltFromTheBoard) {
    const std::string header = "VORMEL v1.0\r\ndevice TIGA\r\nfont none\r\npalette none\r\n"
                               "reserved *** this line is RESERVED! ***\r\ncurrent mode 0\r\n";
    const std::string rows = std::string(tigaBoardConfiguration)
                                 .substr(std::string(tigaBoardConfiguration).find("mode 640"));
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary += char((i * 151) >> 3);
    }
    std::string noSize = header + "number of modes 5\r\n";
    for (int row = 0; row < 5; ++row) {
        noSize += "mode 0 0 0 0 0 0\r\n";
    }
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short", "VORMEL v1.0\r\ndevice TIGA\r\n"},
        {"binary", binary},
        {"a line of 100 KB", std::string(100 * 1024, 'V') + "\r\n" + header.substr(13) +
                                 "number of modes 5\r\n" + rows},
        {"a count above the rows present", header + "number of modes 7\r\n" + rows},
        {"a row the board refuses",
         header + "number of modes 6\r\n" + rows + "mode 1280 1024 8 10240 8 1\r\n"},
        {"rows of no size", noSize},
    };
    const std::string script = "move 200 150\nidle 10\nscreenshot here.png\n"
                               "move 400 300\nidle 10\nscreenshot there.png\n" +
                               std::string(keyThenClick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(script, onTiga(), {{"VORMEL.CFG", c.file}});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.printed("configuration file C:\\VORMEL.CFG unusable, rebuilt from the "
                                "board\n" +
                                std::string(tigaModeList)))
            << run.output;
        const Image here = readPng(run.folder / "here.png");
        const Image there = readPng(run.folder / "there.png");
        ASSERT_EQ(here.height, 480);
        // The pointer's cross: an arm 5 pixels right of its centre.
        expectPixels(here, 640, {{205, 150, white}, {405, 300, black}});
        expectPixels(there, 640, {{205, 150, black}, {405, 300, white}});
        EXPECT_EQ(readFile(run.folder / "VORMEL.CFG"), tigaBoardConfiguration);
    }

    const ProgramRun next =
        runProgram(keyThenClick, onTiga(), {{"VORMEL.CFG", tigaBoardConfiguration}});
    ASSERT_EQ(next.status, 0) << next.errors;
    EXPECT_FALSE(next.printed("unusable")) << next.output;
    EXPECT_FALSE(next.printed("in determine tiga modes")) << next.output;
}

TEST(TigaRun, VendorsModuleAndInterrupt) {
    const ProgramRun elite = runProgram(keyThenClick, onTiga({"--tiga-vendor=VMI Elite 2"}));
    ASSERT_EQ(elite.status, 0) << elite.errors;
    EXPECT_TRUE(elite.printed("Tiga Board Vendor: VMI Elite 2\nThis is a VMI Elite card!\n"))
        << elite.output;

    // The program still runs without the module; only the magnifier is missing.
    const ProgramRun noModule = runProgram(keyThenClick, onTiga({"--tiga-no-module"}));
    ASSERT_EQ(noModule.status, 0) << noModule.errors;
    EXPECT_TRUE(noModule.printed("Loading [tigafbit.rlm]... \n  Error [-5] loading "
                                 "'tigafbit.rlm'\n"))
        << noModule.output;

    // A driver at another interrupt is found through the TIGA variable, unless the -i
    // option names a different one.
    const ProgramRun moved = runProgram(keyThenClick, onTiga({"--tiga-interrupt=0x60"}));
    ASSERT_EQ(moved.status, 0) << moved.errors;
    EXPECT_TRUE(moved.printed("Tiga Board Vendor: ")) << moved.output;
    const ProgramRun optionHere =
        runProgram(keyThenClick, onTiga({"--tiga-interrupt=0x60", "-i96"}));
    EXPECT_TRUE(optionHere.printed("Tiga Board Vendor: ")) << optionHere.output;
    const ProgramRun optionElsewhere =
        runProgram(keyThenClick, onTiga({"--tiga-interrupt=0x60", "-i0x61"}));
    EXPECT_EQ(optionElsewhere.status, 0);
    EXPECT_TRUE(optionElsewhere.printed("This program can't initialize graphics, PGL or TIGA!\n"))
        << optionElsewhere.output;
    EXPECT_FALSE(optionElsewhere.printed("Tiga Board Vendor: "));
}

TEST(TigaRun, MenusHaveTheGeometryOfTheVesaDisplay) {
    // The board's built-in font has the VESA display's 8 x 12 cells: the same menus
    // open at the same places. Only the pointers differ (the board's cross has arms of
    // 8 pixels), and the VESA DAC's 6-bit components.
    const std::string script = "click right 100 100\nidle 30\nclick left 160 111\nidle 30\n"
                               "screenshot menus.png\nkey q\nclick left\n";
    const ProgramRun tiga = runProgram(script, onTiga());
    const ProgramRun vesa = runProgram(script, {});
    ASSERT_EQ(tiga.status, 0) << tiga.errors;
    ASSERT_EQ(vesa.status, 0) << vesa.errors;
    const Image onBoard = readPng(tiga.folder / "menus.png");
    const Image onCard = readPng(vesa.folder / "menus.png");
    ASSERT_EQ(onBoard.width, 640);
    ASSERT_EQ(onCard.width, 640);
    // The submenu puts the pointer on its first item.
    const int pointerX = 266, pointerY = 112;
    int differing = 0, lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool cross = (y == pointerY && std::abs(x - pointerX) <= 8) ||
                               (x == pointerX && std::abs(y - pointerY) <= 8);
            const unsigned a = onBoard.pixel(x, y), b = onCard.pixel(x, y);
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8) {
                near = near && std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) <= 4;
            }
            differing += !cross && !near;
            lit += a != black;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 20000); // the main menu and the draw menu are there
}

TEST(TigaRun, LinesCirclesAndSeedFillThroughTheMenus) {
    const std::string script =
        // Connected lines from (400, 40) over (500, 40) to (500, 100).
        tool(Line) + clickAt(400, 40) + clickAt(500, 40) + clickAt(500, 100) +
        clickAt(440, 140, "right") +
        // A circle around (300, 300) out to x = 340: the band counts the pointer's pixel,
        // the circle drawn is 40 across.
        tool(Circle) + clickAt(300, 300) + moveTo(340, 300) + "screenshot band.png\n" +
        clickAt(340, 300) +
        // The inside filled with colour 53 from its centre.
        colour53 + tool(Area) + clickAt(300, 300) + moveTo(620, 20) + "screenshot drawn.png\n" +
        quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPixels(readPng(run.folder / "band.png"), 640,
                 {{300, 280, white},
                  {280, 300, white},
                  {320, 300, white},
                  {300, 320, white},
                  {300, 300, black},
                  {321, 300, black}});
    expectPixels(readPng(run.folder / "drawn.png"), 640,
                 {
                     {450, 40, white},
                     {500, 70, white},
                     {470, 120, black}, // lines
                     {300, 280, white},
                     {280, 300, white},
                     {319, 300, white},
                     {300, 319, white},
                     {300, 279, black},
                     {279, 300, black},
                     {320, 300, black},
                     {300, 320, black}, // circle
                     {300, 300, green},
                     {281, 300, green},
                     {310, 310, green},
                     {330, 330, black}, // fill
                     {612, 20, white},
                     {620, 20, black}, // pointer
                 });
}

// The state menu's "modes": its rows at (475, 187 + 15k) on the 640-wide screen and at
// (345, 187 + 15k) on the 512-wide one, where the list moves left to fit.
std::string chooseMode(int row, int itemX) {
    return mainMenu(1) + "click left 290 187\nidle 30\n" + pick(itemX, 187 + 15 * row);
}

TEST(TigaRun, TrueColourModeThroughTheGenericLayerAndBack) {
    const std::string circle = tool(Circle) + clickAt(300, 300) + clickAt(340, 300);
    const std::string script = chooseMode(4, 475) + tool(Line) + clickAt(50, 50) +
                               clickAt(150, 50) + clickAt(150, 60, "right") + circle +
                               moveTo(400, 400) + "screenshot deep.png\n" + chooseMode(0, 345) +
                               circle + moveTo(400, 400) + "screenshot back.png\n" + quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image deep = readPng(run.folder / "deep.png");
    ASSERT_EQ(deep.width, 512);
    ASSERT_EQ(deep.height, 480);
    // The generic layer draws the line and no circle; its pointer is a 5 x 5 square.
    for (const Check& check :
         {Check{50, 50, white}, Check{100, 50, white}, Check{150, 50, white}, Check{100, 51, black},
          Check{300, 280, black}, Check{280, 300, black}, Check{398, 398, white},
          Check{402, 402, white}, Check{400, 400, black}}) {
        EXPECT_EQ(deep.pixel(check.x, check.y), check.colour) << check.x << "," << check.y;
    }
    // Back at 8 bits the board draws again: the circle is there.
    expectPixels(readPng(run.folder / "back.png"), 640,
                 {{300, 280, white},
                  {280, 300, white},
                  {319, 300, white},
                  {300, 300, black},
                  {392, 400, white},
                  {400, 400, black}});
}

// The edit menu's "RealTime fatbits (display only)" at (352, 231): the board's module
// shows the 16 x 16 pixels around the pointer, 16 times enlarged, in the corner.
TEST(TigaRun, RealTimeMagnifierFollowsThePointer) {
    // The pointer is taken to the line once before the screenshots.
    const std::string magnifier = mainMenu(3) + pick(352, 231) + moveTo(450, 300);
    const std::string script = tool(Line) + clickAt(400, 300) + clickAt(500, 300) +
                               clickAt(500, 310, "right") + magnifier + "idle 20\n" +
                               moveTo(452, 302) + "idle 20\nscreenshot near.png\n" +
                               moveTo(452, 296) + "idle 20\nscreenshot above.png\n" + magnifier +
                               moveTo(452, 296) + "idle 20\nscreenshot off.png\n" + quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    // The pointer's pixel sits at the view's centre (8, 8): the line, 2 rows above the
    // pointer, is source row 6, the view's rows 96 to 111.
    expectPixels(readPng(run.folder / "near.png"), 640,
                 {{0, 96, white},
                  {128, 100, white},
                  {255, 111, white},
                  {128, 95, black},
                  {128, 112, black},
                  {256, 100, black},
                  {450, 300, white}});
    // Six source rows lower in the view when the pointer is 6 rows higher.
    expectPixels(readPng(run.folder / "above.png"), 640,
                 {{128, 192, white}, {128, 207, white}, {128, 100, black}, {128, 208, black}});
    // Switched off, the corner shows the picture again.
    expectPixels(readPng(run.folder / "off.png"), 640, {{128, 192, black}, {128, 100, black}});
}

} // namespace
