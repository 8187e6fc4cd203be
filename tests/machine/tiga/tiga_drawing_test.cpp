// The board's drawing functions as the program sends them: what lands in the frame
// buffer, within the clipping rectangle, through every raster operation and with
// transparency; the seed fill with its work area, block and stretched copies, and
// blocks of host pixels.
#include "machine/tiga/tiga_support.h"

namespace {

using namespace machinetest;

class TigaDrawingTest : public TigaTest {};

TEST_F(TigaDrawingTest, ShapesLandInTheFrameBufferInsideTheClip) {
    bootTiga();
    setColour(3);
    plain(0x3C0C, {2, 1, 6, 1}); // line
    EXPECT_EQ(row(1, 0, 8, 3), ".."
                               "#####"
                               "..");
    plain(0x3C12, {5, 3, 10, 10}); // rectangle outline: width, height, left, top
    EXPECT_EQ(row(10, 9, 15, 3), ".#####.");
    EXPECT_EQ(row(11, 9, 15, 3), ".#...#.");
    EXPECT_EQ(row(12, 9, 15, 3), ".#####.");
    plain(0x3C10, {20, 20});
    EXPECT_EQ(row(20, 19, 21, 3), ".#.");
    plain(0x3C14, {7, 5, 30, 30}); // filled ellipse in a 7 × 5 box
    EXPECT_EQ(row(32, 29, 37, 3), ".#######.");
    EXPECT_EQ(pixel(33, 30), 3);
    EXPECT_EQ(pixel(30, 30), 0);
    EXPECT_EQ(pixel(33, 35), 0);
    plain(0x3C0D, {7, 5, 40, 30}); // outline in the same box
    EXPECT_EQ(pixel(40, 32), 3);
    EXPECT_EQ(pixel(46, 32), 3);
    EXPECT_EQ(pixel(43, 32), 0);
    EXPECT_EQ(pixel(43, 30), 3);
    EXPECT_EQ(pixel(39, 32), 0);

    // Everything stops at the clipping rectangle: 3E2Dh width, height, x, y.
    setClip(4, 2, 100, 100);
    setColour(5);
    fillRect(20, 20, 90, 90);
    plain(0x3C0C, {90, 101, 120, 101});
    EXPECT_EQ(row(99, 98, 105, 5), "........");
    EXPECT_EQ(row(100, 98, 105, 5), "..####..");
    EXPECT_EQ(row(101, 98, 105, 5), "..####..");
    EXPECT_EQ(row(102, 98, 105, 5), "........");
    // A clip beyond the screen is cut to it.
    setClip(2000, 2000, -100, -100);
    fillRect(700, 10, 0, 470);
    EXPECT_EQ(pixel(639, 479), 5);
}

TEST_F(TigaDrawingTest, EveryRasterOperationCombinesColourAndScreen) {
    struct Case {
        int op;
        uint8_t source, destination, result;
    };
    // s = 5Ch, d = A6h unless given; d - s below 0 shows wrapping and saturation.
    const Case cases[] = {
        {0, 0x5C, 0xA6, 0x5C},  {1, 0x5C, 0xA6, 0x04},  {2, 0x5C, 0xA6, 0x58},
        {3, 0x5C, 0xA6, 0x00},  {4, 0x5C, 0xA6, 0x5D},  {5, 0x5C, 0xA6, 0x05},
        {6, 0x5C, 0xA6, 0x59},  {7, 0x5C, 0xA6, 0x01},  {8, 0x5C, 0xA6, 0xFE},
        {9, 0x5C, 0xA6, 0xA6},  {10, 0x5C, 0xA6, 0xFA}, {11, 0x5C, 0xA6, 0xA2},
        {12, 0x5C, 0xA6, 0xFF}, {13, 0x5C, 0xA6, 0xA7}, {14, 0x5C, 0xA6, 0xFB},
        {15, 0x5C, 0xA6, 0xA3}, {16, 0x5C, 0xA6, 0x02}, {17, 0x5C, 0xA6, 0xFF},
        {16, 0x5C, 0x10, 0x6C}, {17, 0x5C, 0x10, 0x6C}, {18, 0x5C, 0xA6, 0x4A},
        {19, 0x5C, 0xA6, 0x4A}, {18, 0x5C, 0x30, 0xD4}, {19, 0x5C, 0x30, 0x00},
        {20, 0x5C, 0xA6, 0xA6}, {21, 0x5C, 0xA6, 0x5C},
    };
    bootTiga();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        setRasterOp(0);
        setColour(c.destination);
        fillRect(3, 1, 10, 10);
        setRasterOp(c.op);
        setColour(c.source);
        plain(0x3C10, {11, 10});
        EXPECT_EQ(pixel(11, 10), c.result);
        EXPECT_EQ(pixel(10, 10), c.destination);
    }
    // Codes beyond the 22 are refused; the operation in force stays.
    setRasterOp(10);
    setRasterOp(22);
    setColour(0x0F);
    plain(0x3C10, {30, 30});
    plain(0x3C10, {30, 30});
    EXPECT_EQ(pixel(30, 30), 0);
}

