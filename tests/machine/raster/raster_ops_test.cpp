// The 22 raster operations and transparency, on one pixel and through the row loops that
// fills and copies use, for pixels of 1, 2 and 4 bytes.
#include "machine/raster/raster_canvas.h"

namespace {

using namespace machinetest;
using raster::RasterOp;

uint32_t widen(uint8_t byte, int bytesPerPixel) {
    const uint32_t repeat[] = {0, 0x1u, 0x0101u, 0, 0x01010101u};
    return byte * repeat[bytesPerPixel];
}

// The result over 20 pixels, drawn as a fill of the colour and as a copy of a block.
void expectOnRows(RasterOp op, uint32_t source, uint32_t destination, uint32_t expected,
                  int bytesPerPixel) {
    Canvas fill(20, 3, bytesPerPixel, destination);
    raster::fillRect(fill.surface, fill.state(source, op), raster::Rect{0, 1, 20, 1});
    Canvas copy(20, 3, bytesPerPixel, destination);
    for (int x = 0; x < 20; ++x) {
        copy.set(x, 0, source);
    }
    raster::copyRect(copy.surface, copy.state(0, op), 0, 0, 20, 1, 0, 1);
    for (int x = 0; x < 20; ++x) {
        ASSERT_EQ(fill.at(x, 1), expected) << "fill, x " << x;
        ASSERT_EQ(copy.at(x, 1), expected) << "copy, x " << x;
        ASSERT_EQ(fill.at(x, 0), destination) << "fill reached row 0";
        ASSERT_EQ(fill.at(x, 2), destination) << "fill reached row 2";
    }
    EXPECT_TRUE(fill.guardsIntact());
    EXPECT_TRUE(copy.guardsIntact());
}

// The bitwise operations on s = 3Ch, d = A6h, repeated in every byte of wider pixels.
TEST(RasterOps, BitwiseOperationsOnEveryPixelSize) {
    struct Case {
        RasterOp op;
        uint8_t expected;
    };
    const Case cases[] = {
        {RasterOp::Source, 0x3C},
        {RasterOp::SourceAndDest, 0x24},
        {RasterOp::SourceAndNotDest, 0x18},
        {RasterOp::Zero, 0x00},
        {RasterOp::SourceOrNotDest, 0x7D},
        {RasterOp::Equivalence, 0x65},
        {RasterOp::NotDest, 0x59},
        {RasterOp::Nor, 0x41},
        {RasterOp::SourceOrDest, 0xBE},
        {RasterOp::Dest, 0xA6},
        {RasterOp::Xor, 0x9A},
        {RasterOp::NotSourceAndDest, 0x82},
        {RasterOp::One, 0xFF},
        {RasterOp::NotSourceOrDest, 0xE7},
        {RasterOp::Nand, 0xDB},
        {RasterOp::NotSource, 0xC3},
    };
    for (int bytesPerPixel : {1, 2, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "op " << int(c.op) << ", " << bytesPerPixel << " bytes");
            const uint32_t s = widen(0x3C, bytesPerPixel);
            const uint32_t d = widen(0xA6, bytesPerPixel);
            const uint32_t expected = widen(c.expected, bytesPerPixel);
            EXPECT_EQ(raster::combine(c.op, s, d, bytesPerPixel), expected);
            expectOnRows(c.op, s, d, expected, bytesPerPixel);
        }
    }
}

// Add and Subtract wrap in the pixel's size, the saturating ones clamp, Max and Min compare
// whole unsigned pixels: carries cross bytes, and no byte is compared on its own.
TEST(RasterOps, ArithmeticOperationsWorkOnWholePixels) {
    struct Pair {
        int bytesPerPixel;
        uint32_t s, d;
        uint32_t add, addSaturate, subtract, subtractSaturate, max, min;
    };
    const Pair pairs[] = {
        {1, 0x3C, 0xA6, 0xE2, 0xE2, 0x6A, 0x6A, 0xA6, 0x3C},
        {1, 0xC8, 0x64, 0x2C, 0xFF, 0x9C, 0x00, 0xC8, 0x64},
        {2, 0x12F0, 0x8020, 0x9310, 0x9310, 0x6D30, 0x6D30, 0x8020, 0x12F0},
        {2, 0xF000, 0x2345, 0x1345, 0xFFFF, 0x3345, 0x0000, 0xF000, 0x2345},
        {4, 0x00FF00F0, 0x80000020, 0x80FF0110, 0x80FF0110, 0x7F00FF30, 0x7F00FF30, 0x80000020,
         0x00FF00F0},
        {4, 0xF0000000, 0x20000001, 0x10000001, 0xFFFFFFFF, 0x30000001, 0x00000000, 0xF0000000,
         0x20000001},
    };
    for (const Pair& p : pairs) {
        const std::pair<RasterOp, uint32_t> results[] = {
            {RasterOp::Add, p.add},           {RasterOp::AddSaturate, p.addSaturate},
            {RasterOp::Subtract, p.subtract}, {RasterOp::SubtractSaturate, p.subtractSaturate},
            {RasterOp::Max, p.max},           {RasterOp::Min, p.min},
        };
        for (const auto& [op, expected] : results) {
            SCOPED_TRACE(testing::Message() << "op " << int(op) << ", " << p.bytesPerPixel
                                            << " bytes, s " << std::hex << p.s << ", d " << p.d);
            EXPECT_EQ(raster::combine(op, p.s, p.d, p.bytesPerPixel), expected);
            expectOnRows(op, p.s, p.d, expected, p.bytesPerPixel);
        }
    }
}

