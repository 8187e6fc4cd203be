// Glyphs of a bitmap font: 1 bits in the colour, 0 bits in the background, both through
// transparency and the raster operation; rows of more than one byte; clipped.
#include "machine/raster/raster_canvas.h"

namespace {

using namespace machinetest;
using raster::RasterOp;
using raster::Rect;

// A 10 x 3 glyph in rows of two bytes: a frame with a mark in the middle.
const uint8_t frameRows[] = {
    0xFF, 0xC0, // ##########
    0x8C, 0x40, // #...##...#
    0xFF, 0xC0, // ##########
};
const raster::Glyph frameGlyph{frameRows, 10, 3, 2};

TEST(RasterGlyphs, OneBitsDrawTheColourAndZeroBitsTheBackground) {
    struct Case {
        uint32_t colour, background;
        bool transparent;
        RasterOp op;
        std::vector<std::string> expected;
    };
    // On a board of 3s, with the colour 5.
    const Case cases[] = {
        {5,
         2,
         false,
         RasterOp::Source,
         {"333333333333", "355555555553", "352225522253", "355555555553", "333333333333"}},
        {5,
         0,
         true,
         RasterOp::Source,
         {"333333333333", "355555555553", "353335533353", "355555555553", "333333333333"}},
        {5,
         0,
         false,
         RasterOp::Source,
         {"333333333333", "355555555553", "35...55...53", "355555555553", "333333333333"}},
        {0,
         2,
         true,
         RasterOp::Source,
         {"333333333333", "333333333333", "332223322233", "333333333333", "333333333333"}},
        {5,
         4,
         false,
         RasterOp::Xor,
         {"333333333333", "366666666663", "367776677763", "366666666663", "333333333333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.colour << " background " << c.background
                                        << (c.transparent ? " transparent" : ""));
        Canvas canvas(12, 5, 4, 3);
        raster::DrawState state = canvas.state(c.colour, c.op);
        state.background = c.background;
        state.transparent = c.transparent;
        raster::drawGlyph(canvas.surface, state, 1, 1, frameGlyph);
        EXPECT_EQ(canvas.art(), joined(c.expected));
    }
}

TEST(RasterGlyphs, AGlyphIsCutAtTheClipAndAtItsRows) {
    Canvas canvas(8, 4);
    raster::DrawState state = canvas.state(5);
    state.background = 2;
    state.clip = Rect{0, 0, 7, 4};
    raster::drawGlyph(canvas.surface, state, -3, -1, frameGlyph);
    // A row of one byte holds 8 pixels however wide the glyph says it is.
    const uint8_t narrowRows[] = {0xA5};
    raster::drawGlyph(canvas.surface, state, 0, 3, raster::Glyph{narrowRows, 12, 1, 1});
    // Nothing to draw from.
    raster::drawGlyph(canvas.surface, state, 0, 3, raster::Glyph{nullptr, 8, 1, 1});
    raster::drawGlyph(canvas.surface, state, 0, 3, raster::Glyph{narrowRows, 8, 1, 0});
    EXPECT_EQ(canvas.art(), joined({
                                "2552225.",
                                "5555555.",
                                "........",
                                "5252252.",
                            }));
    EXPECT_TRUE(canvas.guardsIntact());
}

} // namespace