TEST_F(TigaDrawingTest, TransparencyLeavesTheScreenWhereTheSourceIsZero) {
    bootTiga();
    setColour(4);
    fillRect(8, 1, 0, 0);
    setTransparency(true);
    setColour(0);
    fillRect(8, 1, 0, 0);
    EXPECT_EQ(row(0, 0, 7, 4), "########");
    // Copied pixels of 0 leave the target too.
    setColour(6);
    plain(0x3C10, {1, 5});
    plain(0x3C0B, {3, 1, 0, 5, 2, 0}); // copy (0..2, 5) onto (2..4, 0)
    EXPECT_EQ(row(0, 0, 7, 4), "###?####");
    EXPECT_EQ(pixel(3, 0), 6);
    setTransparency(false);
    setColour(0);
    fillRect(8, 1, 0, 0);
    EXPECT_EQ(row(0, 0, 7, 4), "........");
    // A clear always paints, transparent or not, inside the clip.
    setTransparency(true);
    setClip(2, 2, 0, 0);
    plain(0x3E3C, {7, 0});
    setClip(640, 480, 0, 0);
    EXPECT_EQ(row(0, 0, 3, 7), "##..");
    plain(0x3E3C, {0, 0});
    EXPECT_EQ(row(0, 0, 3, 7), "....");
}

TEST_F(TigaDrawingTest, SeedFillFillsAroundAHoleWithItsWorkArea) {
    bootTiga();
    const uint32_t workArea = allocate(20000);
    ASSERT_NE(workArea, 0u);
    setColour(9);
    plain(0x3C12, {12, 9, 0, 0}); // the outer wall
    plain(0x3C12, {4, 3, 4, 3});  // an island
    setColour(5);
    plain(0x3C2C, {4, 3, 0, 0, 20000}); // with no work area, nothing
    EXPECT_EQ(pixel(2, 2), 0);
    plain(0x3C2C, {2, 2, low(workArea), high(workArea), 20000});
    EXPECT_EQ(row(0, 0, 12, 9), "############.");
    EXPECT_EQ(row(2, 0, 12, 5), "?##########?.");
    EXPECT_EQ(row(4, 0, 12, 5), "?###?..?###?.");
    EXPECT_EQ(pixel(5, 4), 0) << "inside the island";
    EXPECT_EQ(pixel(12, 4), 0) << "outside the wall";
    EXPECT_EQ(row(7, 0, 12, 5), "?##########?.");
}

