// The mark menu's polygons and area stacks and the clipping submenu, end to end.
#include "support/dialog_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The mark submenu opens at (410, 271) from the main menu at (320, 240), its items
// centred at x = 506, y = 282 + 15k.
enum MarkItem {
    boxItem = 0,
    linePolyItem = 2,
    sketchPolyItem = 3,
    pushBoxItem = 4,
    popBoxItem = 5,
    pushPolyItem = 6,
    popPolyItem = 7
};
std::string markCommand(MarkItem item) {
    return "click right 320 240\nidle 30\nclick left " + mainItem(2) +
           "\nidle 30\nclick left 506 " + std::to_string(282 + 15 * item) + "\nidle 30\n";
}

// The clipping submenu, reached through "state", opens under the pointer with its items
// centred at x = 522, y = 342 + 15k.
enum ClippingItem { setToBoxItem = 0, fullScreenItem = 1, editBoxItem = 2 };
std::string clippingCommand(ClippingItem item) {
    return "click right 320 240\nidle 30\nclick left " + mainItem(1) +
           "\nidle 30\nclick left 510 342\nidle 30\nclick left 522 " +
           std::to_string(342 + 15 * item) + "\nidle 30\n";
}

using Points = std::vector<std::pair<int, int>>;
std::string clicks(const Points& points) {
    std::string script;
    for (const auto& [x, y] : points) {
        script += "click left " + std::to_string(x) + " " + std::to_string(y) + "\nidle 10\n";
    }
    return script;
}
std::string linePoly(const Points& points) {
    return markCommand(linePolyItem) + clicks(points) + "click right\nidle 10\n";
}

// The pointer out of the way of what the screenshots look at.
const std::string parkPointer = "move 600 400\nidle 10\n";

// Colour 53 from the state menu's picker; an outline marked in it is drawn and then
// inverted, so its edges show 53 XOR 255 = 202 and its corners, drawn twice, 53.
const std::string pickColour53 = "click right 100 100\nidle 30\nclick left 160 126\nidle 30\n"
                                 "click left 290 127\nidle 30\nclick left 88 56\nidle 30\n";
constexpr unsigned colour202 = 0xC34182;
constexpr unsigned black = 0;

