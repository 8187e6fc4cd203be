// The VESA drawing operations' own rules: line tie-breaking, outlines that undo
// themselves, clipping, 16-bit colours.
#include <algorithm>
#include <array>

#include "backends/vesa/vesa_screen.h"
#include "gfx/palette.h"

namespace vesatest {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Lists every non-zero pixel, scanning y in the outer loop and x in the inner one, so the list
// comes out in row order and is compared as an ordered vector.
Pixels setPixels(const Picture& picture) {
    Pixels pixels;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) != 0)
                pixels.emplace_back(x, y);
    return pixels;
}

// Takes the picture by value and returns a patterned copy, so the caller's picture is left as it
// was.
Picture patterned(Picture picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, patternByte(x, y));
    return picture;
}

// Pixels in rows top to bottom, left to right within a row, as setPixels gives them.
Pixels inRowOrder(Pixels pixels) {
    // Sorts by (y, x) so that a hand-written list matches the order setPixels produces.
    std::sort(pixels.begin(), pixels.end(), [](auto a, auto b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    return pixels;
}

// Each expected list settles exact half-way points toward the smaller coordinate, in both
// directions: for (0,0) to (4,2), y is 0.5 at x 1 and 1.5 at x 3, and the pixels chosen are (1,0)
// and (3,1); for (10,10) to (12,14), x is 10.5 at y 11, giving (10,11).
TEST_F(VesaScreenTest, LineAndItsReverseSetTheSamePixels) {
    start();
    struct Case {
        int x0, y0, x1, y1;
        Pixels expected;
    };
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {10, 10, 12, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}}},
        {10, 12, 14, 10, {{10, 12}, {11, 11}, {12, 11}, {13, 10}, {14, 10}}},
        {5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
    };
    graphicsDriver->setColour(9);
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " +
                         std::to_string(c.x1) + "," + std::to_string(c.y1) +
                         (reversed ? " reversed" : ""));
            // Clearing before every draw leaves only this line's pixels, so each direction is
            // checked on its own.
            graphicsDriver->clearScreen(0);
            if (reversed)
                graphicsDriver->drawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x0),
                                         int16_t(c.y0));
            else
                graphicsDriver->drawLine(int16_t(c.x0), int16_t(c.y0), int16_t(c.x1),
                                         int16_t(c.y1));
            EXPECT_EQ(setPixels(screen()), inRowOrder(c.expected));
        }
    }
}

// Raster operation 10 is checked here as exclusive-or: the pixel beside a corner becomes before ^
// 0x5A.
TEST_F(VesaScreenTest, ExclusiveOrOutlineDrawnTwiceLeavesTheScreen) {
    start();
    Picture before = patterned(blankPicture());
    showPicture(before);
    graphicsDriver->setColour(0x5A);
    graphicsDriver->setRasterOp(10);
    // The second rectangle crosses the bank boundary of row 102.
    for (auto [x, y, w, h] : {std::array{20, 30, 50, 40}, std::array{200, 95, 120, 20}}) {
        graphicsDriver->frameRect(int16_t(x), int16_t(y), int16_t(w), int16_t(h));
        const Picture once = screen();
        // Each corner belongs to two edges and is inverted twice, so after one outline the corners
        // are expected unchanged.
        for (auto [cx, cy] :
             {std::pair{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}})
            EXPECT_EQ(once.at(cx, cy), before.at(cx, cy)) << "corner " << cx << "," << cy;
        EXPECT_EQ(once.at(x + 1, y), before.at(x + 1, y) ^ 0x5A);
        EXPECT_EQ(once.at(x, y + 1), before.at(x, y + 1) ^ 0x5A);
        // A second outline inverts every edge pixel again, which must give back the patterned
        // screen exactly.
        graphicsDriver->frameRect(int16_t(x), int16_t(y), int16_t(w), int16_t(h));
        EXPECT_EQ(differences(before, screen()), "");
    }
}

// The box set below covers rows 100 to 149 for the line's whole column 300.
TEST_F(VesaScreenTest, VerticalLinesKeepToTheViewportOnlyWhenCombining) {
    start();
    setViewportArea(0, 100, 640, 50);
    struct Case {
        int16_t rasterOp;
        int firstRow, lastRow;
    };
    // With operation 0 the line is expected in all of rows 90 to 160, outside the box; with
    // operation 10 only in rows 100 to 149.
    for (const Case& c : {Case{0, 90, 160}, Case{10, 100, 149}}) {
        SCOPED_TRACE(c.rasterOp);
        // The clear is made under a different box from the one the line is drawn under; the 50-row
        // box is set again just before drawing.
        setViewportArea(0, 0, 0, 0);
        graphicsDriver->clearScreen(0);
        setViewportArea(0, 100, 640, 50);
        graphicsDriver->setColour(4);
        graphicsDriver->setRasterOp(c.rasterOp);
        graphicsDriver->drawLine(300, 90, 300, 160);
        const Picture picture = screen();
        // Checking ten rows past each end of the line shows that nothing else in the column was
        // drawn.
        for (int y = 80; y < 170; ++y)
            EXPECT_EQ(picture.at(300, y), y >= c.firstRow && y <= c.lastRow ? 4 : 0) << y;
    }
}

