// The draw tools end to end through the real menus, checked on screenshots: rubber
// bands drawn in exclusive-or and gone afterwards, what each tool leaves, the fill
// mode and the raster operations of the state menu.
#include "support/corner_menu_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

constexpr unsigned white = 0xFFFFFF; // colour 255, and the bands over black
constexpr unsigned black = 0x000000;
constexpr unsigned green = 0x20A241; // colour 53 of the uniform palette

// The draw menu beside it: item k centred at (265, 112 + 15k), in the menu's order
// "line", "cline", "sketch", "area", "circle", "ellipse", "rect", "flood", "point",
// "blkmov", "zoom", "zoom out", "poly", "copy poly", "rgb mesh".
enum DrawItem {
    Line,
    ClosedLine,
    Sketch,
    Area,
    Circle,
    Ellipse,
    Rectangle,
    Flood,
    Point,
    BlockMove,
    Zoom,
    ZoomOut,
    Polygon,
    CopyPolygon,
    RgbMesh
};
std::string tool(DrawItem item) {
    return mainMenu(0) + pick(265, 112 + 15 * item);
}
// The state menu's submenus: "rop" items at (423, 135 + 15k), "fill" items at
// (410, 157 + 15k); "pick color" is the state menu's item 8 at (290, 247).
std::string rasterOp(int item) {
    return mainMenu(1) + "click left 290 142\nidle 30\n" + pick(423, 135 + 15 * item) +
           "move 600 400\nidle 40\n";
}
const std::string filled =
    mainMenu(1) + "click left 290 157\nidle 30\n" + pick(410, 172) + "move 600 400\nidle 40\n";
const std::string pickColourTool = mainMenu(1) + pick(290, 247);
// The colour picker of the state menu's "color", in the corner: colour 53 at (88, 56).
const std::string colour53 = mainMenu(1) + pick(290, 127) + "click left 88 56\nidle 30\n";
// The mark menu: "box" at (285, 142), "line poly" at (285, 172).
std::string mark(int item) {
    return mainMenu(2) + pick(285, 142 + 15 * item);
}

// Every pixel but the pointer's cross has the colour.
void expectCleared(const Image& image, unsigned colour, int pointerX, int pointerY) {
    ASSERT_EQ(image.width, 640);
    int others = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool cross = (y == pointerY && std::abs(x - pointerX) <= 5) ||
                               (x == pointerX && std::abs(y - pointerY) <= 5);
            others += !cross && image.pixel(x, y) != colour;
        }
    }
    EXPECT_EQ(others, 0);
}

TEST(DrawRun, LinesStrokesAndPoints) {
    const std::string script =
        colour53 +
        // Connected lines: accepted at (500, 40) and (500, 100), cancelled at (440, 140).
        tool(Line) + clickAt(400, 40) + moveTo(500, 40) + "screenshot band.png\n" +
        clickAt(500, 40) + clickAt(500, 100) + clickAt(440, 140, "right") +
        // An immediate right click draws nothing.
        tool(Line) + clickAt(30, 300) + clickAt(80, 350, "right") +
        // Closed lines: with an immediate right click, one line from it to the start;
        // otherwise the last vertex is not joined to the right click.
        tool(ClosedLine) + clickAt(400, 300) + clickAt(450, 350, "right") + tool(ClosedLine) +
        clickAt(520, 200) + clickAt(600, 200) + clickAt(600, 250) + clickAt(560, 300, "right") +
        // A freehand stroke through three more points, not closed.
        tool(Sketch) + clickAt(30, 400) + moveTo(60, 400) + moveTo(60, 440) + moveTo(100, 440) +
        "click left\nidle 10\n" + tool(Point) + clickAt(300, 450) + moveTo(620, 20) +
        "screenshot lines.png\n" +
        // The screen cleared, wherever the click.
        tool(Flood) + clickAt(450, 40) + "screenshot flood.png\n" + quit;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPixels(readPng(run.folder / "band.png"), 640, {{450, 40, white}, {400, 40, white}});
    expectPixels(readPng(run.folder / "lines.png"), 640,
                 {
                     {450, 40, green},
                     {500, 70, green},
                     {470, 120, black}, // line
                     {55, 325, black},  // nothing
                     {425, 325, green},
                     {400, 300, green},
                     {450, 350, green}, // cline
                     {560, 200, green},
                     {600, 225, green},
                     {540, 250, green},
                     {580, 275, black}, // not joined
                     {45, 400, green},
                     {60, 420, green},
                     {80, 440, green}, // sketch
                     {65, 420, black}, // not closed
                     {300, 450, green},
                     {301, 450, black},
                     {300, 449, black}, // point
                 });
    EXPECT_TRUE(run.printed("count is 4\n")) << run.output;
    expectCleared(readPng(run.folder / "flood.png"), green, 450, 40);
}

