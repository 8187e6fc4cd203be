// Ellipses inscribed in their box: a pixel is in when its centre lies inside the ellipse
// that touches the box's sides; thin boxes give lines; the outline is the fill's border.
#include "machine/raster/raster_canvas.h"

#include <cmath>

namespace {

using namespace machinetest;
using raster::RasterOp;
using raster::Rect;

TEST(RasterEllipses, SmallBoxesAsDrawnByHand) {
    struct Case {
        int width, height;
        std::vector<std::string> fill, frame;
    };
    const Case cases[] = {
        {1, 1, {"#"}, {"#"}},
        {1, 4, {"#", "#", "#", "#"}, {"#", "#", "#", "#"}},
        {5, 1, {"#####"}, {"#####"}},
        {2, 2, {"##", "##"}, {"##", "##"}},
        {3, 3, {"###", "###", "###"}, {"###", "#.#", "###"}},
        {4, 4, {".##.", "####", "####", ".##."}, {".##.", "#..#", "#..#", ".##."}},
        {7,
         5,
         {".#####.", "#######", "#######", "#######", ".#####."},
         {".#####.", "#.....#", "#.....#", "#.....#", ".#####."}},
        {7,
         7,
         {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
         {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
        {10,
         4,
         {"..######..", "##########", "##########", "..######.."},
         {"..######..", "##......##", "##......##", "..######.."}},
        {16,
         9,
         {"....########....", "..############..", ".##############.", "################",
          "################", "################", ".##############.", "..############..",
          "....########...."},
         {"....########....", "..##........##..", ".#............#.", "#..............#",
          "#..............#", "#..............#", ".#............#.", "..##........##..",
          "....########...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Drawn one pixel in from the corner of a board with a margin, so that nothing clips.
        Canvas fill(c.width + 2, c.height + 2), frame(c.width + 2, c.height + 2);
        raster::fillEllipse(fill.surface, fill.state(1), Rect{1, 1, c.width, c.height});
        raster::frameEllipse(frame.surface, frame.state(1, RasterOp::Xor),
                             Rect{1, 1, c.width, c.height});
        auto framed = [&](const std::vector<std::string>& rows) {
            std::vector<std::string> withMargin{std::string(size_t(c.width) + 2, '.')};
            for (const std::string& row : rows) {
                withMargin.push_back("." + row + ".");
            }
            withMargin.push_back(withMargin.front());
            return joined(withMargin);
        };
        EXPECT_EQ(fill.art(), framed(c.fill));
        EXPECT_EQ(frame.art(), framed(c.frame));
    }
}

// For every box up to 20 x 20: the fill is mirror-symmetric, convex by rows, touches the four
// sides of its box; the outline (drawn with XOR, so each pixel once) is exactly the fill's
// pixels that have a 4-neighbour outside the fill.
TEST(RasterEllipses, EveryBoxGivesASymmetricFillAndItsBorder) {
    for (int width = 1; width <= 20; ++width) {
        for (int height = 1; height <= 20; ++height) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            Canvas fill(width, height), frame(width, height);
            raster::fillEllipse(fill.surface, fill.state(1), Rect{0, 0, width, height});
            raster::frameEllipse(frame.surface, frame.state(1, RasterOp::Xor),
                                 Rect{0, 0, width, height});
            auto in = [&](int x, int y) {
                return x >= 0 && x < width && y >= 0 && y < height && fill.at(x, y) == 1;
            };
            for (int y = 0; y < height; ++y) {
                int first = -1, last = -1;
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(in(x, y), in(width - 1 - x, y)) << fill.art();
                    ASSERT_EQ(in(x, y), in(x, height - 1 - y)) << fill.art();
                    if (in(x, y)) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
                    const bool border =
                        in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1));
                    ASSERT_EQ(frame.at(x, y), border ? 1u : 0u) << "at " << x << "," << y << "\n"
                                                                << fill.art() << "\n"
                                                                << frame.art();
                }
                ASSERT_GE(first, 0) << "empty row " << y << "\n" << fill.art();
                for (int x = first; x <= last; ++x) {
                    ASSERT_TRUE(in(x, y)) << "gap in row " << y << "\n" << fill.art();
                }
            }
            ASSERT_TRUE(in(0, height / 2) && in(width / 2, 0)) << fill.art();
        }
    }
}

// The largest box a board shows: the fill's area is the ellipse's, and it meets the
// middle of each side but no corner.
TEST(RasterEllipses, AFullScreenEllipseHasTheAreaOfTheEllipse) {
    Canvas canvas(1024, 768);
    raster::fillEllipse(canvas.surface, canvas.state(1), Rect{0, 0, 1024, 768});
    int64_t area = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            area += canvas.at(x, y);
        }
    }
    const double expected = M_PI / 4 * 1024 * 768;
    EXPECT_NEAR(double(area), expected, expected * 0.002);
    EXPECT_EQ(canvas.at(0, 384) + canvas.at(1023, 383) + canvas.at(511, 0) + canvas.at(512, 767),
              4u);
    EXPECT_EQ(canvas.at(0, 0) + canvas.at(1023, 0) + canvas.at(0, 767) + canvas.at(1023, 767), 0u);
}

// Moved off the board and clipped, an ellipse keeps the pixels it has in the open.
TEST(RasterEllipses, AClippedEllipseKeepsThePixelsOfTheWholeOne) {
    const Rect boxes[] = {{-7, -3, 19, 11}, {5, 2, 30, 4}, {-40, 3, 60, 9}, {2, -20, 6, 50}};
    for (const Rect& box : boxes) {
        for (bool outline : {false, true}) {
            Canvas whole(box.width, box.height);
            Canvas clipped(16, 12);
            raster::DrawState state = clipped.state(1);
            state.clip = Rect{1, 2, 13, 8};
            if (outline) {
                raster::frameEllipse(whole.surface, whole.state(1),
                                     Rect{0, 0, box.width, box.height});
                raster::frameEllipse(clipped.surface, state, box);
            } else {
                raster::fillEllipse(whole.surface, whole.state(1),
                                    Rect{0, 0, box.width, box.height});
                raster::fillEllipse(clipped.surface, state, box);
            }
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const int wx = x - box.x, wy = y - box.y;
                    const bool shown = x >= 1 && x < 14 && y >= 2 && y < 10 && wx >= 0 &&
                                       wx < box.width && wy >= 0 && wy < box.height;
                    ASSERT_EQ(clipped.at(x, y), shown ? whole.at(wx, wy) : 0u)
                        << box.x << "," << box.y << " " << box.width << "x" << box.height
                        << (outline ? " outline" : " fill") << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(RasterEllipses, HugeBoxesStayOnTheBoard) {
    Canvas canvas(12, 8, 2);
    const Rect boxes[] = {{-2000000000, -1000000000, 2147483647, 2147483647},
                          {2147483600, 3, 2147483647, 5},
                          {-5, -2147483647 - 1, 20, 2147483647},
                          {3, 3, -5, 4}};
    for (const Rect& box : boxes) {
        raster::fillEllipse(canvas.surface, canvas.state(7, RasterOp::Add), box);
        raster::frameEllipse(canvas.surface, canvas.state(7, RasterOp::Xor), box);
    }
    EXPECT_TRUE(canvas.guardsIntact());
    // The first box covers the whole board: its inside, far from the rim, is filled.
    EXPECT_EQ(canvas.at(6, 4), 7u);
}

} // namespace