TEST_F(TigaDrawingTest, StretchedCopyNeedsItsLineBuffer) {
    bootTiga();
    // A 2 × 2 checker of 1 and 2 at (0, 0).
    setColour(1);
    plain(0x3C10, {0, 0});
    plain(0x3C10, {1, 1});
    setColour(2);
    plain(0x3C10, {1, 0});
    plain(0x3C10, {0, 1});
    plain(0x3C30, {2, 2, 0, 0, 4, 4, 10, 10, 0, 0});
    EXPECT_EQ(pixel(10, 10), 0) << "no line buffer, no copy";
    const uint32_t lineBuffer = allocate(640);
    plain(0x3C30, {2, 2, 0, 0, 4, 4, 10, 10, low(lineBuffer), high(lineBuffer)});
    EXPECT_EQ(row(10, 10, 13, 1), "##??");
    EXPECT_EQ(row(11, 10, 13, 1), "##??");
    EXPECT_EQ(row(12, 10, 13, 2), "##??");
    EXPECT_EQ(row(13, 10, 13, 1), "??##");
    EXPECT_EQ(pixel(14, 10), 0);
}

TEST_F(TigaDrawingTest, BlockCopyHandlesOverlap) {
    bootTiga();
    for (int x = 0; x < 6; ++x) {
        setColour(uint32_t(x + 1));
        plain(0x3C10, {x, 0});
    }
    plain(0x3C0B, {6, 1, 0, 0, 2, 0});
    const auto bytes = boardBytes(0, 8);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 5, 6}));
}

TEST_F(TigaDrawingTest, PixelBlocksAreClippedToTheFrameBuffer) {
    bootTiga();
    // 4 × 3 host pixels with a host pitch of 5.
    std::vector<uint8_t> host(15);
    for (size_t index = 0; index < host.size(); ++index) {
        host[index] = uint8_t(index + 1);
    }
    auto write = [&](int x, int y, int sourceColumn, int width, int height, uint32_t pitch) {
        call(WriteBlock,
             {pc::farBuffer(host.data()), pc::farLong(5), pc::farLong(0), pc::farLong(pitch),
              pc::farWord(uint16_t(sourceColumn)), pc::farWord(0), pc::farWord(uint16_t(x)),
              pc::farWord(uint16_t(y)), pc::farWord(uint16_t(width)), pc::farWord(uint16_t(height)),
              pc::farWord(8), pc::farWord(0)});
    };
    write(10, 20, 1, 4, 3, 5120);
    EXPECT_EQ(boardBytes((20 * 640 + 10) * 8, 4), (std::vector<uint8_t>{2, 3, 4, 5}));
    EXPECT_EQ(boardBytes((22 * 640 + 10) * 8, 4), (std::vector<uint8_t>{12, 13, 14, 15}));
    // Past the right edge of the screen's pitch, left of column 0, and past the end of
    // the frame buffer nothing is written.
    write(638, 0, 0, 4, 1, 5120);
    EXPECT_EQ(boardBytes(638 * 8, 2), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(boardBytes(640 * 8, 2), (std::vector<uint8_t>{0, 0})) << "row 1 untouched";
    write(-2, 5, 0, 4, 1, 5120);
    EXPECT_EQ(boardBytes(5 * 640 * 8, 3), (std::vector<uint8_t>{3, 4, 0}));
    write(0, 3276, 0, 4, 3, 5120); // row 3276 is the last that starts inside the 2 MB
    EXPECT_EQ(boardBytes(3276u * 640 * 8, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(boardBytes(3277u * 640 * 8, 4), (std::vector<uint8_t>{0, 0, 0, 0}))
        << "the heap beyond the frame buffer stays";

    // Read back: pixels off the screen come as 0.
    std::vector<uint8_t> back(6, 0xEE);
    call(ReadBlock, {pc::farLong(0), pc::farLong(5120), pc::farBuffer(back.data()), pc::farLong(3),
                     pc::farWord(638), pc::farWord(0), pc::farWord(0), pc::farWord(0),
                     pc::farWord(3), pc::farWord(2), pc::farWord(8), pc::farWord(0)});
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0}));

    // 16-bit pixels in the 16-bit mode.
    ASSERT_TRUE(selectConfiguration(3));
    const uint16_t words[2] = {0x7C00, 0x001F};
    call(WriteBlock,
         {pc::farBuffer(const_cast<uint16_t*>(words)), pc::farLong(2), pc::farLong(0),
          pc::farLong(10240), pc::farWord(0), pc::farWord(0), pc::farWord(1), pc::farWord(1),
          pc::farWord(2), pc::farWord(1), pc::farWord(16), pc::farWord(0)});
    EXPECT_EQ(boardBytes((640 + 1) * 16, 4), (std::vector<uint8_t>{0x00, 0x7C, 0x1F, 0x00}));
    // Other pixel sizes are refused.
    call(WriteBlock,
         {pc::farBuffer(host.data()), pc::farLong(5), pc::farLong(0), pc::farLong(10240),
          pc::farWord(0), pc::farWord(0), pc::farWord(0), pc::farWord(0), pc::farWord(2),
          pc::farWord(1), pc::farWord(12), pc::farWord(0)});
    EXPECT_EQ(boardBytes(0, 2), (std::vector<uint8_t>{0, 0}));
}

