// Block copies that overlap in every direction, rows from outside the board, and
// stretched copies up, down and onto their own source, through raster operations and
// transparency.
#include "machine/raster/raster_canvas.h"

namespace {

using namespace machinetest;
using raster::RasterOp;
using raster::Rect;

// A board where every pixel has a value of its own (2-byte pixels).
Canvas numbered(int width, int height) {
    Canvas canvas(width, height, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            canvas.set(x, y, uint32_t(0x100 + y * width + x));
        }
    }
    return canvas;
}

TEST(RasterBlocks, OverlappingCopiesReadTheSourceAsItWasBefore) {
    struct Case {
        int sourceX, sourceY, width, height, destinationX, destinationY;
    };
    const Case cases[] = {
        {2, 2, 6, 5, 3, 4},   // down and right
        {2, 2, 6, 5, 1, 1},   // up and left
        {2, 2, 6, 5, 5, 2},   // right along the same rows
        {3, 3, 6, 5, 0, 3},   // left along the same rows
        {2, 1, 6, 5, 2, 3},   // straight down
        {2, 4, 6, 5, 2, 0},   // straight up
        {1, 1, 5, 5, 1, 1},   // onto itself
        {0, 0, 12, 10, 1, 1}, // the whole board, cut at the far sides
    };
    for (RasterOp op : {RasterOp::Source, RasterOp::Xor}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "op " << int(op) << ": " << c.sourceX << "," << c.sourceY << " to "
                         << c.destinationX << "," << c.destinationY);
            Canvas canvas = numbered(12, 10);
            const Canvas before = numbered(12, 10);
            raster::copyRect(canvas.surface, canvas.state(0, op), c.sourceX, c.sourceY, c.width,
                             c.height, c.destinationX, c.destinationY);
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 12; ++x) {
                    const int sx = x - c.destinationX + c.sourceX;
                    const int sy = y - c.destinationY + c.sourceY;
                    const bool copied = x >= c.destinationX && x < c.destinationX + c.width &&
                                        y >= c.destinationY && y < c.destinationY + c.height;
                    uint32_t expected = before.at(x, y);
                    if (copied) {
                        expected = op == RasterOp::Source ? before.at(sx, sy)
                                                          : before.at(sx, sy) ^ before.at(x, y);
                    }
                    ASSERT_EQ(canvas.at(x, y), expected) << "at " << x << "," << y;
                }
            }
            EXPECT_TRUE(canvas.guardsIntact());
        }
    }
}

// Only pixels whose source lies on the board are copied, and only into the clip.
TEST(RasterBlocks, ACopyTakesOnlySourcePixelsOnTheBoard) {
    Canvas canvas = Canvas::fromArt({
        "abcd....",
        "efgh....",
        "........",
        "........",
        "........",
    });
    raster::copyRect(canvas.surface, canvas.state(0), -2, -1, 4, 3, 5, 2);
    raster::DrawState state = canvas.state(0);
    state.clip = Rect{0, 0, 3, 5};
    raster::copyRect(canvas.surface, state, 0, 0, 4, 2, 1, 3);
    EXPECT_EQ(canvas.art(), joined({
                                "abcd....",
                                "efgh....",
                                "........",
                                ".ab....a",
                                ".ef....e",
                            }));
}

// A row from outside the board is cut to the clip on either side and put through
// transparency and the raster operation like copied pixels.
TEST(RasterBlocks, RowsFromOutsideAreClippedAndCombined) {
    const uint8_t row[] = {'a', 0, 'b', 'c', 0, 'd'};
    struct Case {
        RasterOp op;
        bool transparent;
        int x;
        const char* expected;
    };
    const Case cases[] = {
        {RasterOp::Source, false, 1, "5a.bc.d5\n"},  {RasterOp::Source, true, 1, "5a5bc5d5\n"},
        {RasterOp::Source, false, -3, "c.d55555\n"}, {RasterOp::Source, true, 5, "55555a5b\n"},
        {RasterOp::Xor, true, 1, "5d5gf5a5\n"}, // each letter XOR 5
        {RasterOp::Dest, false, 1, "55555555\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " at " << c.x
                                        << (c.transparent ? ", transparent" : ""));
        Canvas canvas(8, 1, 1, 5);
        raster::DrawState state = canvas.state(0, c.op);
        state.transparent = c.transparent;
        raster::writeRow(canvas.surface, state, c.x, 0, row, 6);
        EXPECT_EQ(canvas.art(), c.expected);
        EXPECT_TRUE(canvas.guardsIntact());
    }
    // Nothing off the clip's rows, nor past a clip narrower than the board.
    Canvas canvas(8, 2, 1, 5);
    raster::DrawState state = canvas.state(0);
    state.clip = Rect{2, 0, 3, 1};
    raster::writeRow(canvas.surface, state, 0, 1, row, 6);
    raster::writeRow(canvas.surface, state, 0, 0, row, 6);
    EXPECT_EQ(canvas.art(), "55bc.555\n55555555\n");
}