TEST(DrawRun, RectanglesFillModeAndExclusiveOr) {
    const std::string script =
        tool(Rectangle) + clickAt(10, 10) + moveTo(20, 15) + "screenshot band.png\n" +
        "click left\nidle 10\n" + filled + tool(Rectangle) + clickAt(30, 10) + clickAt(40, 15) +
        // "s XOR d": a line across the filled rectangle there and back again.
        rasterOp(10) + tool(Line) + clickAt(25, 5) + clickAt(45, 19) + "screenshot once.png\n" +
        clickAt(25, 5) + clickAt(25, 5, "right") + moveTo(620, 470) + "screenshot twice.png\n" +
        quit;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The band spans 11 x 6 pixels from the corner (its corners drawn twice cancel).
    expectPixels(readPng(run.folder / "band.png"), 640,
                 {{15, 10, white},
                  {20, 12, white},
                  {15, 15, white},
                  {10, 12, white},
                  {21, 12, black},
                  {15, 16, black},
                  {15, 12, black}});
    const Image once = readPng(run.folder / "once.png");
    // The outline is 10 x 5 at (10, 10); the filled one 10 x 5 at (30, 10).
    expectPixels(once, 640,
                 {{10, 10, white},
                  {19, 12, white},
                  {15, 14, white},
                  {20, 12, black},
                  {15, 15, black},
                  {15, 12, black},
                  {31, 11, white},
                  {39, 14, white},
                  {40, 12, black},
                  {31, 15, black},
                  // The line inverted the rectangle where it crossed it (its end
                  // is under the next band's first pixel).
                  {25, 5, white},
                  {28, 7, white},
                  {42, 17, white},
                  {35, 12, black}});
    const Image twice = readPng(run.folder / "twice.png");
    expectPixels(twice, 640, {{25, 5, black}, {28, 7, black}, {42, 17, black}, {45, 19, black}});
    for (int x = 30; x < 40; ++x) {
        for (int y = 10; y < 15; ++y) {
            EXPECT_EQ(twice.pixel(x, y), white) << x << "," << y;
        }
    }
}

TEST(DrawRun, BlocksPolygonsAndToolsThatDrawNothingOnVesa) {
    const std::string script =
        // A 20 x 15 outline, marked with the box around it, moved to (300, 300) by the
        // centre of the dragged outline.
        tool(Rectangle) + clickAt(20, 20) + clickAt(40, 35) + mark(0) + clickAt(20, 20) +
        clickAt(40, 35) + tool(BlockMove) + clickAt(200, 200) + clickAt(310, 308) +
        // A five-pointed star: the inner pentagon is crossed twice, so it stays empty.
        tool(Polygon) + clickAt(500, 70) + clickAt(547, 215) + clickAt(424, 105) +
        clickAt(576, 105) + clickAt(453, 215) + clickAt(600, 300, "right") +
        // A filled square, a triangle marked on it, copied to (400, 300).
        filled + tool(Rectangle) + clickAt(40, 200) + clickAt(100, 260) + mark(2) +
        clickAt(40, 200) + clickAt(100, 200) + clickAt(40, 260) + "click right\nidle 10\n" +
        tool(CopyPolygon) + clickAt(200, 200) + clickAt(430, 330) + moveTo(620, 470) +
        "screenshot copies.png\n" +
        // Bands of the zooms show over the screen and leave nothing on VESA; circles,
        // ellipses, seed fill and picking draw nothing either.
        tool(Zoom) + clickAt(500, 350) + moveTo(560, 400) + "screenshot zoom.png\n" +
        "click left\nidle 10\n" + tool(ZoomOut) + clickAt(500, 350) + moveTo(560, 400) +
        "screenshot zoomout.png\nclick left\nidle 10\n" + tool(Circle) + clickAt(500, 350) +
        clickAt(530, 350) + tool(Ellipse) + clickAt(500, 350) + clickAt(530, 380) + tool(Area) +
        clickAt(500, 350) + pickColourTool + clickAt(500, 350) + moveTo(620, 470) +
        "screenshot nothing.png\n" + quit;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image copies = readPng(run.folder / "copies.png");
    expectPixels(copies, 640,
                 {
                     {30, 20, white},   {30, 34, white},   {39, 27, white}, // source
                     {310, 300, white}, {319, 307, white}, {310, 314, white}, {300, 307, white},
                     {320, 307, black}, {310, 307, black}, {310, 315, black}, // moved copy
                     {500, 90, white},  {440, 107, white}, {560, 107, white}, {465, 200, white},
                     {535, 200, white},                    // star points
                     {500, 150, black}, {600, 300, black}, // centre, cancel point
                     {95, 255, white},  {405, 305, white}, {430, 320, white}, {455, 355, black},
                     {495, 355, black}, // triangle copied
                 });
    EXPECT_TRUE(run.printed("were 5 vertices\n")) << run.output;
    for (const char* band : {"zoom.png", "zoomout.png"}) {
        expectPixels(readPng(run.folder / band), 640,
                     {{530, 350, white}, {500, 375, white}, {530, 400, white}, {560, 375, white}});
    }
    // Under the bands and the clicks nothing changed.
    const Image nothing = readPng(run.folder / "nothing.png");
    ASSERT_EQ(nothing.width, 640);
    for (int y = 340; y < 420; ++y) {
        for (int x = 480; x < 580; ++x) {
            EXPECT_EQ(nothing.pixel(x, y), copies.pixel(x, y)) << x << "," << y;
        }
    }
}

} // namespace
