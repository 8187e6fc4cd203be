// The fatbits editor end to end: the window, choosing a source, painting cells and
// painting them back, sizes, the grid, the antialias brush, the screen's edges, the
// real-time magnifier items on a VESA display, and the cells of a PGL board's 16-colour
// mode.
#include "support/dialog_script.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;
constexpr unsigned grey = 0x828282; // (128, 128, 128) through the 6-bit DAC

// A 640 x 480 RAW image of indices 0-250 (never white) that differ from each neighbour.
int pattern(int x, int y) {
    return (x * 3 + y * 7) % 251;
}
std::string fullScreenRaw() {
    std::string bytes = {char(640 & 255), char(640 >> 8), char(480 & 255), char(480 >> 8)};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bytes += char(pattern(x, y));
        }
    }
    return bytes;
}
// The image dragged so that its corner lands on the screen's corner.
const std::string loadFullScreen =
    openDialog(loadItem) + typePattern("*.RAW") + loadRow(2) + "click left 640 480\nidle 30\n";

// The state menu from a right click at (100, 100): "palette", then "grey scale", whose
// entry i is (i, i, i); or "modes", then the 640 x 480 HiColor mode.
const std::string openStateMenu = "click right 100 100\nidle 30\nclick left 160 126\nidle 30\n";
const std::string chooseGreyScale = openStateMenu +
                                    "click left 290 172\nidle 30\nclick left 460 203\nidle 30\n"
                                    "move 600 400\nidle 40\n";
const std::string chooseHiColour =
    openStateMenu + "click left 290 187\nidle 30\nclick left 476 248\nidle 30\n";
unsigned greyColour(int index) {
    const unsigned level = unsigned(((index >> 2) << 2) | ((index >> 2) >> 4));
    return level * 0x010101u;
}

// The edit menu from a right click at (300, 100): it opens at (311, 146) with items
// centred at x = 475, y = 157 + 15k. The editor's window then opens at (300, 100).
std::string editItem(int k) {
    return "click right 300 100\nidle 30\nclick left 360 156\nidle 30\nclick left 475 " +
           std::to_string(157 + 15 * k) + "\nidle 30\n";
}
constexpr int editFatBits = 0, setFatbitSize = 2, gridSwitch = 3, antialiasSwitch = 4,
              realTimeSwitch = 5, resizeRealTime = 6, resetRealTime = 7;
// Menu 12 opens beside "set fatbit size" at (543, 177): "2 " is item 0, "64" item 5.
std::string chooseFatbitSize(int k) {
    return editItem(setFatbitSize) + "click left 591 " + std::to_string(188 + 15 * k) +
           "\nidle 30\nmove 20 460\nidle 40\n";
}
constexpr int windowX = 300, windowY = 100;

// Screenshots with the pointer parked in the corner, the same place every time.
std::string shot(const std::string& name) {
    return "move 20 460\nidle 10\nscreenshot " + name + "\n";
}
std::string clickAt(int x, int y) {
    return "click left " + std::to_string(x) + " " + std::to_string(y) + "\nidle 30\n";
}

