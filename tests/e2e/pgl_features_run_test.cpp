// The whole program on the emulated PGL board, headless, through the real menus and
// checked on screenshots: images of every kind through the file dialog (pixel rows as
// packets and through the host port), every drawing tool, menu text in both cell sizes,
// the pointer of each board type, the mode list of board type 17, a marked box saved
// as RAW, and boxes and polygons pushed and popped elsewhere.
#include "fonts/font_12x18.h"
#include "fonts/font_8x12.h"
#include "support/corner_menu_script.h"
#include "support/dialog_script.h"
#include "support/loaded_images.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "support/trace_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;
// The board starts with a colour cube (RRRGGGBB), which the program reads back: colour 53
// is (32, 160, 64).
constexpr unsigned shown53 = 0x20A040;

std::vector<std::string> onPgl(int type, std::initializer_list<std::string> more = {}) {
    std::vector<std::string> arguments = {"--display=pgl", "--drive=C:.",
                                          "--pgl-board=" + std::to_string(type)};
    arguments.insert(arguments.end(), more);
    return arguments;
}

// Menus in the board's cells of 8 x 12 (every type but 16), 14 rows with the spacing:
// items lie 17 apart. The main menu at (100, 100): item k centred at (160, 112 + 17k);
// a submenu opens 11 rows above the click, its items 17 apart below that.
std::string boardMainMenu(int item) {
    return "click right 100 100\nidle 30\nclick left " + at(160, 112 + 17 * item) + "\nidle 30\n";
}
enum DrawItem { Line = 0, Area = 3, Circle = 4, Ellipse = 5, Rectangle = 6, Zoom = 10, ZoomOut };
std::string tool(DrawItem item) {
    return boardMainMenu(0) + pick(265, 113 + 17 * item);
}
const std::string accept = "click left\nidle 10\n";
// "filled" in the state menu's "fill" submenu.
const std::string filled =
    boardMainMenu(1) + "click left 290 164\nidle 30\n" + pick(410, 182) + "move 600 400\nidle 40\n";
// The colour picker of the state menu's "color", in the corner: colour 53 at (88, 56).
const std::string colour53 = boardMainMenu(1) + pick(290, 130) + "click left 88 56\nidle 30\n";
// The mark menu's items, from "box" on.
enum MarkItem { BoxItem = 0, LinePolyItem = 2, PushBox = 4, PopBox, PushPoly, PopPoly };
std::string mark(MarkItem item) {
    return boardMainMenu(2) + pick(285, 147 + 17 * item);
}
const std::string markBox = mark(BoxItem);

// The file dialog on the board's cells, opened from the main menu at (320, 240), whose
// "load" lies at (380, 320): the dialog at (232, 74), its pattern line centred at
// (319, 156) and its list rows 16 apart from y = 189 on.
std::string loadThroughBoardDialog(const std::string& name) {
    return "click right 320 240\nidle 30\nclick left 380 320\nidle 30\n"
           "click left 319 156\nidle 10\nkey " +
           name + "\nkey <Enter>\nidle 30\nclick left 298 205\nidle 10\nclick left 298 205\n" +
           "idle 30\n";
}

// The save dialog opens from the same main menu at (320, 240), whose "save" lies at
// (380, 337); its "OK" lies at (278, 385) on the board's cells.
std::string saveThroughBoardDialog(const std::string& name) {
    return "click right 320 240\nidle 30\nclick left 380 337\nidle 30\n"
           "click left 319 156\nidle 10\nkey " +
           name + "\nkey <Enter>\nidle 30\nclick left 278 385\nidle 30\n";
}

// "uniform (RRRGGGBB)", the first item of the state menu's "palette", on the card's
// 8 x 12 cells and on the board's.
const std::string uniformOnCard =
    mainMenu(1) + "click left 290 172\nidle 30\n" + pick(460, 173) + "move 600 400\nidle 40\n";
const std::string uniformOnBoard =
    boardMainMenu(1) + "click left 290 181\nidle 30\n" + pick(460, 182) + "move 600 400\nidle 40\n";

