// What only the TIGA board draws, end to end through the real menus and checked on
// screenshots: images of every kind, seed fills around holes, zooms, circles and
// ellipses, a board font and a palette named in the configuration file, the fat bits
// editor and the board's real-time magnifier, and the 32-bit mode of the generic layer.
#include "support/corner_menu_script.h"
#include "support/dialog_script.h"
#include "support/loaded_images.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "support/tiga_board_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;
constexpr unsigned green = 0x20A040; // colour 53 of the uniform palette, on the board

// C: is the run's folder: the program lies there as C:\VORMEL.EXE, its configuration
// file is the run's own C:\VORMEL.CFG, and the dialog lists the run's files.
std::vector<std::string> onTiga(std::initializer_list<std::string> more = {}) {
    std::vector<std::string> arguments = {"--display=tiga", "--drive=C:."};
    arguments.insert(arguments.end(), more);
    return arguments;
}

// The draw menu beside it: item k centred at (265, 112 + 15k).
enum DrawItem { Line = 0, Area = 3, Circle = 4, Ellipse = 5, Rectangle = 6, Zoom = 10, ZoomOut };
std::string tool(DrawItem item) {
    return mainMenu(0) + pick(265, 112 + 15 * item);
}
const std::string accept = "click left\nidle 10\n";
// "filled" in the state menu's "fill" submenu.
const std::string filled =
    mainMenu(1) + "click left 290 157\nidle 30\n" + pick(410, 172) + "move 600 400\nidle 40\n";
// The colour picker of the state menu's "color", in the corner: colour 53 at (88, 56).
const std::string colour53 = mainMenu(1) + pick(290, 127) + "click left 88 56\nidle 30\n";
// The mark menu's "box".
const std::string markBox = mainMenu(2) + pick(285, 142);
// The state menu's "modes": the submenu lists the board's five modes from y = 187 on.
const std::string modesMenu = mainMenu(1) + "click left 290 187\nidle 30\n";

TEST(TigaFeaturesRun, EveryKindOfImageLoadsAsOnTheVesaDisplay) {
    // Each file alone in the run's folder: the dialog lists the root, then the file. The
    // image follows the pointer until a click puts its bottom right corner there, so its
    // top left lands on (100, 100). A palette file changes the background instead.
    std::vector<ImageKind> kinds = imagesOfEveryKind();
    kinds.push_back({"RED.PAL", palFile(16, 255, 0, 0), 0, 0, "", nullptr});
    for (const ImageKind& c : kinds) {
        SCOPED_TRACE(c.name);
        const std::string script = openDialog(loadItem) + typePattern(c.name) + loadRow(1) +
                                   "click left " + at(100 + c.width, 100 + c.height) +
                                   "\nidle 30\nmove 600 400\nidle 10\nscreenshot loaded.png\n" +
                                   keyThenClick;
        const ProgramRun tiga = runProgram(script, onTiga(), {{c.name, c.bytes}});
        const ProgramRun vesa = runProgram(script, {"--drive=C:."}, {{c.name, c.bytes}});
        ASSERT_EQ(tiga.status, 0) << tiga.errors;
        ASSERT_EQ(vesa.status, 0) << vesa.errors;
        const Image onBoard = readPng(tiga.folder / "loaded.png");
        const Image onCard = readPng(vesa.folder / "loaded.png");
        ASSERT_EQ(onBoard.width, 640);
        ASSERT_EQ(onCard.width, 640);
        if (c.width == 0) {
            EXPECT_EQ(onBoard.pixel(500, 100), 0xFF0000u);
            continue;
        }
        expectShownAlike(onBoard, onCard, 100, 100, c.width, c.height, 0);
        if (c.reference != nullptr) {
            // The board shows the colours of the file's own palette exactly.
            expectOwnPalette(onBoard, 100, 100, c);
        }
    }
}

// The state menu's "transparency" switch; it keeps the menu open until the pointer leaves.
const std::string transparency = mainMenu(1) + pick(290, 232) + "move 600 400\nidle 40\n";

