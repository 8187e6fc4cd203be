// Shaded triangles and spans against a driver table that records the rows written.
// On a 32-bit screen the rows pass undithered (green, red, blue, 0 per pixel), so the
// levels the integer steps give can be read back exactly; on an 8-bit screen they go
// through the RRRGGGBB dither and the block write.
#include "edit/mesh_shading.h"

#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "support/corner_triangle.h"

#include <gtest/gtest.h>

#include <vector>

std::ostream& operator<<(std::ostream& out, const Levels& l) {
    return out << "(" << l.red << ", " << l.green << ", " << l.blue << ")";
}

namespace {

struct WrittenRow {
    int x, y, width;
    std::vector<uint8_t> bytes;
};
std::vector<WrittenRow> written;
int bytesPerPixel = 4;

void recordingWriteBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    ASSERT_EQ(height, 1);
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    written.push_back({x, y, width, {bytes, bytes + size_t(width) * size_t(bytesPerPixel)}});
}

class MeshShadingTest : public ::testing::Test {
  protected:
    int16_t savedMaxX = 0;
    void SetUp() override {
        recordDevice(DeviceTiga, 0);
        driverTable = GraphicsDriver{};
        driverTable.writeBlock = recordingWriteBlock;
        savedMaxX = screenMaxX;
        written.clear();
        resetDitherNoise();
        useScreen(32, 640);
    }
    void TearDown() override {
        releaseMeshRows();
        modeTable[0] = VideoModeEntry{};
        screenMaxX = savedMaxX;
    }
    void useScreen(int16_t bits, int16_t width) {
        modeTable[0].bitsPerPixel = bits;
        modeTable[0].width = width;
        currentModeEntry = &modeTable[0];
        screenMaxX = int16_t(width - 1);
        bytesPerPixel = bits == 8 ? 1 : 4;
        ASSERT_TRUE(allocateMeshRows());
    }

    // The levels of a row written on the 32-bit screen, left to right.
    static std::vector<Levels> levels(const WrittenRow& row) {
        std::vector<Levels> out;
        for (int i = 0; i < row.width; ++i) {
            const uint8_t* pixel = &row.bytes[size_t(i) * 4];
            out.push_back({pixel[1], pixel[0], pixel[2]});
        }
        return out;
    }
};

TEST_F(MeshShadingTest, SpansStepTheirColourFromColumnXaAndStopAtTheCaps) {
    struct Case {
        int16_t xa, xb, red, green, blue, stepRed, stepGreen, stepBlue;
        std::vector<Levels> expected; // columns left to right
    };
    const Case cases[] = {
        // Red 255 falling by a quarter per pixel, and rising from 0: capped at 252.
        {0,
         4,
         16320,
         0,
         0,
         -4080,
         0,
         0,
         {{255, 0, 0}, {191, 0, 0}, {127, 0, 0}, {63, 0, 0}, {0, 0, 0}}},
        {0, 4, 0, 0, 0, 4080, 0, 0, {{0, 0, 0}, {63, 0, 0}, {127, 0, 0}, {191, 0, 0}, {252, 0, 0}}},
        // The same columns the other way round: the colour starts at column 4.
        {4, 0, 0, 0, 0, 4080, 0, 0, {{252, 0, 0}, {191, 0, 0}, {127, 0, 0}, {63, 0, 0}, {0, 0, 0}}},
        // Only the first pixel can stand above the caps; blue's cap is 248.
        {0, 2, 16320, 16320, 8160, 0, 0, 0, {{255, 255, 255}, {252, 252, 248}, {252, 252, 248}}},
        {0, 3, 0, 0, 0, 0, 0, 2720, {{0, 0, 0}, {0, 0, 85}, {0, 0, 170}, {0, 0, 248}}},
        // Falling from above the cap: the first step lands on the cap and goes on from there.
        {0, 2, 16320, 0, 0, -10, 0, 0, {{255, 0, 0}, {252, 0, 0}, {251, 0, 0}}},
        // Sums below 0 become 0.
        {3, 5, 100, 200, 50, -200, -150, -60, {{1, 3, 1}, {0, 0, 0}, {0, 0, 0}}},
        // One column.
        {7, 7, 640, 1280, 320, 999, 999, 999, {{10, 20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xa << " to " << c.xb);
        written.clear();
        shadeSpan(c.xa, c.xb, 9, c.red, c.green, c.blue, c.stepRed, c.stepGreen, c.stepBlue);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].x, std::min(c.xa, c.xb));
        EXPECT_EQ(written[0].y, 9);
        EXPECT_EQ(levels(written[0]), c.expected);
    }
}