TEST(PglFeaturesRun, EveryKindOfImageLoadsAsOnTheVesaDisplay) {
    // Each file alone in the run's folder: the dialog lists the root, then the file. The
    // image follows the pointer until a click puts its bottom right corner there, so its
    // top left lands on (100, 100). Types 2 and 6 take the rows as packets (type 2
    // without the pixel size bytes), 15 and 17 through the host port. The board and the card
    // start with palettes of their own: both runs first choose the uniform palette, which raw
    // images and dithered true colour show.
    for (const ImageKind& c : imagesOfEveryKind()) {
        SCOPED_TRACE(c.name);
        const std::string place = "click left " + at(100 + c.width, 100 + c.height) +
                                  "\nidle 30\nmove 600 400\nidle 10\nscreenshot loaded.png\n" +
                                  keyThenClick;
        const ProgramRun vesa = runProgram(uniformOnCard + openDialog(loadItem) +
                                               typePattern(c.name) + loadRow(1) + place,
                                           {"--drive=C:."}, {{c.name, c.bytes}});
        ASSERT_EQ(vesa.status, 0) << vesa.errors;
        const Image onCard = readPng(vesa.folder / "loaded.png");
        ASSERT_EQ(onCard.width, 640);
        for (const int type : {2, 6, 15, 17}) {
            SCOPED_TRACE(type);
            const ProgramRun pgl =
                runProgram(uniformOnBoard + loadThroughBoardDialog(c.name) + place, onPgl(type),
                           {{c.name, c.bytes}});
            ASSERT_EQ(pgl.status, 0) << pgl.errors;
            const Image onBoard = readPng(pgl.folder / "loaded.png");
            ASSERT_EQ(onBoard.width, type == 15 ? 1024 : 640);
            expectShownAlike(onBoard, onCard, 100, 100, c.width, c.height, 1);
            if (c.reference != nullptr) {
                // The board shows the colours of the file's own palette exactly.
                expectOwnPalette(onBoard, 100, 100, c);
            }
        }
    }
}

TEST(PglFeaturesRun, EveryDrawingToolOnAPacketAndAHostPortBoard) {
    const std::string script =
        // A 100 x 80 outline with a circle of radius 10 inside, the ring between them filled.
        tool(Rectangle) + clickAt(20, 20) + clickAt(120, 100) + tool(Circle) + clickAt(70, 60) +
        clickAt(80, 60) + colour53 + tool(Area) + clickAt(30, 30) +
        // The box around them marked, zoomed to twice its size, and zoomed out (growing
        // in frames) to its own size beside it.
        markBox + clickAt(20, 20) + clickAt(120, 100) + tool(Zoom) + clickAt(200, 20) +
        moveTo(400, 180) + accept + tool(ZoomOut) + clickAt(450, 20) + moveTo(550, 100) + accept +
        // Outlines: a circle and an ellipse; then both filled, and a filled rectangle.
        tool(Circle) + clickAt(100, 300) + clickAt(115, 300) + tool(Ellipse) + clickAt(250, 300) +
        clickAt(290, 320) + filled + tool(Circle) + clickAt(100, 400) + clickAt(115, 400) +
        tool(Ellipse) + clickAt(250, 400) + clickAt(290, 420) + tool(Rectangle) +
        clickAt(400, 300) + clickAt(450, 340) + moveTo(620, 470) + "screenshot drawn.png\n" + quit;
    for (const int type : {2, 17}) {
        SCOPED_TRACE(type);
        const ProgramRun run = runProgram(script, onPgl(type));
        ASSERT_EQ(run.status, 0) << run.errors;
        // The board takes the sizes of circles and ellipses as their radii.
        expectPixels(readPng(run.folder / "drawn.png"), 640,
                     {
                         {20, 20, white},     {119, 99, white},    {120, 100, black},
                         {25, 25, shown53},   {115, 95, shown53},  {59, 60, shown53},
                         {60, 60, white},     {70, 50, white},     {70, 60, black},
                         {65, 62, black}, // the ring around the hole
                         {200, 20, white},    {210, 30, shown53},  {279, 100, shown53},
                         {280, 100, white},   {300, 100, black},   {398, 178, white},
                         {399, 179, black}, // zoomed: every pixel twice as wide and high
                         {455, 25, shown53},  {500, 58, black}, // zoomed out
                         {85, 300, shown53},  {115, 300, shown53}, {100, 285, shown53},
                         {100, 315, shown53}, {100, 300, black},   {116, 300, black}, // circle
                         {210, 300, shown53}, {290, 300, shown53}, {250, 280, shown53},
                         {250, 320, shown53}, {250, 300, black},   {250, 321, black}, // ellipse
                         {100, 400, shown53}, {86, 400, shown53},  {114, 400, shown53},
                         {116, 400, black}, // filled circle
                         {250, 400, shown53}, {211, 400, shown53}, {250, 381, shown53},
                         {250, 421, black}, // filled ellipse
                         {400, 300, shown53}, {425, 320, shown53}, {449, 339, shown53},
                         {450, 340, black}, // filled rectangle
                     });
    }
}