TEST_F(VesaScreenTest, PixelsAndFillsStayInsideTheViewport) {
    start();
    // The box covers x 100 to 119 and y 50 to 59.
    setViewportArea(100, 50, 20, 10);
    graphicsDriver->setColour(8);
    // The fill covers the whole box and far beyond it, so only the box itself is expected in
    // colour 8.
    graphicsDriver->fillRect(90, 40, 100, 100);
    // Columns 99 and 120 lie one pixel outside the left and right edges of the box.
    graphicsDriver->plotPixel(99, 55);
    graphicsDriver->plotPixel(120, 55);
    // The line crosses the box, but in the same colour as the fill, so only its pixels outside the
    // box would show up.
    graphicsDriver->drawLine(80, 45, 140, 65);
    Picture expected = blankPicture();
    expected.fill(100, 50, 20, 10, 8);
    EXPECT_EQ(differences(expected, screen()), "");
}

TEST_F(VesaScreenTest, ASixteenBitStartIsBlackWhateverPaletteARunBeforeLeft) {
    // Entry 0 is made red before the start, yet the new screen is expected to read 0.
    currentPalette.entries[0] = {200, 0, 0};
    // startVesaScreen is called directly with the sixteen-bit mode, and a return of 0 is required
    // before the screen is read.
    ASSERT_EQ(startVesaScreen(config, mode640x480x16), 0);
    const Picture picture = screen();
    EXPECT_EQ(picture.at(320, 240), 0);
    EXPECT_EQ(picture.at(639, 479), 0);
}

// Entries 77 and 78 are set after start, so the tests show that colours are converted from the
// palette as it stands when drawing.
class HiColorTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        start(mode640x480x16);
        currentPalette.entries[77] = {255, 0, 0};
        currentPalette.entries[78] = {8, 16, 248};
    }
};

// Each channel keeps its top five bits, with red highest: 77 = (255, 0, 0) gives 31 << 10 =
// 0x7C00, and 78 = (8, 16, 248) gives 1, 2 and 31 in the three fields.
TEST_F(HiColorTest, PaletteIndicesDrawAsFifteenBitWords) {
    graphicsDriver->setColour(77);
    graphicsDriver->plotPixel(5, 5);
    // At two bytes per pixel row 51 starts at byte 65280, so byte 65536 is pixel 128, which lies
    // inside columns 100 to 129.
    graphicsDriver->fillRect(100, 40, 30, 30); // crosses the boundary of row 51
    graphicsDriver->setColour(78);
    graphicsDriver->plotPixel(6, 5);
    const Picture picture = screen();
    EXPECT_EQ(picture.at(5, 5), 0x7C00);
    EXPECT_EQ(picture.at(6, 5), (1 << 10) | (2 << 5) | 31);
    for (int y = 40; y < 70; ++y)
        for (int x = 100; x < 130; ++x)
            ASSERT_EQ(picture.at(x, y), 0x7C00) << x << "," << y;
}

TEST_F(HiColorTest, ClearScreenConvertsItsColourAndKeepsTheCurrentOne) {
    graphicsDriver->setColour(78);
    // The screen takes colour 77 from the clear, while the plot that follows must still use 78.
    graphicsDriver->clearScreen(77);
    graphicsDriver->plotPixel(0, 0);
    const Picture picture = screen();
    EXPECT_EQ(picture.at(1, 0), 0x7C00);
    EXPECT_EQ(picture.at(639, 479), 0x7C00);
    EXPECT_EQ(picture.at(0, 0), (1 << 10) | (2 << 5) | 31);
}

// Rows skipped above the viewport take whole buffer rows with them, at either depth.
void expectLowerRowsOfPutBlock(const Picture& picture) {
    // The block is 6 pixels wide and placed at (8, 5), so screen pixel (x, y) holds block pixel (y
    // - 5) * 6 + (x - 8); with the box starting at (10, 10), only x 10 to 13 and y 10 to 14 show,
    // and (10, 10) is block pixel 32, byte 33 in the 8-bit mode.
    const int bytesPerPixel = picture.bytesPerPixel;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint16_t expected = 0;
            if (y >= 10 && y < 15 && x >= 10 && x < 14) {
                // The block's bytes count up from 1: byte i holds i + 1.
                const size_t i = (size_t(y - 5) * 6 + (x - 8)) * bytesPerPixel;
                // In the 16-bit mode a pixel is two bytes read little-endian, so block bytes i and
                // i + 1 holding i + 1 and i + 2 give (i + 1) | (i + 2) << 8.
                expected = bytesPerPixel == 2 ? uint16_t((i + 1) | (i + 2) << 8) : uint16_t(i + 1);
            }
            EXPECT_EQ(picture.at(x, y), expected) << x << "," << y;
        }
    }
}