// Host pixels of 0 leave the screen under transparency, as in every other drawing;
// the raster operation does not reach host blocks, which land as they are.
TEST_F(TigaDrawingTest, PixelBlocksHonourTransparency) {
    struct Case {
        int configuration;
        int pixelSize;
        bool transparent;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {0, 8, false, {0, 5, 0, 6}},
        {0, 8, true, {9, 5, 9, 6}},
        {3, 16, false, {0, 5, 0, 6}},
        {3, 16, true, {0x7C00, 5, 0x7C00, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelSize << " bits, transparent " << c.transparent);
        bootTiga();
        ASSERT_TRUE(selectConfiguration(c.configuration));
        const int pixelBytes = c.pixelSize / 8;
        const uint32_t pitch = uint32_t(640 * c.pixelSize);
        const uint32_t background = c.pixelSize == 8 ? 9 : 0x7C00;
        setColour(background);
        fillRect(8, 3, 0, 0);
        setTransparency(c.transparent);
        setRasterOp(10); // exclusive-or: would change every pixel the block writes
        // 4 × 2 host pixels 0, 5, 0, 6 in each row, put at (2, 1): rows 1 and 2.
        std::vector<uint8_t> host;
        for (int row = 0; row < 2; ++row) {
            for (uint16_t value : {0, 5, 0, 6}) {
                host.push_back(uint8_t(value));
                if (pixelBytes == 2) {
                    host.push_back(uint8_t(value >> 8));
                }
            }
        }
        call(WriteBlock,
             {pc::farBuffer(host.data()), pc::farLong(4), pc::farLong(0), pc::farLong(pitch),
              pc::farWord(0), pc::farWord(0), pc::farWord(2), pc::farWord(1), pc::farWord(4),
              pc::farWord(2), pc::farWord(uint16_t(c.pixelSize)), pc::farWord(0)});
        for (int y : {1, 2}) {
            const auto bytes =
                boardBytes(uint32_t(y * pitch + 2 * c.pixelSize), uint16_t(4 * pixelBytes));
            std::vector<uint16_t> pixels;
            for (int x = 0; x < 4; ++x) {
                pixels.push_back(pixelBytes == 2 ? uint16_t(bytes[2 * x] | bytes[2 * x + 1] << 8)
                                                 : bytes[x]);
            }
            EXPECT_EQ(pixels, c.expected) << "row " << y;
        }
        machine::powerOff();
    }
}

TEST_F(TigaDrawingTest, SameRequestsGiveTheSameScreen) {
    machine::Frame frames[2];
    for (machine::Frame& frame : frames) {
        bootTiga();
        const uint32_t workArea = allocate(20000);
        setColour(12);
        plain(0x3C0D, {200, 120, 50, 40});
        setColour(40);
        plain(0x3C2C, {150, 100, low(workArea), high(workArea), 20000});
        setRasterOp(10);
        plain(0x3C14, {90, 90, 120, 80});
        ASSERT_TRUE(machine::scanout(frame));
        machine::powerOff();
    }
    EXPECT_EQ(frames[0].rgb, frames[1].rgb);
}

} // namespace