// A box marked at an odd column and saved as RAW holds the picture's own pixels, column
// for column, also where the blocks are read through the host port (types 14, 15 and
// 17) with a first and a last pixel that share their words with pixels outside.
TEST(PglFeaturesRun, AMarkedBoxAtAnOddColumnSavesItsOwnPixels) {
    const std::string picture = rawImage(32, 16);
    const std::string script = loadThroughBoardDialog("IMG.RAW") +
                               "click left 332 266\nidle 30\n" + // top left at (300, 250)
                               markBox + clickAt(303, 253) + clickAt(315, 257) +
                               saveThroughBoardDialog("BOX.RAW") + keyThenClick;
    for (const int type : {2, 14, 15, 17}) {
        SCOPED_TRACE(type);
        const ProgramRun run = runProgram(script, onPgl(type), {{"IMG.RAW", picture}});
        ASSERT_EQ(run.status, 0) << run.errors;
        std::string expected = {13, 0, 5, 0};
        for (int y = 3; y < 8; ++y) {
            expected += picture.substr(size_t(4 + y * 32 + 3), 13);
        }
        EXPECT_EQ(readFile(run.folder / "BOX.RAW"), expected);
    }
}

// "push box" and "pop box", "push poly" and "pop poly" move what they pushed to where
// the popped outline is dropped, as on the VESA display.
TEST(PglFeaturesRun, BoxesAndPolygonsPushedAndPoppedElsewhere) {
    const std::string park = moveTo(600, 400);
    const std::string script =
        // a 64 x 32 picture at (40, 40); a box at an odd column over it, 13 x 8, popped
        // at (451, 301)
        loadThroughBoardDialog("IMG.RAW") + "click left 104 72\nidle 30\n" + park +
        "screenshot picture.png\n" + markBox + clickAt(51, 45) + clickAt(63, 52) + mark(PushBox) +
        mark(PopBox) + "click left 464 309\nidle 30\n" +
        // the triangle (42, 42), (100, 42), (100, 70): bounds 42..100 x 42..70, so "pop
        // poly" drags a 59 x 29 box, dropped with its top left at (300, 100)
        mark(LinePolyItem) + clickAt(42, 42) + clickAt(100, 42) + clickAt(100, 70) +
        "click right\nidle 10\n" + park + "screenshot marked.png\n" + mark(PushPoly) +
        mark(PopPoly) + "click left 359 129\nidle 30\n" + park + "screenshot popped.png\n" + quit;
    for (const int type : {2, 17}) {
        SCOPED_TRACE(type);
        const ProgramRun run = runProgram(script, onPgl(type), {{"IMG.RAW", rawImage(64, 32)}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const Image picture = readPng(run.folder / "picture.png");
        const Image marked = readPng(run.folder / "marked.png");
        const Image popped = readPng(run.folder / "popped.png");
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(popped.width, 640);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 13; ++x) {
                ASSERT_EQ(marked.pixel(451 + x, 301 + y), picture.pixel(51 + x, 45 + y))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(marked.pixel(450, 301), black);
        EXPECT_EQ(marked.pixel(464, 301), black);
        // Inside the triangle (a pixel clear of its slanted edge) the popped copy shows
        // the picture; well outside it the screen there stays black.
        int copied = 0;
        for (int y = 43; y < 70; ++y) {
            const int slantedEdge = 42 + (y - 42) * 58 / 28;
            for (int x = slantedEdge + 2; x < 100; ++x) {
                ASSERT_EQ(popped.pixel(300 + x - 42, 100 + y - 42), marked.pixel(x, y))
                    << x << "," << y;
                copied += marked.pixel(x, y) != black;
            }
        }
        EXPECT_GT(copied, 500);
        EXPECT_EQ(popped.pixel(302, 120), black);
    }
}

// The main menu's last item, "quit", in each cell size: its glyphs stand in the cells
// from its text's top left corner on, in black on the menu's grey. The pointer, before
// the menu opens, is where the mouse put it: the downloaded arrow with its tip there on
// types 14 to 17, the built-in cross centred there on types 2 and 6.
TEST(PglFeaturesRun, MenuTextInBothCellSizesAndThePointerOfEachType) {
    struct Board {
        std::vector<std::string> options;
        int width;
        int cellWidth, cellHeight; // with the two rows of spacing
        bool arrow;
    };
    const Board boards[] = {
        {{"--pgl-board=2"}, 640, 8, 14, false},
        {{"--pgl-board=6"}, 640, 8, 14, false},
        {{"--pgl-board=14"}, 1024, 8, 14, true},
        {{"--pgl-board=14", "--pgl-interface=shared"}, 1024, 8, 14, true},
        {{"--pgl-board=15"}, 1024, 8, 14, true},
        {{"--pgl-board=16"}, 1024, 12, 20, true},
        {{"--pgl-board=17"}, 640, 8, 14, true},
    };
    const std::string script = "move 400 300\nidle 10\nscreenshot pointer.png\n"
                               "click right 100 100\nidle 30\nscreenshot menu.png\nkey q\n";
    for (const Board& board : boards) {
        std::vector<std::string> arguments = {"--display=pgl", "--drive=C:."};
        arguments.insert(arguments.end(), board.options.begin(), board.options.end());
        SCOPED_TRACE(board.options[0]);
        const ProgramRun run = runProgram(script, arguments);
        ASSERT_EQ(run.status, 0) << run.errors;

        const Image pointer = readPng(run.folder / "pointer.png");
        if (board.arrow) {
            expectPixels(pointer, board.width,
                         {{400, 300, black}, // the tip's outline
                          {401, 301, white},
                          {401, 309, white},
                          {409, 309, white},
                          {410, 309, black},
                          {405, 305, white},
                          {406, 305, black},
                          {411, 309, black}, // beyond the outline: the screen
                          {399, 300, black}});
        } else {
            expectPixels(pointer, board.width,
                         {{400, 300, white},
                          {395, 300, white},
                          {405, 300, white},
                          {400, 295, white},
                          {400, 305, white},
                          {406, 300, black},
                          {400, 306, black},
                          {401, 301, black}});
        }

        // The menu is 15 cells wide ("state" and "about" and 10 more); items lie
        // cellHeight + cellHeight / 4 apart from 4 rows below its top.
        const Image menu = readPng(run.folder / "menu.png");
        ASSERT_EQ(menu.width, board.width);
        const int cell = board.cellWidth, glyphRows = board.cellHeight - 2;
        const int left = 100 + (15 * cell - 1) / 2 - 4 * cell / 2;
        const int top = 104 + 7 * (board.cellHeight + board.cellHeight / 4);
        const unsigned body = menu.pixel(left - 2, top);
        EXPECT_NE(body, black);
        // The first item, under the pointer, is highlighted by inverting its band, left
        // and right of the indicators' columns.
        const int band = 100 + cell / 2 + 3 * cell + 4;
        // The body is the cube's mid grey 92h, (128, 128, 128); its inverse 6Dh is
        // (96, 96, 64).
        EXPECT_EQ(body, 0x808080u);
        EXPECT_EQ(menu.pixel(band, 106), 0x606040u);
        EXPECT_EQ(menu.pixel(band, 104 + board.cellHeight + board.cellHeight / 4 + 3), body);
        for (int letter = 0; letter < 4; ++letter) {
            const uint8_t code = uint8_t("quit"[letter]);
            for (int row = 0; row < glyphRows; ++row) {
                for (int column = 0; column < cell; ++column) {
                    const bool ink = cell == 8
                                         ? (fontData8x12[code * 12 + row] & (0x80 >> column)) != 0
                                         : (fontData12x18[code * 36 + row * 2 + column / 8] &
                                            (0x80 >> (column % 8))) != 0;
                    ASSERT_EQ(menu.pixel(left + letter * cell + column, top + row),
                              ink ? black : body)
                        << letter << ": " << column << "," << row;
                }
            }
        }
    }
}

// Board type 17 lists its modes in the state menu's "modes" (the 4-bit one labelled as
// the others); 1024 x 768 then gives a screen of that size on which a line lands
// where it was clicked.
TEST(PglFeaturesRun, BoardTypeSeventeenChangesToAModeOfItsList) {
    const std::string modes = boardMainMenu(1) + "click left 290 198\nidle 30\n";
    const std::string script = modes + "screenshot modes.png\n" + pick(475, 232) +
                               moveTo(900, 700) + "screenshot big.png\n" + tool(Line) +
                               clickAt(700, 600) + clickAt(900, 650) + clickAt(900, 660, "right") +
                               moveTo(1000, 740) + "screenshot line.png\n" + quit;
    const ProgramRun run = runProgram(script, onPgl(17, {"-v"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("  <640,480,8,60>\n  <800,600,8,72>\n  <1024,768,8,60>\n"
                            "  <1024,384,8,60>\n  <640,480,4,60>\n  <512,480,32,60>\n"))
        << run.output;

    // The list opens 11 rows above the click: six items 17 apart, the text of item k
    // from y = 191 + 17k, 12 rows high.
    const Image menu = readPng(run.folder / "modes.png");
    ASSERT_EQ(menu.width, 640);
    const unsigned body = menu.pixel(340, 280);
    for (int item = 1; item < 6; ++item) {
        int ink = 0;
        for (int y = 191 + 17 * item; y < 203 + 17 * item; ++y) {
            for (int x = 340; x < 620; ++x) {
                ink += menu.pixel(x, y) == black;
            }
        }
        EXPECT_GT(ink, 40) << item;
    }
    EXPECT_EQ(menu.pixel(475, 305), body); // above the frame's bottom edge
    EXPECT_EQ(menu.pixel(475, 310), black);

    const Image big = readPng(run.folder / "big.png");
    EXPECT_EQ(big.width, 1024);
    EXPECT_EQ(big.height, 768);
    const Image drawn = readPng(run.folder / "line.png");
    ASSERT_EQ(drawn.height, 768);
    expectPixels(drawn, 1024,
                 {{700, 600, white},
                  {800, 625, white},
                  {900, 650, white},
                  {800, 624, black},
                  {800, 626, black},
                  {901, 650, black},
                  {1000, 740, black},
                  {1001, 741, white}}); // the arrow where the mouse is
}

// Lines of the trace before `needle`, back to the last one that starts with `prefix`.
std::string lastBefore(const std::string& trace, const std::string& needle,
                       const std::string& prefix) {
    const size_t at = trace.find(needle);
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = trace.rfind("\n" + prefix, at);
    if (start == std::string::npos) {
        return "";
    }
    return trace.substr(start + 1, trace.find('\n', start + 1) - start - 1);
}

// A line of the line tool and a filled rectangle, as packets on the wire: FFh with the
// device rows (height - 1 - y), drawn with the plain raster operation once the rubber
// band is gone; the rectangle after E9h 1, from its bottom left corner.
TEST(PglFeaturesRun, ALineAndAFilledRectangleAsPackets) {
    const std::string script = tool(Line) + clickAt(400, 40) + clickAt(500, 40) +
                               clickAt(500, 60, "right") + filled + tool(Rectangle) +
                               clickAt(300, 300) + clickAt(350, 340) + quit;
    struct Board {
        int type;
        int width, height;
    };
    for (const Board& board : {Board{2, 640, 480}, Board{15, 1024, 768}, Board{17, 640, 480}}) {
        SCOPED_TRACE(board.type);
        const ProgramRun run = runProgram(script, onPgl(board.type, {"--trace=display.log"}));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string trace = readFile(run.folder / "display.log");
        const std::string clip = "pgl clip B5 00 00 " + traceWord(board.width - 1) + " 00 00 " +
                                 traceWord(board.height - 1) + "\n";
        const std::string row = traceWord(board.height - 1 - 40);
        const std::string line =
            "pgl line FF " + traceWord(400) + " " + row + " " + traceWord(500) + " " + row + "\n";
        EXPECT_NE(trace.find("pgl raster-op EB 00\n" + clip + line), std::string::npos) << trace;

        const std::string rectangle = "pgl move 10 " + traceWord(300) + " " +
                                      traceWord(board.height - 340) +
                                      "\npgl rectangle 35 31 00 27 00\n";
        EXPECT_NE(trace.find(rectangle), std::string::npos);
        EXPECT_EQ(lastBefore(trace, rectangle, "pgl fill-mode"), "pgl fill-mode E9 01");
        EXPECT_EQ(lastBefore(trace, rectangle, "pgl colour"), "pgl colour 06 FF");
    }
}

} // namespace
