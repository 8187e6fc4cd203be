// The generic layer's area fill: the connected area around the seed, holes left
// alone, and an end to every fill whatever the raster operation and the viewport.
#include "support/generic_screen.h"

namespace {

using namespace genericscreen;
using GenericSeedFillTest = GenericScreenTest;

const uint32_t paper = rgb(200, 200, 200);
const uint32_t wall = rgb(0, 0, 0);

// A ring 100-199 x 100-199 with a wall one pixel thick, and a square island of wall
// at 140-159 whose inside (141-158) is paper cut off from the rest.
void drawRingWithIsland() {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ring = (x >= 100 && x <= 199 && (y == 100 || y == 199)) ||
                              (y >= 100 && y <= 199 && (x == 100 || x == 199));
            const bool island = (x >= 140 && x <= 159 && (y == 140 || y == 159)) ||
                                (y >= 140 && y <= 159 && (x == 140 || x == 159));
            setPixel(x, y, ring || island ? wall : paper);
        }
    }
}

TEST_F(GenericSeedFillTest, FillsTheAreaAroundTheSeedAndLeavesTheHoleAndTheOutside) {
    drawRingWithIsland();
    graphicsDriver->setColour(0x1C);
    graphicsDriver->floodFill(120, 180);
    const uint32_t ink = paletteColour(0x1C);
    int filled = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool insideRing = x > 100 && x < 199 && y > 100 && y < 199;
            const bool islandOrHole = x >= 140 && x <= 159 && y >= 140 && y <= 159;
            if (insideRing && !islandOrHole) {
                filled += pixel(x, y) == ink ? 1 : 0;
            } else {
                ASSERT_NE(pixel(x, y), ink) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(filled, 98 * 98 - 20 * 20);
    // The outside reaches the screen's edges and stops there.
    graphicsDriver->floodFill(0, 0);
    EXPECT_EQ(pixel(511, 479), ink);
    EXPECT_EQ(pixel(150, 150), paper);
}

TEST_F(GenericSeedFillTest, EndsWhateverTheRasterOperationAndViewport) {
    struct Case {
        const char* name;
        int16_t rasterOp;
        int16_t viewX, viewY, viewWidth, viewHeight;
        int changedInsideRing; // pixels of the ring's inside that change
    };
    const int area = 98 * 98 - 20 * 20;
    const Case cases[] = {
        {"op d leaves pixels unchanged", 9, 0, 0, 0, 0, 0},
        {"invert", 6, 0, 0, 0, 0, area},
        {"exclusive or", 10, 0, 0, 0, 0, area},
        {"viewport smaller than the area", 0, 110, 110, 10, 10, 100},
        {"viewport away from the area", 0, 300, 300, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawRingWithIsland();
        setViewportArea(c.viewX, c.viewY, c.viewWidth, c.viewHeight);
        graphicsDriver->setRasterOp(c.rasterOp);
        graphicsDriver->setColour(0x1C);
        graphicsDriver->floodFill(120, 180);
        int changed = 0;
        for (int y = 101; y < 199; ++y) {
            for (int x = 101; x < 199; ++x) {
                changed += pixel(x, y) != paper && pixel(x, y) != wall ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, c.changedInsideRing);
        EXPECT_EQ(differing(0, 0, 99, height - 1, paper), 0);
    }
}

TEST_F(GenericSeedFillTest, AScreenOfShortRunsFillsWithoutRunningOutOfStack) {
    // Full rows of paper between rows of one-pixel stubs: every run along a full row
    // leaves a seed on each stub above and below it, far more than 16384 in all.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, y % 2 == 1 && x % 2 == 1 ? wall : paper);
        }
    }
    graphicsDriver->setColour(0x1C);
    graphicsDriver->floodFill(300, 200);
    const uint32_t ink = paletteColour(0x1C);
    int filled = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            filled += pixel(x, y) == ink ? 1 : 0;
        }
    }
    EXPECT_EQ(filled, width * height - (width / 2) * (height / 2));
    // A seed on a pixel of the fill colour, or off the screen, fills nothing.
    const auto before = frameBuffer.bytes;
    graphicsDriver->floodFill(0, 0);
    graphicsDriver->floodFill(-1, 600);
    EXPECT_EQ(frameBuffer.bytes, before);
}

} // namespace