TEST(TigaFeaturesRun, TransparencyKeepsTheBackgroundUnderAnImagesZeroPixels) {
    // indexed8.bmp (23 x 17) has five pixels of 0, its palette's white, on its fifth row;
    // it lands at (100, 100) on a rectangle of colour 53, which its palette makes green.
    const readerreference::Decoded decoded = readerreference::reference("bmp", "indexed8.bmp");
    ASSERT_EQ(decoded.width, 23);
    const unsigned background = 0x58D210;
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const std::string script =
            colour53 + filled + tool(Rectangle) + clickAt(80, 80) + clickAt(160, 140) +
            (transparent ? transparency : "") + openDialog(loadItem) + typePattern("IMG.BMP") +
            loadRow(1) + "click left " + at(123, 117) +
            "\nidle 30\nmove 600 400\nidle 10\nscreenshot loaded.png\n" + quit;
        const ProgramRun run =
            runProgram(script, onTiga(), {{"IMG.BMP", fixture("bmp/indexed8.bmp")}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const Image loaded = readPng(run.folder / "loaded.png");
        ASSERT_EQ(loaded.width, 640);
        ASSERT_EQ(loaded.pixel(90, 90), background);
        int zeros = 0;
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                const uint8_t sample = decoded.samples[size_t(y) * decoded.width + x];
                const unsigned own = paletteColour(decoded.palette, sample);
                zeros += sample == 0;
                EXPECT_EQ(loaded.pixel(100 + x, 100 + y),
                          sample == 0 && transparent ? background : own)
                    << x << "," << y;
            }
        }
        EXPECT_EQ(zeros, 5);
    }
}

TEST(TigaFeaturesRun, SeedFillAroundAHoleZoomsCirclesAndEllipses) {
    const std::string script =
        // A 100 x 80 outline with a circle 20 across inside, the ring between them filled.
        tool(Rectangle) + clickAt(20, 20) + clickAt(120, 100) + tool(Circle) + clickAt(70, 60) +
        clickAt(90, 60) + colour53 + tool(Area) + clickAt(30, 30) +
        // The box around them marked, zoomed to twice its size and zoomed out beside it.
        markBox + clickAt(20, 20) + clickAt(120, 100) + tool(Zoom) + clickAt(200, 20) +
        moveTo(400, 180) + accept + tool(ZoomOut) + clickAt(450, 20) + moveTo(550, 100) + accept +
        // Outlines: a circle 30 across, an ellipse in a 40 x 20 box; then both filled.
        tool(Circle) + clickAt(100, 300) + clickAt(130, 300) + tool(Ellipse) + clickAt(250, 300) +
        clickAt(290, 320) + filled + tool(Circle) + clickAt(100, 400) + clickAt(130, 400) +
        tool(Ellipse) + clickAt(250, 400) + clickAt(290, 420) + moveTo(620, 470) +
        "screenshot drawn.png\n" + quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPixels(readPng(run.folder / "drawn.png"), 640,
                 {
                     {20, 20, white},   {119, 99, white},  {25, 25, green},
                     {115, 95, green},  {59, 60, green},   {60, 60, white},
                     {70, 50, white},   {70, 60, black},   {65, 62, black}, // the ring, the hole
                     {200, 20, white},  {210, 30, green},  {279, 100, green},
                     {280, 100, white}, {300, 100, black}, {398, 178, white},
                     {399, 179, black}, // zoomed: every pixel twice as wide and high
                     {455, 25, green},  {460, 58, green},  {500, 58, black}, // zoomed out
                     {85, 300, green},  {114, 300, green}, {100, 285, green},
                     {100, 314, green}, {100, 300, black}, {115, 300, black}, // circle
                     {230, 300, green}, {269, 300, green}, {250, 290, green},
                     {250, 309, green}, {250, 300, black}, {250, 310, black}, // ellipse
                     {100, 400, green}, {86, 400, green},  {114, 400, green},
                     {115, 400, black}, // filled circle
                     {250, 400, green}, {231, 400, green}, {250, 391, green},
                     {250, 410, black}, // filled ellipse
                 });
}

// The edit menu from a right click at (300, 100): items centred at x = 475,
// y = 157 + 15k. The fat bits editor's window then opens at (300, 100).
std::string editItem(int k) {
    return "click right 300 100\nidle 30\nclick left 360 156\nidle 30\nclick left 475 " +
           std::to_string(157 + 15 * k) + "\nidle 30\n";
}
constexpr int editFatBits = 0, realTimeSwitch = 5;
// The magnifier shows 16 x 16 source pixels around the pointer, 16 times enlarged, in
// the screen's corner; the pointer's pixel is the ninth of the ninth row. A switch
// keeps its menu open until the pointer leaves it; the menus then put the pointer
// back where they opened.
const std::string magnifierAtTwoPlaces = editItem(realTimeSwitch) + moveTo(600, 400) + "idle 30\n" +
                                         moveTo(200, 300) + "screenshot first.png\n" +
                                         moveTo(259, 339) + "screenshot second.png\n";