TEST(MarkingRun, PolygonsAndBoxesPushedAndPoppedElsewhere) {
    const std::string script =
        // a 64 x 32 picture at (40, 40), and over it the triangle (42, 42), (100, 42),
        // (100, 70): bounds 42..100 x 42..70, so "pop poly" drags a 59 x 29 box
        openDialog(loadItem) + typePattern("*.RAW") + loadRow(2) + "click left 104 72\nidle 30\n" +
        linePoly({{42, 42}, {100, 42}, {100, 70}}) + parkPointer + "screenshot marked.png\n" +
        markCommand(pushPolyItem) + markCommand(popPolyItem) + "click left 359 129\nidle 30\n" +
        parkPointer +
        "screenshot polygon.png\n"
        // box A (50, 45) 16 x 8 and box B (40, 55) 8 x 12 pushed; popped B first at
        // (400, 300), then A at (450, 300)
        + markCommand(boxItem) + "click left 50 45\nidle 10\nclick left 65 52\nidle 30\n" +
        markCommand(pushBoxItem) + markCommand(boxItem) +
        "click left 40 55\nidle 10\nclick left 47 66\nidle 30\n" + markCommand(pushBoxItem) +
        markCommand(popBoxItem) + "click left 408 312\nidle 30\n" + markCommand(popBoxItem) +
        "click left 466 308\nidle 30\n" + parkPointer +
        "screenshot boxes.png\n"
        // a stroke across the picture and the popped areas, which leaves nothing behind
        + markCommand(sketchPolyItem) +
        "click left 60 50\nidle 10\nmove 320 60\nidle 3\nmove 330 120\nidle 3\n"
        "move 420 310\nidle 3\nmove 45 70\nidle 3\nclick left\nidle 10\n" +
        parkPointer + "screenshot sketched.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, {{"IN.RAW", rawImage(64, 32)}});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    EXPECT_TRUE(run.printed("Bounding box is 42,42 to 100,70\nwere 3 vertices\n")) << run.output;
    EXPECT_TRUE(run.printed("count is 5\nBounding box is 44,50 to 420,310\nwere 5 vertices\n"))
        << run.output;

    const Image marked = readPng(run.folder / "marked.png");
    const Image polygon = readPng(run.folder / "polygon.png");
    ASSERT_EQ(marked.width, 640);
    ASSERT_EQ(polygon.width, 640);
    // Inside the triangle (a pixel clear of its slanted edge) the popped copy at (300,
    // 100) shows the picture; well outside it the screen there stays black.
    int copied = 0;
    for (int y = 43; y < 70; ++y) {
        const int slantedEdge = 42 + (y - 42) * 58 / 28;
        for (int x = slantedEdge + 2; x < 100; ++x) {
            ASSERT_EQ(polygon.pixel(300 + x - 42, 100 + y - 42), marked.pixel(x, y))
                << x << "," << y;
            copied += marked.pixel(x, y) != black;
        }
    }
    EXPECT_GT(copied, 500);
    EXPECT_NE(marked.pixel(44, 62), black);
    EXPECT_EQ(polygon.pixel(302, 120), black);

    const Image boxes = readPng(run.folder / "boxes.png");
    ASSERT_EQ(boxes.width, 640);
    struct Box {
        int x, y, width, height, targetX, targetY;
    };
    for (const Box& box : {Box{50, 45, 16, 8, 450, 300}, Box{40, 55, 8, 12, 400, 300}}) {
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                ASSERT_EQ(boxes.pixel(box.targetX + x, box.targetY + y),
                          marked.pixel(box.x + x, box.y + y))
                    << box.targetX << ": " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(readPng(run.folder / "sketched.png").rgb == boxes.rgb)
        << "the stroke left pixels behind";
}

TEST(MarkingRun, ClippingToABoxMovedWithHandlesAndBackToTheFullScreen) {
    const std::string script =
        pickColour53 + clippingCommand(setToBoxItem) +
        "click left 100 100\nidle 10\nclick left 200 150\nidle 30\n" +
        linePoly({{50, 120}, {250, 120}, {250, 140}, {50, 140}}) + parkPointer +
        "screenshot clipped.png\n"
        // the centre handle dragged 100 to the right: the clip becomes (200, 100) 101 x 51
        + clippingCommand(editBoxItem) +
        "move 150 125\nidle 5\ndown left\nidle 5\nmove 250 125\nidle 5\nup left\nidle 10\n"
        "click right\nidle 30\n" +
        linePoly({{50, 110}, {250, 110}, {250, 145}, {50, 145}}) + parkPointer +
        "screenshot moved.png\n" + clippingCommand(fullScreenItem) +
        linePoly({{50, 160}, {250, 160}, {250, 170}, {50, 170}}) + parkPointer +
        "screenshot full.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    struct Case {
        const char* screenshot;
        int x, y;
        unsigned colour;
    };
    const Case cases[] = {
        // (100, 100) to (200, 150)
        {"clipped.png", 99, 120, black},
        {"clipped.png", 100, 120, colour202},
        {"clipped.png", 150, 140, colour202},
        {"clipped.png", 200, 120, colour202},
        {"clipped.png", 201, 120, black},
        {"clipped.png", 250, 130, black},
        // (200, 100) to (300, 150); the first outline stays
        {"moved.png", 150, 110, black},
        {"moved.png", 199, 110, black},
        {"moved.png", 220, 110, colour202},
        {"moved.png", 250, 130, colour202},
        {"moved.png", 150, 120, colour202},
        // the whole screen
        {"full.png", 60, 160, colour202},
        {"full.png", 50, 165, colour202},
        {"full.png", 240, 170, colour202},
        {"full.png", 250, 165, colour202},
    };
    for (const Case& c : cases) {
        const Image image = readPng(run.folder / c.screenshot);
        ASSERT_EQ(image.width, 640) << c.screenshot;
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.screenshot << " " << c.x << "," << c.y;
    }
}

// A 400 x 300 picture at (200, 150), under the main menu and the mark submenu.
const std::string pictureUnderTheMenus =
    openDialog(loadItem) + typePattern("*.RAW") + loadRow(2) + "click left 600 450\nidle 30\n";
const std::vector<InputFile> bigPicture = {{"IN.RAW", rawImage(400, 300)}};

size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

void expectSameScreen(const ProgramRun& run, const char* before, const char* after) {
    const Image first = readPng(run.folder / before);
    const Image second = readPng(run.folder / after);
    ASSERT_EQ(first.width, 640) << before;
    ASSERT_EQ(second.width, 640) << after;
    int changed = 0;
    for (size_t i = 0; i < first.rgb.size(); i += 3) {
        changed += first.rgb[i] != second.rgb[i] || first.rgb[i + 1] != second.rgb[i + 1] ||
                   first.rgb[i + 2] != second.rgb[i + 2];
    }
    EXPECT_EQ(changed, 0) << "pixels differ between " << before << " and " << after;
}

void expectBoxMoved(const Image& from, int x, int y, int width, int height, const Image& to,
                    int targetX, int targetY) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            ASSERT_EQ(to.pixel(targetX + column, targetY + row), from.pixel(x + column, y + row))
                << "box at " << x << "," << y << ": " << column << "," << row;
        }
    }
}

