// Every drawing call stays inside the clip rectangle cut to the surface, whatever its
// arguments: negative sizes, coordinates at the ends of int, clips larger than the board.
#include "machine/raster/raster_canvas.h"

#include <climits>

namespace {

using namespace machinetest;
using raster::RasterOp;
using raster::Rect;

// Ends of int and their neighbours, values on and around the 16 x 12 board, and large ones on both
// sides. Paired as position and size they give extents such as INT_MAX + INT_MAX that do not fit
// in int, as well as negative and zero sizes.
constexpr int wild[] = {INT_MIN, INT_MIN + 1, -100000, -7,     -1,          0,
                        3,       9,           15,      100000, INT_MAX - 1, INT_MAX};

// Every primitive with every pair of wild values as position and size.
void drawEverything(Canvas& canvas, const raster::DrawState& state) {
    raster::Surface& surface = canvas.surface;
    const uint8_t glyphRows[] = {0xFF, 0x81, 0xFF};
    // Eight pixels wide, three rows high, one byte per row, matching the three bytes above.
    const raster::Glyph glyph{glyphRows, 8, 3, 1};
    for (int a : wild) {
        for (int b : wild) {
            raster::plotPixel(surface, state, a, b);
            // Each pair also drives a line with its ends swapped, a line across rows 4 to 8 and
            // one down columns 5 to 6, so either coordinate can be the wild one.
            raster::drawLine(surface, state, a, b, b, a);
            raster::drawLine(surface, state, a, 4, b, 8);
            raster::drawLine(surface, state, 5, a, 6, b);
            raster::frameRect(surface, state, Rect{a, 2, b, 5});
            raster::frameRect(surface, state, Rect{1, a, 6, b});
            // Position and size swapped, so a negative size meets a huge position and the reverse.
            raster::fillRect(surface, state, Rect{a, b, b, a});
            raster::frameEllipse(surface, state, Rect{a, 1, b, 7});
            raster::fillEllipse(surface, state, Rect{2, a, 9, b});
            raster::fillEllipse(surface, state, Rect{a, a, b, b});
            // copyRect takes source x, y, width and height, then destination x and y: first a
            // fixed 6 x 5 block between wild places, then a block of wild size from (2, 3) to (4,
            // 1).
            raster::copyRect(surface, state, a, b, 6, 5, b, a);
            raster::copyRect(surface, state, 2, 3, a, b, 4, 1);
            // Wild source or destination rectangles, one side at a time, against small fixed ones.
            raster::stretchRect(surface, state, Rect{a, 1, b, 4}, Rect{2, a, 5, b});
            raster::stretchRect(surface, state, Rect{0, 0, 6, 4}, Rect{a, b, b, a});
            raster::stretchRect(surface, state, Rect{a, b, 7, 7}, Rect{1, 1, 9, 9});
            raster::seedFill(surface, state, a, b);
            raster::drawGlyph(surface, state, a, b, glyph);
        }
    }
}

TEST(RasterClipping, NothingIsDrawnOutsideTheClipOrTheSurface) {
    struct Case {
        Rect clip;
        int left, top, right, bottom; // what remains of it on a 16 x 12 surface
    };
    // Each clip comes with what is left of it on the board, as left, top and exclusive right and
    // bottom. For {10, 8, INT_MAX, INT_MAX} the right end 10 + INT_MAX lies past int, yet it must
    // cut to 16, 12. {INT_MIN, INT_MIN, INT_MAX, INT_MAX} ends before 0 and leaves nothing, as do
    // a negative width and a clip starting at column 20.
    const Case cases[] = {
        {{3, 2, 8, 6}, 3, 2, 11, 8},
        {{-5, -5, 10, 10}, 0, 0, 5, 5},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0, 0, 0},
        {{-100, -100, INT_MAX, INT_MAX}, 0, 0, 16, 12},
        {{10, 8, INT_MAX, INT_MAX}, 10, 8, 16, 12},
        {{4, 4, -3, 5}, 0, 0, 0, 0},
        {{20, 0, 5, 5}, 0, 0, 0, 0},
    };
    // Each case runs on all three pixel sizes.
    for (int bytesPerPixel : {1, 2, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << bytesPerPixel << " bytes, clip " << c.clip.x << "," << c.clip.y << " "
                         << c.clip.width << "x" << c.clip.height);
            Canvas canvas(16, 12, bytesPerPixel);
            // Something to copy and to fill inside the clip.
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Only the visible part of the clip is seeded, with values 0 to 4; for example
                    // (3, 2) gets (21 + 6) % 5 = 2. The rest stays 0, so any write outside shows
                    // as a non-zero pixel.
                    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
                        canvas.set(x, y, uint32_t((x * 7 + y * 3) % 5));
                    }
                }
            }
            for (RasterOp op : {RasterOp::Source, RasterOp::Xor, RasterOp::Add}) {
                // The colour is wider than 1- and 2-byte pixels. Each operation runs once opaque
                // and once transparent with background 6, all on the same board, so later passes
                // draw over earlier results.
                raster::DrawState state = canvas.state(0x8182A3, op);
                state.clip = c.clip;
                drawEverything(canvas, state);
                state.transparent = true;
                state.background = 6;
                drawEverything(canvas, state);
            }
            // Stops the case before any pixel is inspected if the guards were disturbed.
            ASSERT_TRUE(canvas.guardsIntact());
            int drawnInside = 0;
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 16; ++x) {
                    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
                        // Counts seeded pixels that changed; which ones change is not checked,
                        // only that some do.
                        drawnInside += canvas.at(x, y) != uint32_t((x * 7 + y * 3) % 5);
                    } else {
                        ASSERT_EQ(canvas.at(x, y), 0u) << "outside at " << x << "," << y << "\n"
                                                       << canvas.art();
                    }
                }
            }
            // A non-empty visible clip must show some drawing. In the empty cases left equals
            // right, so nothing is counted and both sides are false.
            EXPECT_EQ(drawnInside > 0, c.left < c.right);
        }
    }
}