TEST(RasterOps, ResultsAndColoursAreCutToThePixelSize) {
    EXPECT_EQ(raster::combine(RasterOp::NotSource, 0x3C, 0, 1), 0xC3u);
    EXPECT_EQ(raster::combine(RasterOp::One, 0, 0, 2), 0xFFFFu);
    EXPECT_EQ(raster::combine(RasterOp::Add, 0x1FF, 0x1, 1), 0x00u);
    EXPECT_EQ(raster::combine(RasterOp::Max, 0x100, 0x01, 1), 0x01u);
    // A colour wider than the pixel draws its low bytes only, and never the next pixel.
    Canvas canvas(4, 1, 2);
    raster::plotPixel(canvas.surface, canvas.state(0xABCD1234), 1, 0);
    EXPECT_EQ(canvas.at(0, 0), 0u);
    EXPECT_EQ(canvas.at(1, 0), 0x1234u);
    EXPECT_EQ(canvas.at(2, 0), 0u);
}

TEST(RasterOps, AnUnknownOperationLeavesTheBoardAsItIs) {
    for (uint8_t code : {uint8_t(22), uint8_t(0x80), uint8_t(0xFF)}) {
        Canvas canvas(8, 8, 1, 7);
        raster::DrawState state = canvas.state(3, RasterOp(code));
        raster::fillRect(canvas.surface, state, raster::Rect{0, 0, 8, 8});
        raster::drawLine(canvas.surface, state, 0, 0, 7, 5);
        raster::copyRect(canvas.surface, state, 0, 0, 4, 4, 2, 2);
        raster::seedFill(canvas.surface, state, 3, 3);
        EXPECT_EQ(canvas.art(), Canvas(8, 8, 1, 7).art()) << "code " << int(code);
        EXPECT_EQ(raster::combine(RasterOp(code), 3, 7, 1), 7u);
    }
}

// Transparency looks at the source before the operation: a source of 0 leaves the pixel,
// any other goes through the operation, NotDest included.
TEST(RasterOps, ASourceOfZeroIsTransparent) {
    for (int bytesPerPixel : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << bytesPerPixel << " bytes");
        Canvas canvas(6, 3, bytesPerPixel, 5);
        raster::DrawState state = canvas.state(0, RasterOp::NotDest);
        state.transparent = true;
        raster::fillRect(canvas.surface, state, raster::Rect{0, 0, 6, 3});
        raster::drawLine(canvas.surface, state, 0, 0, 5, 2);
        raster::fillEllipse(canvas.surface, state, raster::Rect{0, 0, 6, 3});
        raster::seedFill(canvas.surface, state, 0, 0);
        EXPECT_EQ(canvas.at(2, 1), 5u);

        // A copied row of 0, 9, 0, 9... onto 5s: only the 9s act, as NOT 5.
        for (int x = 0; x < 6; ++x) {
            canvas.set(x, 0, x % 2 == 0 ? 0 : 9);
        }
        state.colour = 0;
        raster::copyRect(canvas.surface, state, 0, 0, 6, 1, 0, 2);
        const uint32_t notFive =
            ~5u & (bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerPixel)) - 1);
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(canvas.at(x, 2), x % 2 == 0 ? 5u : notFive) << "x " << x;
        }
        // Without transparency the 0s act too.
        state.transparent = false;
        raster::copyRect(canvas.surface, state, 0, 0, 6, 1, 0, 1);
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(canvas.at(x, 1), notFive) << "x " << x;
        }
        EXPECT_TRUE(canvas.guardsIntact());
    }
}

} // namespace
