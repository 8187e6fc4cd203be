// Lines: both ends drawn, each pixel once, the same pixels in both directions, and the same
// pixels wherever the ends lie, far off the board included.
#include "machine/raster/raster_canvas.h"

#include <climits>
#include <cstdlib>

namespace {

using namespace machinetest;
using raster::RasterOp;

TEST(RasterLines, SmallLinesAsDrawnByHand) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::string> expected;
    };
    // {0, 0, 7, 3} spans 7 columns and 3 rows, so its 8 pixels fall two to a row; {1, 0, 3, 3} is
    // steeper and takes one per row. A single point and a line drawn right to left are included.
    const Case cases[] = {
        {0, 0, 7, 3, {"##......", "..##....", "....##..", "......##"}},
        {7, 0, 0, 3, {"......##", "....##..", "..##....", "##......"}},
        {1, 0, 3, 3, {".#......", "..#.....", "..#.....", "...#...."}},
        {2, 1, 2, 1, {"........", "..#.....", "........", "........"}},
        {6, 2, 1, 2, {"........", "........", ".######.", "........"}},
        {0, 3, 3, 0, {"...#....", "..#.....", ".#......", "#......."}},
    };
    for (const Case& c : cases) {
        // Every case is drawn in both directions and must give the same picture.
        for (bool reversed : {false, true}) {
            Canvas canvas(8, 4);
            if (reversed) {
                raster::drawLine(canvas.surface, canvas.state(1), c.x1, c.y1, c.x0, c.y0);
            } else {
                raster::drawLine(canvas.surface, canvas.state(1), c.x0, c.y0, c.x1, c.y1);
            }
            EXPECT_EQ(canvas.art(), joined(c.expected))
                << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        }
    }
}

// Lines in every direction: drawn with XOR, a pixel drawn twice would vanish.
TEST(RasterLines, BothWaysGiveOneConnectedPixelPerStep) {
    // A fixed seed makes the 400 lines the same on every run.
    srand(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int x0 = rand() % 24, y0 = rand() % 20, x1 = rand() % 24, y1 = rand() % 20;
        SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " to " << x1 << "," << y1);
        Canvas forward(24, 20), backward(24, 20);
        // XOR turns a pixel visited twice back to 0, so a repeat shows as a pixel missing from the
        // count.
        raster::drawLine(forward.surface, forward.state(1, RasterOp::Xor), x0, y0, x1, y1);
        raster::drawLine(backward.surface, backward.state(1, RasterOp::Xor), x1, y1, x0, y0);
        ASSERT_EQ(forward.art(), backward.art());
        ASSERT_EQ(forward.at(x0, y0), 1u);
        ASSERT_EQ(forward.at(x1, y1), 1u);
        // One pixel per step along the longer axis, each touching the one before.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        int count = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                if (forward.at(x, y) == 0) {
                    continue;
                }
                ++count;
                // A one-pixel line has nothing to touch. Otherwise each lit pixel needs a lit one
                // among its eight neighbours, which rules out stray pixels but not every break.
                bool neighbour = steps == 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx || dy) && nx >= 0 && nx < 24 && ny >= 0 && ny < 20 &&
                            forward.at(nx, ny) != 0) {
                            neighbour = true;
                        }
                    }
                }
                ASSERT_TRUE(neighbour) << forward.art();
            }
        }
        ASSERT_EQ(count, steps + 1) << forward.art();
    }
}

// A line whose ends lie billions of pixels away draws what the same line drawn small and
// whole shows: here slope 1/2 through (0, 0), and the diagonal.
TEST(RasterLines, FarEndsGiveTheSamePixelsAsNearOnes) {
    Canvas reference(100, 60);
    // The slope 1/2 line from (-40, -20) to (40, 20), shifted by (50, 30), so (0, 0) lands at (50,
    // 30).
    raster::drawLine(reference.surface, reference.state(1), 10, 10, 90, 50); // (-40,-20)-(40,20)
    Canvas far(20, 10);
    // Spans of 4000000000 and 2000000000 do not fit in int. Only the 20 x 10 window from (0, 0) is
    // on the board, and it is compared with the reference at (50 + x, 30 + y).
    raster::drawLine(far.surface, far.state(1), -2000000000, -1000000000, 2000000000, 1000000000);
    Canvas farBackward(20, 10);
    raster::drawLine(farBackward.surface, farBackward.state(1), 2000000000, 1000000000, -2000000000,
                     -1000000000);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(far.at(x, y), reference.at(50 + x, 30 + y)) << x << "," << y;
            EXPECT_EQ(farBackward.at(x, y), far.at(x, y)) << x << "," << y;
        }
    }

    Canvas diagonal(6, 6);
    // The span is 2^32 - 1 on both axes; the board shows the pixels where x equals y.
    raster::drawLine(diagonal.surface, diagonal.state(1), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(diagonal.art(), joined({"#.....", ".#....", "..#...", "...#..", "....#.", ".....#"}));
    Canvas row(6, 3);
    raster::drawLine(row.surface, row.state(1), INT_MAX, 1, INT_MIN, 1);
    // The vertical line at column 4 is drawn second, so it is the one seen where the two cross at
    // (4, 1).
    raster::drawLine(row.surface, row.state(2), 4, INT_MIN, 4, INT_MAX);
    EXPECT_EQ(row.art(), joined({"....2.", "####2#", "....2."}));
    EXPECT_TRUE(row.guardsIntact());
}

TEST(RasterLines, AClippedLineKeepsThePixelsOfTheWholeLine) {
    srand(7);
    for (int trial = 0; trial < 200; ++trial) {
        // Ends lie in -20 to 39 across and -15 to 34 down, so many fall off the 20 x 20 board.
        const int x0 = rand() % 60 - 20, y0 = rand() % 50 - 15;
        const int x1 = rand() % 60 - 20, y1 = rand() % 50 - 15;
        // The whole line on a board large enough, shifted by (20, 15).
        Canvas whole(60, 50);
        // Shifting by (20, 15) puts every end on the 60 x 50 board, so the whole line is drawn
        // unclipped.
        raster::drawLine(whole.surface, whole.state(1), x0 + 20, y0 + 15, x1 + 20, y1 + 15);
        Canvas clipped(20, 20);
        raster::DrawState state = clipped.state(1);
        // The clip covers columns 3 to 14 and rows 4 to 12.
        state.clip = raster::Rect{3, 4, 12, 9};
        raster::drawLine(clipped.surface, state, x0, y0, x1, y1);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inClip = x >= 3 && x < 15 && y >= 4 && y < 13;
                // Inside the clip the pixels must be those of the whole line, not of a line
                // restarted where it meets the clip edge; outside they stay 0.
                ASSERT_EQ(clipped.at(x, y), inClip ? whole.at(x + 20, y + 15) : 0u)
                    << x0 << "," << y0 << " to " << x1 << "," << y1 << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