TEST(TigaFeaturesRun, FatBitsEditorAndTheMagnifierFollowingThePointer) {
    // A 60 x 40 block at (200, 300). A click at (200, 300) outside the editor's window
    // makes (192, 292) the source: the block fills the lower right quarter of the cells.
    // A click on cell (0, 0) paints (192, 292).
    const std::string script =
        colour53 + filled + tool(Rectangle) + clickAt(200, 300) + clickAt(260, 340) +
        editItem(editFatBits) + clickAt(200, 300) + "idle 20\n" + moveTo(20, 460) +
        "screenshot source.png\n" + clickAt(308, 108) + "idle 20\n" + moveTo(20, 460) +
        "screenshot painted.png\nclick right\nidle 30\n" + magnifierAtTwoPlaces + quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image source = readPng(run.folder / "source.png");
    ASSERT_EQ(source.width, 640);
    for (int j = 0; j < 16; ++j) {
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(source.pixel(300 + 16 * k + 8, 100 + 16 * j + 8),
                      k >= 8 && j >= 8 ? green : black)
                << k << "," << j;
        }
    }
    EXPECT_EQ(source.pixel(300, 100), white); // the window's frame
    expectPixels(readPng(run.folder / "painted.png"), 640,
                 {{308, 108, green}, {192, 292, green}, {193, 292, black}, {191, 292, black}});

    // Over the scanout, not in the frame buffer: the block stays where it was drawn.
    expectPixels(readPng(run.folder / "first.png"), 640,
                 {{8, 8, green},       // the painted pixel
                  {24, 8, black},      // (193, 292)
                  {120, 136, black},   // (199, 300)
                  {136, 136, green},   // (200, 300) under the pointer
                  {255, 255, green},   // (207, 307)
                  {256, 255, black},   // beyond the view
                  {230, 320, green}}); // the block itself
    expectPixels(readPng(run.folder / "second.png"), 640,
                 {{8, 8, green},       // (251, 331)
                  {136, 136, green},   // (259, 339) under the pointer
                  {152, 136, black},   // (260, 339)
                  {136, 152, black},   // (259, 340)
                  {200, 100, black}}); // beyond the block
}