TEST(RasterClipping, ShapesAreCutAtTheClipEdge) {
    Canvas canvas(10, 6);
    raster::DrawState state = canvas.state(1);
    // The clip covers columns 2 to 7 and rows 1 to 4. The fill reaches rows 1 and 2 up to column
    // 5. The frame's top edge runs along row 2 to column 7 and its left edge down column 5. The
    // lines on row 5 and column 9 and the pixel at (1, 1) fall outside, so only (7, 4) shows
    // colour 2.
    state.clip = Rect{2, 1, 6, 4};
    raster::fillRect(canvas.surface, state, Rect{-3, -3, 9, 6});
    raster::frameRect(canvas.surface, state, Rect{5, 2, 20, 20});
    raster::drawLine(canvas.surface, state, 0, 5, 9, 5);
    raster::drawLine(canvas.surface, state, 9, 0, 9, 5);
    state.colour = 2;
    raster::plotPixel(canvas.surface, state, 1, 1);
    raster::plotPixel(canvas.surface, state, 7, 4);
    EXPECT_EQ(canvas.art(), joined({
                                "..........",
                                "..####....",
                                "..######..",
                                ".....#....",
                                ".....#.2..",
                                "..........",
                            }));
}

TEST(RasterClipping, ASurfaceTheLibraryCannotAddressIsLeftAlone) {
    Canvas canvas(8, 4, 2, 3);
    // Each copy of the same 2-byte surface is spoiled in one field: a pixel size of 3, a pitch one
    // byte short of a row of 8 pixels, no pixel memory, or a negative height.
    raster::Surface surfaces[4] = {canvas.surface, canvas.surface, canvas.surface, canvas.surface};
    surfaces[0].bytesPerPixel = 3;
    surfaces[1].pitchBytes = 8 * 2 - 1;
    surfaces[2].pixels = nullptr;
    surfaces[3].height = -4;
    for (raster::Surface& surface : surfaces) {
        raster::DrawState state = canvas.state(9);
        raster::fillRect(surface, state, Rect{0, 0, 8, 4});
        raster::seedFill(surface, state, 1, 1);
        raster::copyRect(surface, state, 0, 0, 4, 4, 4, 0);
        // readPixel gives 0 even though the board holds 3s.
        EXPECT_EQ(raster::readPixel(surface, 1, 1), 0u);
    }
    // The board must still match a fresh one filled with 3.
    EXPECT_EQ(canvas.art(), Canvas(8, 4, 2, 3).art());
    EXPECT_TRUE(canvas.guardsIntact());
}

TEST(RasterClipping, ReadPixelGivesZeroOffTheSurface) {
    Canvas canvas(4, 3, 4, 0x12345678);
    // The fill value comes back whole from the last pixel of a 4-byte board, while positions just
    // past each edge and at the ends of int give 0.
    EXPECT_EQ(raster::readPixel(canvas.surface, 3, 2), 0x12345678u);
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(raster::readPixel(canvas.surface, x, y), 0u) << x << "," << y;
    }
}

TEST(RasterClipping, AFrameDrawsEachPixelOnce) {
    struct Case {
        Rect rect;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{1, 1, 4, 3}, {"......", ".####.", ".#..#.", ".####.", "......"}},
        {{1, 1, 1, 3}, {"......", ".#....", ".#....", ".#....", "......"}},
        {{1, 2, 5, 1}, {"......", "......", ".#####", "......", "......"}},
        {{0, 0, 2, 2}, {"##....", "##....", "......", "......", "......"}},
        {{3, 3, 0, 2}, {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 5);
        // With XOR, a corner drawn by two edges would go back to 0. Thin, 2 x 2 and zero-width
        // boxes must show each pixel once, or nothing.
        raster::frameRect(canvas.surface, canvas.state(1, RasterOp::Xor), c.rect);
        EXPECT_EQ(canvas.art(), joined(c.expected));
    }
}

} // namespace