TEST(RasterBlocks, StretchedCopiesTakeTheNearestSourcePixel) {
    struct Case {
        Rect source, destination;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // 2 x 2 doubled.
        {{0, 0, 2, 2},
         {0, 2, 4, 4},
         {"ab......", "cd......", "aabb....", "aabb....", "ccdd....", "ccddefgh", "hgfedcba"}},
        // 3 pixels over 7: 2, 3, 2.
        {{0, 5, 3, 1},
         {0, 3, 7, 1},
         {"ab......", "cd......", "........", "aabbbcc.", "........", "abcdefgh", "hgfedcba"}},
        // 8 pixels onto 3 and 2 rows onto 1.
        {{0, 5, 8, 2},
         {4, 0, 3, 1},
         {"ab..gdb.", "cd......", "........", "........", "........", "abcdefgh", "hgfedcba"}},
        // A mirror is not a stretch: negative sizes draw nothing.
        {{2, 0, -2, 2},
         {2, 2, 2, 2},
         {"ab......", "cd......", "........", "........", "........", "abcdefgh", "hgfedcba"}},
    };
    for (const Case& c : cases) {
        Canvas canvas = Canvas::fromArt(
            {"ab......", "cd......", "........", "........", "........", "abcdefgh", "hgfedcba"});
        raster::stretchRect(canvas.surface, canvas.state(0), c.source, c.destination);
        EXPECT_EQ(canvas.art(), joined(c.expected));
    }
}

// A stretch onto its own source reads the source as it was, whatever the operation, and
// with transparency a source pixel of 0 leaves the board.
TEST(RasterBlocks, AStretchOntoItsOwnSourceReadsTheOldPixels) {
    const Rect source{1, 1, 5, 4};
    const Rect destinations[] = {{0, 0, 11, 9}, {2, 3, 10, 8}, {1, 1, 5, 4}, {3, 1, 3, 2}};
    for (const Rect& destination : destinations) {
        for (RasterOp op : {RasterOp::Source, RasterOp::Add}) {
            for (bool transparent : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << destination.x << "," << destination.y << " " << destination.width
                             << "x" << destination.height << " op " << int(op)
                             << (transparent ? " transparent" : ""));
                Canvas canvas = numbered(12, 12);
                const Canvas before = numbered(12, 12);
                canvas.set(2, 2, 0); // a transparent source pixel
                raster::DrawState state = canvas.state(0, op);
                state.transparent = transparent;
                raster::stretchRect(canvas.surface, state, source, destination);
                for (int y = 0; y < 12; ++y) {
                    for (int x = 0; x < 12; ++x) {
                        uint32_t expected = (x == 2 && y == 2) ? 0 : before.at(x, y);
                        const int i = x - destination.x, j = y - destination.y;
                        if (i >= 0 && i < destination.width && j >= 0 && j < destination.height) {
                            // Pixel centre to pixel centre.
                            const int sx =
                                source.x + (2 * i + 1) * source.width / (2 * destination.width);
                            const int sy =
                                source.y + (2 * j + 1) * source.height / (2 * destination.height);
                            const uint32_t s = (sx == 2 && sy == 2) ? 0 : before.at(sx, sy);
                            if (!(transparent && s == 0)) {
                                expected = op == RasterOp::Source ? s : (s + expected) & 0xFFFF;
                            }
                        }
                        ASSERT_EQ(canvas.at(x, y), expected) << "at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Destination pixels whose source falls off the board stay as they were.
TEST(RasterBlocks, AStretchTakesOnlySourcePixelsOnTheBoard) {
    Canvas canvas = Canvas::fromArt({
        "ab......",
        "cd......",
        "........",
        "........",
    });
    raster::stretchRect(canvas.surface, canvas.state(0), Rect{-1, -1, 3, 3}, Rect{2, 0, 6, 3});
    raster::stretchRect(canvas.surface, canvas.state(0), Rect{7, 3, 4, 4}, Rect{0, 3, 2, 2});
    EXPECT_EQ(canvas.art(), joined({
                                "ab......",
                                "cd..aabb",
                                "....ccdd",
                                "........",
                            }));
    EXPECT_TRUE(canvas.guardsIntact());
}

} // namespace

// Enlargements by whole factors, cut by the clip anywhere inside a repeated pixel, on
// 1-byte pixels and rows long enough for the wide copies, against nearest-pixel sampling.
TEST(RasterBlocks, EnlargingByWholeFactorsRepeatsEachPixel) {
    for (int factor : {2, 3, 5, 9}) {
        for (int clipLeft : {0, 1, 2, 7}) {
            for (RasterOp op : {RasterOp::Source, RasterOp::Xor}) {
                SCOPED_TRACE(testing::Message() << "factor " << factor << ", clip from " << clipLeft
                                                << ", op " << int(op));
                const int sourceWidth = 40, width = sourceWidth * factor;
                Canvas canvas(width + 4, 4);
                for (int x = 0; x < sourceWidth; ++x) {
                    canvas.set(x, 3, uint32_t(x * 37 + 11) & 0xFF);
                }
                raster::DrawState state = canvas.state(0, op);
                state.clip = Rect{clipLeft, 0, width + 4 - clipLeft - 1, 3};
                raster::stretchRect(canvas.surface, state, Rect{0, 3, sourceWidth, 1},
                                    Rect{2, 0, width, 2});
                for (int y = 0; y < 3; ++y) {
                    for (int x = 0; x < width + 4; ++x) {
                        const bool drawn =
                            y < 2 && x >= std::max(2, clipLeft) && x < width + 2 && x < width + 3;
                        const uint32_t expected =
                            drawn ? (uint32_t((x - 2) / factor * 37 + 11) & 0xFF) : 0u;
                        ASSERT_EQ(canvas.at(x, y), expected) << "at " << x << "," << y;
                    }
                }
                EXPECT_TRUE(canvas.guardsIntact());
            }
        }
    }
}