TEST(MarkingRun, PolygonTooTallForTheStackIsRefusedOnceAndMenusComeBack) {
    // 71 rows of spans, more than the stack holds: nothing of it is pushed, and the menus
    // that follow put the picture under them back.
    const std::string script = pictureUnderTheMenus +
                               linePoly({{210, 160}, {300, 160}, {300, 230}}) + parkPointer +
                               "screenshot marked.png\n" + markCommand(pushPolyItem) + parkPointer +
                               "screenshot pushed.png\n" + markCommand(popPolyItem) + parkPointer +
                               "screenshot popped.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, bigPicture);
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    EXPECT_EQ(occurrences(run.output, "EMM stack full!\n"), 1u) << run.output;
    EXPECT_EQ(occurrences(run.output, "EMM stack empty!\n"), 0u) << run.output;
    expectSameScreen(run, "marked.png", "pushed.png");
    expectSameScreen(run, "marked.png", "popped.png");
}

TEST(MarkingRun, ThirtyTwoBoxesPushedThroughTheMenusLeaveTheScreenAsItWas) {
    std::string script = pictureUnderTheMenus + markCommand(boxItem) +
                         "click left 250 170\nidle 10\nclick left 265 177\nidle 30\n" +
                         parkPointer + "screenshot marked.png\n";
    for (int i = 0; i < 33; ++i) {
        script += markCommand(pushBoxItem);
    }
    script += parkPointer + "screenshot pushed.png\n" + markCommand(popBoxItem) +
              "click left 116 416\nidle 30\n" + parkPointer + "screenshot popped.png\n" +
              keyThenClick;
    const ProgramRun run = runProgram(script, {}, bigPicture);
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    EXPECT_FALSE(run.printed("EMM stack")) << run.output;
    EXPECT_FALSE(run.printed("Not enough pages")) << run.output;
    expectSameScreen(run, "marked.png", "pushed.png");
    // The box (250, 170) 16 x 8 popped with its bottom-right corner at the click.
    expectBoxMoved(readPng(run.folder / "marked.png"), 250, 170, 16, 8,
                   readPng(run.folder / "popped.png"), 100, 408);
}

TEST(MarkingRun, CancelledPopLeavesTheNextPopExact) {
    const std::string script =
        pictureUnderTheMenus + markCommand(boxItem) +
        "click left 250 170\nidle 10\nclick left 265 177\nidle 30\n" + markCommand(pushBoxItem) +
        markCommand(boxItem) + "click left 300 200\nidle 10\nclick left 307 211\nidle 30\n" +
        markCommand(pushBoxItem) + parkPointer + "screenshot marked.png\n" +
        markCommand(popBoxItem) + "move 60 60\nidle 10\nclick right\nidle 30\n" +
        markCommand(popBoxItem) + "click left 58 412\nidle 30\n" + markCommand(popBoxItem) +
        "click left 116 416\nidle 30\n" + parkPointer + "screenshot popped.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, bigPicture);
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    const Image marked = readPng(run.folder / "marked.png");
    const Image popped = readPng(run.folder / "popped.png");
    expectBoxMoved(marked, 300, 200, 8, 12, popped, 50, 400);
    expectBoxMoved(marked, 250, 170, 16, 8, popped, 100, 408);
}

// The pointer is the user's to see wherever it is: the clip box neither hides it nor
// keeps part of it on the screen once the box is gone.
TEST(MarkingRun, ThePointerIgnoresTheClipBox) {
    const std::string script = clippingCommand(setToBoxItem) +
                               "click left 100 100\nidle 10\nclick left 200 150\nidle 30\n"
                               "move 400 300\nidle 10\nscreenshot outside.png\n" +
                               clippingCommand(fullScreenItem) + parkPointer +
                               "screenshot parked.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    // The cross: 11 pixels across and down, its centre inverted twice.
    auto onCross = [](int x, int y, int centreX, int centreY) {
        return (y == centreY && std::abs(x - centreX) <= 5) ||
               (x == centreX && std::abs(y - centreY) <= 5);
    };
    const Image outside = readPng(run.folder / "outside.png");
    ASSERT_EQ(outside.width, 640);
    for (auto [x, y] : Points{{395, 300}, {405, 300}, {400, 295}, {400, 305}}) {
        EXPECT_NE(outside.pixel(x, y), black) << x << "," << y;
    }
    EXPECT_EQ(outside.pixel(400, 300), black);

    const Image parked = readPng(run.folder / "parked.png");
    ASSERT_EQ(parked.width, 640);
    std::string strays;
    for (int y = 0; y < parked.height; ++y) {
        for (int x = 0; x < parked.width; ++x) {
            const bool pointer = onCross(x, y, 600, 400) && !(x == 600 && y == 400);
            if ((parked.pixel(x, y) != black) != pointer) {
                strays += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(strays, "");
}

} // namespace