TEST(TigaFeaturesRun, WithoutTheModuleTheMagnifierShowsNothing) {
    const std::string script = colour53 + filled + tool(Rectangle) + clickAt(200, 300) +
                               clickAt(260, 340) + magnifierAtTwoPlaces + quit;
    const ProgramRun run = runProgram(script, onTiga({"--tiga-no-module"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("\n  Error [-5] loading 'tigafbit.rlm'\n")) << run.output;
    expectPixels(readPng(run.folder / "second.png"), 640,
                 {{8, 8, black}, {136, 136, black}, {230, 320, green}});
}

TEST(TigaFeaturesRun, ThirtyTwoBitModeThroughTheGenericLayerAndBack) {
    // 512 x 480 at 32 bits is the fifth mode; the submenu then fits a narrower screen,
    // its first item, 640 x 480 at 8 bits, centred near x = 340.
    const std::string script =
        modesMenu + "click left 476 248\nidle 30\n" + tool(Line) + clickAt(20, 20) +
        clickAt(200, 60) + clickAt(200, 60, "right") + filled + tool(Rectangle) +
        clickAt(300, 300) + clickAt(350, 340) + moveTo(500, 470) + "screenshot drawn.png\n" +
        modesMenu + "screenshot menus.png\nclick left 340 187\nidle 30\n" + tool(Circle) +
        clickAt(500, 400) + clickAt(520, 400) + moveTo(600, 50) + "screenshot back.png\n" + quit;
    const ProgramRun run = runProgram(script, onTiga({"--tiga-vendor=VMI Elite 2"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("This is a VMI Elite card!\n")) << run.output;
    expectPixels(readPng(run.folder / "drawn.png"), 512,
                 {{20, 20, white},
                  {110, 40, white},
                  {200, 60, white},
                  {110, 41, black}, // the line
                  {300, 300, white},
                  {325, 320, white},
                  {349, 339, white},
                  {350, 340, black}}); // the filled rectangle
    const Image menus = readPng(run.folder / "menus.png");
    expectPixels(menus, 512, {{105, 105, 0x808080}, {110, 230, 0x808080}, {300, 260, 0x808080}});
    // Back at 8 bits the board's own routines draw again: a circle, filled, on a screen
    // the mode change cleared.
    expectPixels(readPng(run.folder / "back.png"), 640,
                 {{490, 400, white},
                  {509, 400, white},
                  {500, 400, white},
                  {510, 400, black},
                  {300, 300, black},
                  {20, 20, black}});
}

TEST(TigaFeaturesRun, SixteenBitModeDrawsMenusInThePalettesColours) {
    // 640 x 480 at 16 bits is the fourth mode. The main menu opens at (100, 100) with the
    // pointer on its first item; its last four labels are black on a grey body with a
    // white edge. Grey 128 is 16 in five bits, which the scanout widens to 132.
    const std::string script = modesMenu + "click left 476 233\nidle 30\n" +
                               "click right 100 100\nidle 30\nscreenshot menu.png\n" +
                               "click left 500 400\nidle 30\n" + quit;
    const ProgramRun run = runProgram(script, onTiga());
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image menu = readPng(run.folder / "menu.png");
    const unsigned grey = 0x848484;
    expectPixels(menu, 640, {{100, 150, white}, {105, 230, grey}, {210, 230, grey}});
    int letters = 0;
    std::string others;
    for (int y = 165; y < 225; ++y) {
        for (int x = 110; x < 200; ++x) {
            const unsigned pixel = menu.pixel(x, y);
            letters += pixel == black;
            if (pixel != black && pixel != grey && others.size() < 200) {
                others += " " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    EXPECT_GT(letters, 0);
    EXPECT_EQ(others, "");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(TigaFeaturesRun, ConfigurationFileNamesAFontAndAPaletteByHand) {
    // -n builds the file afresh from the board, whatever was there.
    const ProgramRun first =
        runProgram(keyThenClick, onTiga({"-n", "-v"}), {{"VORMEL.CFG", "not a configuration\n"}});
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_TRUE(first.printed(tigaModeList)) << first.output;
    const std::string written = readFile(first.folder / "VORMEL.CFG");
    ASSERT_EQ(written, tigaBoardConfiguration);

    // Edited by hand: BOXES.FNT (tests/data/tiga/boxes.txt) has the built-in font's
    // cells with every letter a hollow box; START.PAL makes colour 0 blue. The run
    // then picks the grey scale palette, which goes back into START.PAL at the end.
    const std::string edited = replaced(replaced(written, "font none", "font BOXES.FNT"),
                                        "palette none", "palette START.PAL");
    const std::string greyScale = mainMenu(1) + "click left 290 172\nidle 30\n" +
                                  "click left 460 203\nidle 30\nmove 600 400\nidle 40\n";
    const ProgramRun second =
        runProgram("move 500 400\nidle 10\nscreenshot start.png\nclick right 100 100\nidle 30\n"
                   "screenshot menu.png\nclick left 500 400\nidle 30\n" +
                       greyScale + keyThenClick,
                   onTiga(),
                   {{"VORMEL.CFG", edited},
                    {"BOXES.FNT", fixture("tiga/BOXES.FNT")},
                    {"START.PAL", palFile(1, 0, 0, 160)}});
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_TRUE(second.printed("default font is BOXES.FNT\ndefault palette is START.PAL\n"))
        << second.output;
    EXPECT_FALSE(second.printed("in determine tiga modes"));
    EXPECT_EQ(readPng(second.folder / "start.png").pixel(300, 300), 0x0000A0u);

    // The main menu's "state" in boxes: the letters' cells start at x = 139, y = 119
    // (their top row is left out: the pointer's arm reaches it from the first item).
    const Image menu = readPng(second.folder / "menu.png");
    ASSERT_EQ(menu.width, 640);
    const unsigned body = menu.pixel(139, 120);
    const unsigned ink = menu.pixel(140, 121);
    EXPECT_NE(ink, body);
    for (int letter = 0; letter < 5; ++letter) {
        const int left = 139 + 8 * letter;
        for (int y = 120; y < 131; ++y) {
            for (int x = left; x < left + 8; ++x) {
                const bool edge = x > left && x < left + 7 && y > 120 && y < 129 &&
                                  (x == left + 1 || x == left + 6 || y == 121 || y == 128);
                EXPECT_EQ(menu.pixel(x, y), edge ? ink : body) << x << "," << y;
            }
        }
    }

    const std::string palette = readFile(second.folder / "START.PAL");
    EXPECT_EQ(palette.substr(0, 26), "PAL\r\n256\r\n0 0 0\r\n1 1 1\r\n2 ");
    EXPECT_NE(palette.find("\r\n200 200 200\r\n"), std::string::npos);
    EXPECT_EQ(readFile(second.folder / "VORMEL.CFG"), edited);
}

} // namespace