TEST_F(MeshShadingTest, SpansBeyondTheRowBuffersKeepToTheScreensColumns) {
    // A 10-pixel screen: columns -3 to 12 are shaded, 0 to 9 written, coloured as the
    // whole span would colour them.
    useScreen(32, 10);
    const struct {
        int16_t xa, xb, red;
        int16_t stepRed;
        int firstRed; // level at column 0
        int step;     // per column to the right
    } cases[] = {{-3, 12, 0, 64, 3, 1}, {12, -3, 0, 64, 12, -1}};
    for (const auto& c : cases) {
        written.clear();
        shadeSpan(c.xa, c.xb, 0, c.red, 0, 0, c.stepRed, 0, 0);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].x, 0);
        ASSERT_EQ(written[0].width, 10);
        const std::vector<Levels> got = levels(written[0]);
        for (int column = 0; column < 10; ++column) {
            EXPECT_EQ(got[column].red, c.firstRed + c.step * column) << column;
        }
    }
    // The first pixel cut off: its step to the cap still counts.
    written.clear();
    shadeSpan(-1, 2, 0, 16320, 0, 0, -10, 0, 0);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(levels(written[0]), (std::vector<Levels>{{252, 0, 0}, {251, 0, 0}, {251, 0, 0}}));
    // Wholly beyond the screen: nothing.
    written.clear();
    shadeSpan(10, 40, 0, 0, 0, 0, 0, 0, 0);
    shadeSpan(-9, -1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(written.empty());
}

// Vertices (0, 0) red, (4, 0) green, (0, 4) blue, at full level.
const MeshVertex redCorner{0, 0, 255 * 64, 0, 0};
const MeshVertex greenCorner{4, 0, 0, 255 * 64, 0};
const MeshVertex blueCorner{0, 4, 0, 0, 255 * 32};

TEST_F(MeshShadingTest, TriangleFillsRowsDownToTheLowestVertexFromTheLongEdge) {
    struct Case {
        MeshVertex a, b, c;
        std::vector<std::vector<Levels>> rows; // rows 0 to 3, columns from 0
    };
    const Case cases[] = {
        {redCorner, greenCorner, blueCorner, cornerTriangleRows},
        // Green first: the long edge now runs from green down to blue, and every row
        // starts from it on the right.
        {greenCorner,
         redCorner,
         blueCorner,
         {{{252, 0, 0}, {191, 63, 0}, {127, 127, 0}, {63, 191, 0}, {0, 255, 0}},
          {{191, 0, 63}, {127, 63, 63}, {63, 127, 63}, {0, 191, 63}},
          {{127, 0, 127}, {63, 63, 127}, {0, 127, 127}},
          {{63, 0, 191}, {0, 63, 191}}}},
    };
    for (const Case& c : cases) {
        written.clear();
        shadeTriangle(c.a, c.b, c.c);
        ASSERT_EQ(written.size(), 4u);
        for (int y = 0; y < 4; ++y) {
            SCOPED_TRACE(testing::Message() << "row " << y);
            EXPECT_EQ(written[y].y, y);
            EXPECT_EQ(written[y].x, 0);
            EXPECT_EQ(levels(written[y]), c.rows[y]);
        }
    }
}

TEST_F(MeshShadingTest, TriangleOnOneRowFillsNothing) {
    shadeTriangle(MeshVertex{2, 5, 0, 0, 0}, MeshVertex{9, 5, 0, 0, 0}, MeshVertex{30, 5, 0, 0, 0});
    EXPECT_TRUE(written.empty());
}

TEST_F(MeshShadingTest, EightBitScreensGetTheRowsDitheredToRrrgggbb) {
    useScreen(8, 640);
    shadeTriangle(redCorner, greenCorner, blueCorner);
    // The corner triangle's rows reduced in drawing order from a fresh noise generator,
    // worked out step by step apart from the program's dither.
    const std::vector<uint8_t> rows[] = {
        {224, 200, 144, 88, 28},
        {193, 137, 81, 25},
        {130, 74, 18},
        {67, 11},
    };
    ASSERT_EQ(written.size(), 4u);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(written[y].x, 0);
        EXPECT_EQ(written[y].y, y);
        EXPECT_EQ(written[y].bytes, rows[y]) << "row " << y;
    }
}

} // namespace
