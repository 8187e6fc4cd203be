// The "rgb mesh" tool driven through the real menus: the corner triangle on the 8-bit
// screen and on the 640 x 480 HiColor screen, and the palette around it.
#include "support/dialog_script.h"
#include "support/menu_script.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string chooseMesh = drawItem(14);
// "modes" lists the 640 x 480 HiColor mode fifth, centred at (495, 386).
const std::string chooseHiColor = stateItem(4) + "click left 495 386\nidle 30\n";
// The colour picker shows all 256 entries at (192, 112); a click outside closes it.
std::string showPalette(const char* screenshot) {
    return stateItem(0) + "screenshot " + screenshot + "\nclick left 600 450\nidle 30\n";
}
// Each vertex's colour is dialled in the dialog, which the screen's corner holds: a
// click on a slider's left end gives 0, on its right end 255 (R at y = 10, G at 50, B
// at 90, x = 30 to 179). A right click inside takes the colour.
std::string slider(int top, bool full) {
    return "click left " + std::string(full ? "179 " : "30 ") + std::to_string(top + 3) +
           "\nidle 10\n";
}
const std::string takeColour = "click right 100 150\nidle 30\n";
// Red at (0, 0), from the white of colour 255; green at (4, 0); blue at (0, 4). A right
// click while the fourth vertex is placed ends the strip.
const std::string cornerTriangle =
    "click left 0 0\nidle 30\n" + slider(50, false) + slider(90, false) + takeColour +
    "move 4 0\nidle 10\nclick left\nidle 30\n" + slider(10, false) + slider(50, true) + takeColour +
    "move 0 4\nidle 10\nclick left\nidle 30\n" + slider(50, false) + slider(90, true) + takeColour +
    "move 300 300\nidle 10\nclick right\nidle 30\n";

// The screen colour of a 15-bit word.
unsigned wordColour(uint16_t word) {
    auto channel = [](unsigned v) { return (v << 3) | (v >> 2); };
    return (channel((word >> 10) & 31) << 16) | (channel((word >> 5) & 31) << 8) |
           channel(word & 31);
}

TEST(RgbMeshRun, CornerTriangleOnBothDepthsLeavesThePaletteAlone) {
    const std::string script = showPalette("before.png") + chooseMesh + cornerTriangle +
                               "screenshot mesh8.png\n" + showPalette("after.png") + chooseHiColor +
                               cornerTriangle + "screenshot mesh16.png\n" + quitItem;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string colours = "rgb = 255, 0, 0\nrgb = 0, 255, 0\nrgb = 0, 0, 255\n";
    EXPECT_TRUE(run.printed(colours + colours)) << run.output;

    // Nothing dithered before the triangles: both noise generators start afresh, and
    // the rows are reduced in the order they are drawn. Worked out step by step apart
    // from the program's dither.
    const std::vector<uint8_t> indices[] = {
        {224, 200, 144, 88, 28},
        {193, 137, 81, 25},
        {130, 74, 18},
        {67, 11},
    };
    const std::vector<uint16_t> words[] = {
        {0x7C00, 0x6100, 0x4200, 0x2300, 0x03E0},
        {0x6008, 0x4108, 0x1E08, 0x0308},
        {0x4010, 0x2110, 0x0210},
        {0x2018, 0x0118},
    };
    const Image mesh8 = readPng(run.folder / "mesh8.png");
    const Image mesh16 = readPng(run.folder / "mesh16.png");
    ASSERT_EQ(mesh8.width, 640);
    ASSERT_EQ(mesh16.width, 640);
    for (int y = 0; y < 4; ++y) {
        for (size_t x = 0; x < indices[y].size(); ++x) {
            EXPECT_EQ(mesh8.pixel(int(x), y), uniformColour(indices[y][x])) << x << "," << y;
            EXPECT_EQ(mesh16.pixel(int(x), y), wordColour(words[y][x])) << x << "," << y;
        }
    }
    // Only those 14 pixels: the row of the lowest vertex stays empty, and the inverted
    // guides along the edges are gone.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (x + y > 4 || y >= 4) {
                EXPECT_EQ(mesh8.pixel(x, y), 0u) << x << "," << y;
                EXPECT_EQ(mesh16.pixel(x, y), 0u) << x << "," << y;
            }
        }
    }

    // The palette shown by the colour picker is the same after the tool as before it.
    const Image before = readPng(run.folder / "before.png");
    const Image after = readPng(run.folder / "after.png");
    ASSERT_EQ(before.width, 640);
    for (int y = 112; y < 112 + 256; ++y) {
        for (int x = 192; x < 192 + 256; ++x) {
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
    }
}

// A strip ended by a right click while its second vertex is placed draws nothing and
// shows the pointer again; ended while the third is placed, it leaves its first edge
// inverted; three vertices on one row fill nothing and take their guides away. Each
// colour is taken as it is offered, with a right click on the vertex inside the dialog.
TEST(RgbMeshRun, StripsEndedEarlyOrOnOneRow) {
    auto vertex = [](int x, int y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) +
               "\nidle 10\nclick left\nidle 30\nclick right\nidle 30\n";
    };
    const std::string endStrip = "click right\nidle 30\n";
    const std::string park = "move 600 450\nidle 10\n";
    const std::string script =
        chooseMesh + park + "screenshot before.png\n" + vertex(100, 100) +
        "move 150 100\nidle 10\n" + endStrip + park + "screenshot second.png\n" + vertex(100, 200) +
        vertex(200, 200) + "move 150 250\nidle 10\n" + endStrip + park + "screenshot third.png\n" +
        vertex(100, 300) + vertex(150, 300) + vertex(200, 300) + park + endStrip +
        "screenshot oneRow.png\n" + quitItem;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image before = readPng(run.folder / "before.png");
    ASSERT_EQ(before.width, 640);
    EXPECT_EQ(readPng(run.folder / "second.png").rgb, before.rgb);

    const Image third = readPng(run.folder / "third.png");
    ASSERT_EQ(third.width, 640);
    for (int x = 99; x <= 201; ++x) {
        EXPECT_EQ(third.pixel(x, 200), x >= 100 && x <= 200 ? 0xFFFFFFu : 0u) << x;
    }
    EXPECT_EQ(readPng(run.folder / "oneRow.png").rgb, third.rgb);
}

} // namespace