TEST(FatbitsRun, PaintingCellsAndPaintingThemBackRestoresThePixels) {
    // Cell (k, j) of size 16 lies at (300 + 16k, 100 + 16j). A click at (108, 108),
    // outside the window, makes (100, 100) the source. The drag goes over cells
    // (1, 1), (2, 1), (3, 1) and back onto (2, 1), which paints (2, 1) back at once;
    // two clicks then paint back (1, 1) and (3, 1). A click on the window's last
    // column, the closing grid line beyond the cells, paints nothing.
    struct Screen {
        const char* name;
        std::string setUp;
    };
    const Screen screens[] = {{"8-bit", chooseGreyScale}, {"16-bit", chooseHiColour}};
    const std::string drag = "move 324 124\ndown left\nidle 10\nmove 340 124\nidle 10\n"
                             "move 356 124\nidle 10\nmove 340 124\nidle 10\nup left\nidle 20\n";
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const std::string script =
            screen.setUp + loadFullScreen + shot("loaded.png") + editItem(editFatBits) +
            shot("window.png") + clickAt(108, 108) + shot("source.png") + drag +
            shot("painted.png") + clickAt(324, 124) + clickAt(356, 124) + clickAt(556, 124) +
            shot("back.png") + "click right\nidle 30\n" + shot("after.png") + keyThenClick;
        const ProgramRun run = runProgram(script, {}, {{"FULL.RAW", fullScreenRaw()}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const Image loaded = readPng(run.folder / "loaded.png");
        const Image window = readPng(run.folder / "window.png");
        const Image source = readPng(run.folder / "source.png");
        const Image painted = readPng(run.folder / "painted.png");
        const Image back = readPng(run.folder / "back.png");
        ASSERT_EQ(loaded.width, 640);
        ASSERT_NE(loaded.pixel(101, 101), loaded.pixel(102, 101));

        // The first source is the window's own black corner, framed in white.
        EXPECT_EQ(window.pixel(windowX + 8, windowY + 8), black);
        EXPECT_EQ(window.pixel(windowX + 250, windowY + 250), black);
        EXPECT_EQ(window.pixel(windowX, windowY), white);
        EXPECT_EQ(window.pixel(windowX + 255, windowY + 200), white);

        for (int j = 0; j < 16; ++j) {
            for (int k = 0; k < 16; ++k) {
                ASSERT_EQ(source.pixel(windowX + 16 * k + 8, windowY + 16 * j + 8),
                          loaded.pixel(100 + k, 100 + j))
                    << k << "," << j;
            }
        }

        EXPECT_EQ(painted.pixel(101, 101), white);
        EXPECT_EQ(painted.pixel(102, 101), loaded.pixel(102, 101));
        EXPECT_EQ(painted.pixel(103, 101), white);
        EXPECT_EQ(painted.pixel(324, 124), white);
        EXPECT_EQ(painted.pixel(340, 124), loaded.pixel(102, 101));
        EXPECT_EQ(painted.pixel(356, 124), white);

        for (int j = 0; j < 16; ++j) {
            for (int k = 0; k < 16; ++k) {
                ASSERT_EQ(back.pixel(100 + k, 100 + j), loaded.pixel(100 + k, 100 + j))
                    << k << "," << j;
                ASSERT_EQ(back.pixel(windowX + 16 * k + 8, windowY + 16 * j + 8),
                          loaded.pixel(100 + k, 100 + j))
                    << k << "," << j;
            }
        }
        // The editor closed: the screen under its window came back.
        EXPECT_TRUE(readPng(run.folder / "after.png").rgb == loaded.rgb);
    }
}

// A PGL board's 16-colour mode carries a byte a pixel in its blocks, as an 8-bit mode
// does. A white vertical line at x = 102 through the source at (100, 100) fills the
// third column of cells, and only that one.
TEST(FatbitsRun, TheSixteenColourModeShowsEachSourcePixelInItsOwnCell) {
    // The PGL menus' items lie 17 rows apart. The state menu's "modes", then the fifth
    // mode: 640 x 480 with 4 bits; the draw menu's "line"; the edit menu's first item.
    // The line tool stays picked, so the run ends from the main menu.
    const std::string sixteenColours = "click right 100 100\nidle 30\nclick left 160 129\n"
                                       "idle 30\nclick left 290 198\nidle 30\n" +
                                       clickAt(475, 266) + "move 600 400\nidle 30\n";
    const std::string line = "click right 100 100\nidle 30\nclick left 160 112\nidle 30\n" +
                             clickAt(265, 113) + clickAt(102, 60) + clickAt(102, 140) +
                             "click right 102 150\nidle 30\n";
    const std::string fatBits =
        "click right 300 100\nidle 30\nclick left 360 163\nidle 30\n" + clickAt(475, 162);
    const std::string script = sixteenColours + line + shot("drawn.png") + fatBits +
                               clickAt(108, 108) + shot("source.png") + "click right\nidle 30\n" +
                               "click right 100 100\nidle 30\nkey q\n";
    const ProgramRun run = runProgram(script, {"--display=pgl", "--drive=C:.", "--pgl-board=17"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image drawn = readPng(run.folder / "drawn.png");
    const Image source = readPng(run.folder / "source.png");
    ASSERT_EQ(drawn.width, 640);
    ASSERT_NE(drawn.pixel(102, 110), drawn.pixel(101, 110));
    for (int j = 0; j < 16; ++j) {
        for (int k = 0; k < 16; ++k) {
            for (const int inside : {1, 8, 14}) {
                ASSERT_EQ(source.pixel(windowX + 16 * k + inside, windowY + 16 * j + 8),
                          drawn.pixel(100 + k, 100 + j))
                    << k << "," << j << " at " << inside;
            }
        }
    }
}

int averageOfWeights(const int (&samples)[9][2]) {
    int sum = 0;
    for (const auto& sample : samples) {
        sum += pattern(sample[0], sample[1]);
    }
    return sum / 9;
}

TEST(FatbitsRun, SizesGridAntialiasAndTheScreensEdges) {
    const std::string script =
        chooseGreyScale + loadFullScreen + shot("loaded.png") + chooseFatbitSize(5) +
        editItem(gridSwitch) + clickAt(475, 157 + 15 * antialiasSwitch) +
        "move 20 460\nidle 40\n"
        // size 64: a click at (132, 132) makes (100, 100) the source; cell (1, 1) painted
        + editItem(editFatBits) + clickAt(132, 132) + shot("grid.png") + clickAt(396, 196) +
        shot("antialias.png") +
        "click right\nidle 30\n"
        // size 8 near the bottom-right corner: the 32 x 32 square is fitted to the screen,
        // at (607, 447); its last cell (31, 31) painted
        + chooseFatbitSize(2) + editItem(editFatBits) + clickAt(636, 476) + clickAt(552, 352) +
        shot("edge.png") + "click right\nidle 30\n" + shot("after.png") + keyThenClick;
    const ProgramRun run = runProgram(script, {}, {{"FULL.RAW", fullScreenRaw()}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image loaded = readPng(run.folder / "loaded.png");
    const Image grid = readPng(run.folder / "grid.png");
    ASSERT_EQ(grid.width, 640);

    // 4 x 4 cells of 64 pixels; the lines take each cell's first row and column.
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) {
            const unsigned colour = loaded.pixel(100 + k, 100 + j);
            const int left = windowX + 64 * k, top = windowY + 64 * j;
            EXPECT_EQ(grid.pixel(left + 32, top + 32), colour) << k << "," << j;
            EXPECT_EQ(grid.pixel(left + 1, top + 1), colour) << k << "," << j;
            EXPECT_EQ(grid.pixel(left + 63, top + 63), colour) << k << "," << j;
            EXPECT_EQ(grid.pixel(left + 16, top + 16), colour) << k << "," << j;
        }
    }
    for (int k = 0; k <= 4; ++k) {
        for (int along : {0, 100, 256}) {
            EXPECT_EQ(grid.pixel(windowX + 64 * k, windowY + along), white) << k << "," << along;
            EXPECT_EQ(grid.pixel(windowX + along, windowY + 64 * k), white) << k << "," << along;
        }
    }

    // The antialias brush paints the nearest grey to the average of the 3 x 3 pixels
    // around (101, 101); the grey scale holds every average as an entry.
    const int around[9][2] = {{100, 100}, {101, 100}, {102, 100}, {100, 101}, {101, 101},
                              {102, 101}, {100, 102}, {101, 102}, {102, 102}};
    const unsigned smoothed = greyColour(averageOfWeights(around));
    ASSERT_NE(smoothed, loaded.pixel(101, 101));
    const Image antialias = readPng(run.folder / "antialias.png");
    EXPECT_EQ(antialias.pixel(101, 101), smoothed);
    EXPECT_EQ(antialias.pixel(windowX + 96, windowY + 96), smoothed);

    // Every cell shows a pixel of the screen; the corner cell's samples past the edge
    // are its own row and column: (637, 477) once, (638, 477) and (637, 478) twice,
    // (638, 478) four times.
    const Image edge = readPng(run.folder / "edge.png");
    for (int j = 0; j < 32; ++j) {
        for (int k = 0; k < 32; ++k) {
            if (j == 31 && k == 31) {
                continue;
            }
            ASSERT_EQ(edge.pixel(windowX + 8 * k + 4, windowY + 8 * j + 4),
                      loaded.pixel(607 + k, 447 + j))
                << k << "," << j;
        }
    }
    const int corner[9][2] = {{637, 477}, {638, 477}, {638, 477}, {637, 478}, {638, 478},
                              {638, 478}, {637, 478}, {638, 478}, {638, 478}};
    EXPECT_EQ(edge.pixel(638, 478), greyColour(averageOfWeights(corner)));
    EXPECT_EQ(edge.pixel(windowX + 8 * 31 + 4, windowY + 8 * 31 + 4), edge.pixel(638, 478));

    // Only the two painted pixels differ once the editor has closed.
    const Image after = readPng(run.folder / "after.png");
    int changed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            changed += after.pixel(x, y) != loaded.pixel(x, y);
        }
    }
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(after.pixel(101, 101), smoothed);
}

TEST(FatbitsRun, RealTimeItemsAnswerThatTheyNeedTiga) {
    // The switch's box is centred on the pointer, on the item; the two commands' boxes
    // on the right click, where the closed menus put the pointer back. The box is the
    // line's 31 characters + 2 cells wide and two lines of 18 pixels high.
    struct Case {
        int item;
        int boxX, boxY;
    };
    const Case cases[] = {
        {realTimeSwitch, 342, 214}, {resetRealTime, 168, 82}, {resizeRealTime, 168, 82}};
    std::string script = shot("before.png");
    for (const Case& c : cases) {
        script += editItem(c.item) + "screenshot box" + std::to_string(c.item) +
                  ".png\nclick left\nidle 30\n";
        if (c.item == realTimeSwitch) {
            script += "screenshot switch.png\n";
        }
        script += "move 20 460\nidle 40\n";
    }
    const ProgramRun run = runProgram(script + shot("after.png") + keyThenClick, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string name = "box" + std::to_string(c.item);
        const Image box = readPng(run.folder / (name + ".png"));
        ASSERT_EQ(box.width, 640);
        EXPECT_EQ(box.pixel(c.boxX, c.boxY), white);
        EXPECT_EQ(box.pixel(c.boxX + 263, c.boxY + 35), black);
        EXPECT_EQ(box.pixel(c.boxX + 5, c.boxY + 30), grey);
        int textPixels = 0;
        for (int y = c.boxY + 9; y < c.boxY + 27; ++y) {
            for (int x = c.boxX + 8; x < c.boxX + 256; ++x) {
                textPixels += box.pixel(x, y) == black;
            }
        }
        EXPECT_GT(textPixels, 100);
    }
    // The box gone, the edit menu is still open and the switch still off: its
    // indicator's top edge is light.
    const Image afterSwitch = readPng(run.folder / "switch.png");
    EXPECT_EQ(afterSwitch.pixel(342 + 263, 214 + 35), grey);
    EXPECT_EQ(afterSwitch.pixel(322, 227), white);
    EXPECT_TRUE(readPng(run.folder / "after.png").rgb == readPng(run.folder / "before.png").rgb);
}

} // namespace