class PutBlockAboveViewportTest : public VesaScreenTest,
                                  public ::testing::WithParamInterface<int16_t> {};

TEST_P(PutBlockAboveViewportTest, ShowsTheBlocksLowerRows) {
    start(GetParam());
    // Bytes per pixel come from the started mode's table row: 1 for 640 x 480 and 2 for the
    // sixteen-bit mode.
    const int bytesPerPixel = currentModeEntry->bitsPerPixel / 8;
    // At most 6 * 10 * 2 = 120 bytes, so the values 1 to 120 stay within a byte.
    std::vector<uint8_t> block(size_t(6) * 10 * bytesPerPixel);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i + 1);
    // The box clips only the block's left two columns and top five rows; its right and bottom
    // edges lie far beyond the block.
    setViewportArea(10, 10, 620, 460);
    graphicsDriver->writeBlock(8, 5, 6, 10, block.data());
    expectLowerRowsOfPutBlock(screen());
}

INSTANTIATE_TEST_SUITE_P(Depths, PutBlockAboveViewportTest,
                         ::testing::Values(mode640x480, mode640x480x16));

// The last argument of copyRect is the target's bottom row: a 6-row copy ending at 205 starts at
// row 200.
TEST_F(VesaScreenTest, CopyRectGoesByTheTargetsBottomRow) {
    start();
    Picture picture = patterned(blankPicture());
    showPicture(picture);
    graphicsDriver->copyRect(10, 10, 40, 6, 300, 205); // target rows 200-205, split row 204
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 40; ++column)
            picture.set(300 + column, 200 + row, patternByte(10 + column, 10 + row));
    EXPECT_EQ(differences(picture, screen()), "");
}

// A block moved by a few pixels onto itself, as "blkmov" does, arrives whole: no row or
// column is read after the copy overwrote it.
TEST_F(VesaScreenTest, CopyRectOntoItselfCopiesTheOriginalPixels) {
    // A target that rises 3 rows from the source appears as targetY + 29 in the call, since the
    // call takes the bottom of the 30-row block.
    struct Case {
        int16_t targetX, targetY;
    };
    // Each case moves the 40 x 30 block by 3 or 4 pixels in one direction or both, so every
    // direction of overlap is covered.
    const Case cases[] = {{13, 14}, {7, 6}, {10, 13}, {10, 7}, {14, 10}, {6, 10}};
    for (const Case& c : cases) {
        // Each case starts a new screen, so an earlier case cannot change the pattern copied in
        // the next.
        start();
        Picture picture = patterned(blankPicture());
        showPicture(picture);
        graphicsDriver->copyRect(10, 10, 40, 30, c.targetX, int16_t(c.targetY + 29));
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 40; ++column)
                picture.set(c.targetX + column, c.targetY + row,
                            patternByte(10 + column, 10 + row));
        EXPECT_EQ(differences(picture, screen()), "") << c.targetX << "," << c.targetY;
    }
}

TEST_F(VesaScreenTest, DrawingOffTheScreenChangesNothing) {
    start(mode1024x768);
    // The box reaches past every screen edge, so any clipping seen here comes from the screen's
    // own bounds.
    setViewportArea(-50, -50, 2000, 2000);
    graphicsDriver->setColour(1);
    // -100 + 32000 still fits in int16_t, and the fill covers the whole 1024 x 768 screen in
    // colour 1.
    graphicsDriver->fillRect(-100, -100, 32000, 32000);
    graphicsDriver->setColour(2);
    // The line runs along y = x through the screen, so (0, 0) ends up in colour 2 while (1, 0)
    // keeps the fill's colour 1.
    graphicsDriver->drawLine(-32768, -32768, 32767, 32767);
    graphicsDriver->plotPixel(1024, 0);
    graphicsDriver->plotPixel(0, 768);
    std::vector<uint8_t> block(size_t(2000) * 3, 9);
    // Of the 3 rows starting at row 766, only rows 766 and 767 and columns 0 to 1023 are on the
    // screen; (1023, 767) therefore receives a 9.
    graphicsDriver->writeBlock(-500, 766, 2000, 3, block.data());
    // Reading back the same area must not change block bytes whose pixels are off the screen; byte
    // 500 is pixel (0, 766), which holds the 9 written just before.
    graphicsDriver->readBlock(-500, 766, 2000, 3, block.data());
    // Bottom row 790 puts all 20 target rows between 771 and 790, below the screen, so the copy is
    // expected to change nothing.
    graphicsDriver->copyRect(1000, 760, 1500, 20, -300, 790);
    const Picture picture = screen();
    EXPECT_EQ(picture.at(0, 0), 2);
    EXPECT_EQ(picture.at(1, 0), 1);
    EXPECT_EQ(picture.at(1023, 767), 9);
    EXPECT_EQ(block[500], 9);
}

} // namespace
} // namespace vesatest
