#include "machine/pgl/pgl_support.h"

#include "fonts/font_12x18.h"
#include "fonts/font_8x12.h"

namespace {

using machinetest::Bytes;
using machinetest::operator+;
using machinetest::packet;
using machinetest::PglTest;

// Board type 2: 640 x 480, device row d is screen row 479 - d.
class PglDrawing : public PglTest {
  protected:
    void SetUp() override {
        bootPgl(2);
        sendAndWait(Bytes{0xBD, 1}); // opaque, as the program's drawing state has it
    }
    static int screenRow(int deviceY) { return 479 - deviceY; }
    static Bytes moveTo(int x, int y) { return packet(0x10, {x, y}); }
};

TEST_F(PglDrawing, RectanglesStandOnTheCurrentPointOutlinedOrFilled) {
    sendAndWait(Bytes{0xE9, 1} + moveTo(100, 200) + packet(0x35, {9, 4}));
    EXPECT_EQ(row(screenRow(204) - 1, 99, 110, 255), "............");
    EXPECT_EQ(row(screenRow(204), 99, 110, 255), ".##########.");
    EXPECT_EQ(row(screenRow(202), 99, 110, 255), ".##########.");
    EXPECT_EQ(row(screenRow(200), 99, 110, 255), ".##########.");
    EXPECT_EQ(row(screenRow(200) + 1, 99, 110, 255), "............");

    sendAndWait(Bytes{0xE9, 0, 0x06, 5} + moveTo(300, 200) + packet(0x35, {5, 3}));
    EXPECT_EQ(row(screenRow(203), 299, 306, 5), ".######.");
    EXPECT_EQ(row(screenRow(202), 299, 306, 5), ".#....#.");
    EXPECT_EQ(row(screenRow(200), 299, 306, 5), ".######.");
}

TEST_F(PglDrawing, CirclesAndEllipsesCentreOnTheCurrentPoint) {
    sendAndWait(moveTo(320, 240) + packet(0x38, {10}));
    const int centre = screenRow(240);
    EXPECT_EQ(pixel(330, centre), 255);
    EXPECT_EQ(pixel(310, centre), 255);
    EXPECT_EQ(pixel(320, centre - 10), 255);
    EXPECT_EQ(pixel(320, centre + 10), 255);
    EXPECT_EQ(pixel(320, centre), 0);
    EXPECT_EQ(pixel(331, centre), 0);

    sendAndWait(Bytes{0xE9, 1, 0x06, 4} + moveTo(100, 100) + packet(0x39, {20, 5}));
    EXPECT_EQ(pixel(100, screenRow(100)), 4);
    EXPECT_EQ(pixel(80, screenRow(100)), 4);
    EXPECT_EQ(pixel(79, screenRow(100)), 0);
    EXPECT_EQ(pixel(100, screenRow(105)), 4);
    EXPECT_EQ(pixel(100, screenRow(106)), 0);
}

TEST_F(PglDrawing, SeedFillFillsAroundAHole) {
    sendAndWait(moveTo(50, 50) + packet(0x35, {19, 19}) + moveTo(56, 56) + packet(0x35, {7, 7}) +
                Bytes{0x06, 7} + moveTo(52, 52) + Bytes{0xC0});
    EXPECT_EQ(pixel(52, screenRow(52)), 7);
    EXPECT_EQ(pixel(67, screenRow(67)), 7);
    EXPECT_EQ(pixel(60, screenRow(60)), 0);   // the hole
    EXPECT_EQ(pixel(56, screenRow(60)), 255); // its border
    EXPECT_EQ(pixel(45, screenRow(60)), 0);   // outside
}

TEST_F(PglDrawing, PixelsAndLinesGoThroughTheRasterOperation) {
    sendAndWait(Bytes{0x06, 0x0F} + moveTo(5, 5) + Bytes{0x08});
    EXPECT_EQ(pixel(5, screenRow(5)), 0x0F);
    // Board code 2 is exclusive or: the same line twice leaves nothing.
    sendAndWait(Bytes{0xEB, 2} + packet(0xFF, {0, 30, 9, 39}) + packet(0xFF, {0, 30, 9, 39}));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pixel(i, screenRow(30 + i)), 0) << i;
    }
    sendAndWait(Bytes{0xEB, 0} + packet(0xFF, {0, 30, 9, 39}));
    EXPECT_EQ(pixel(9, screenRow(39)), 0x0F);
}

TEST_F(PglDrawing, TheClipRectangleStopsDrawingButNotAClear) {
    sendAndWait(packet(0xB5, {0, 99, 0, 479}) + packet(0xFF, {0, 10, 200, 10}));
    EXPECT_EQ(row(screenRow(10), 98, 101, 255), "##..");
    sendAndWait(Bytes{0x07, 3});
    EXPECT_EQ(pixel(639, 0), 3);
    EXPECT_EQ(pixel(0, 479), 3);
}

TEST_F(PglDrawing, CopyAndStretchTakeDeviceRectangles) {
    sendAndWait(Bytes{0xE9, 1, 0x06, 9} + moveTo(10, 10) + packet(0x35, {3, 1}));
    // Rows 10-11 of columns 10-13 copied with their bottom row at device row 100.
    sendAndWait(packet(0xDF, {10, 10, 13, 11, 200, 100}));
    EXPECT_EQ(row(screenRow(101), 199, 204, 9), ".####.");
    EXPECT_EQ(row(screenRow(100), 199, 204, 9), ".####.");
    EXPECT_EQ(row(screenRow(102), 199, 204, 9), "......");
    EXPECT_EQ(row(screenRow(99), 199, 204, 9), "......");
    // The same 4 x 2 block doubled to 8 x 4 at (300, 100).
    sendAndWait(packet(0xF1, {10, 10, 4, 2, 300, 100, 8, 4}));
    for (int y = 100; y < 104; ++y) {
        EXPECT_EQ(row(screenRow(y), 299, 308, 9), ".########.") << y;
    }
    EXPECT_EQ(row(screenRow(104), 299, 308, 9), "..........");
}

TEST_F(PglDrawing, PixelRowsGoOutAndComeBack) {
    // Board type 2 leaves out the pixel size bytes of DAh and the bit offset of DBh.
    sendAndWait(packet(0xDB, {10, 100, 17, 100}) + Bytes{8} + Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(pixel(10, screenRow(100)), 1);
    EXPECT_EQ(pixel(17, screenRow(100)), 8);
    sendAndWait(packet(0xDA, {9, 100, 18, 100}));
    EXPECT_EQ(reply(10), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST_F(PglTest, PixelRowsCarryTheirSizeBytesAndHonourTransparency) {
    bootPgl(6);
    sendAndWait(Bytes{0x07, 5} + packet(0xDB, {0, 0, 3, 0}) + Bytes{8, 0} + Bytes{1, 0, 3, 0});
    EXPECT_EQ(row(479, 0, 3, 5), "?#?#"); // transparent: 0 leaves the 5 there
    sendAndWait(Bytes{0xBD, 1} + packet(0xDB, {0, 0, 3, 0}) + Bytes{8, 0} + Bytes{1, 0, 3, 0});
    EXPECT_EQ(row(479, 0, 3, 5), "?.?.");
    sendAndWait(packet(0xDA, {0, 0, 3, 0}) + Bytes{8, 0});
    EXPECT_EQ(reply(4), (Bytes{1, 0, 3, 0}));
}

// The program draws its menus on the board as it was opened, transparent: black edges
// and inverting highlights in colour 0 must still show, while zeros in a pixel row stay
// transparent.
TEST_F(PglTest, ShapesInColourZeroDrawOnATransparentBoard) {
    bootPgl(2);
    const auto screenRow = [](int deviceY) { return 479 - deviceY; };
    sendAndWait(Bytes{0x07, 5, 0x06, 0} + packet(0xFF, {0, 10, 9, 10}) + packet(0x10, {0, 20}) +
                Bytes{0x08} + Bytes{0xE9, 0} + packet(0x10, {0, 30}) + packet(0x35, {3, 2}) +
                packet(0x10, {50, 50}) + packet(0x39, {4, 2}));
    EXPECT_EQ(row(screenRow(10), 0, 10, 5), "..........#");
    EXPECT_EQ(pixel(0, screenRow(20)), 0);
    EXPECT_EQ(row(screenRow(31), 0, 4, 5), ".##.#");
    EXPECT_EQ(pixel(54, screenRow(50)), 0);
    // Board code 1 inverts whatever the colour: 5 becomes FAh.
    sendAndWait(Bytes{0xEB, 1, 0xE9, 1} + packet(0x10, {100, 100}) + packet(0x35, {3, 1}));
    EXPECT_EQ(row(screenRow(100), 99, 104, 0xFA), "?####?");
    sendAndWait(Bytes{0xEB, 0} + packet(0xDB, {200, 0, 203, 0}) + Bytes{8} + Bytes{1, 0, 3, 0});
    EXPECT_EQ(row(479, 200, 203, 5), "?#?#");
}

TEST_F(PglTest, PixelRowsAreClippedToTheScreenOnEverySide) {
    bootPgl(6);
    // Opaque, so that every pixel of the block that is on the screen shows.
    sendAndWait(Bytes{0xBD, 1});
    // Columns -2 to 1 of the bottom row, and -1 (under the screen) to 0 below it: the
    // rows go from the first corner's towards the second's.
    sendAndWait(packet(0xDB, {-2, -1, 1, 0}) + Bytes{8, 0} + Bytes{9, 9, 9, 9, 7, 7, 5, 5});
    EXPECT_EQ(row(479, 0, 2, 5), "##.");
    // The right edge, and the top row with one row above the screen.
    sendAndWait(packet(0xDB, {637, 479, 641, 480}) + Bytes{8, 0} +
                Bytes{5, 5, 5, 9, 9, 7, 7, 7, 7, 7});
    EXPECT_EQ(row(0, 636, 639, 5), ".###");
    // A block wholly beside the screen changes nothing.
    sendAndWait(packet(0xDB, {640, 10, 643, 10}) + Bytes{8, 0} + Bytes{5, 5, 5, 5});
    sendAndWait(packet(0xDB, {-4, 10, -1, 10}) + Bytes{8, 0} + Bytes{5, 5, 5, 5});
    EXPECT_EQ(row(479 - 10, 0, 3, 5), "....");
    EXPECT_EQ(row(479 - 10, 636, 639, 5), "....");
}

// The host puts the current point one row under the top left corner of the cell.
TEST_F(PglDrawing, TextFillsCellsOfTheSharedGlyphs) {
    sendAndWait(Bytes{0x06, 2} + moveTo(8, screenRow(100) - 1) + Bytes{0x88, 2, 'A', 'b'});
    for (int character = 0; character < 2; ++character) {
        const uint8_t* glyph = fontData8x12 + uint8_t("Ab"[character]) * 12;
        for (int r = 0; r < 12; ++r) {
            std::string expected;
            for (int c = 0; c < 8; ++c) {
                expected += glyph[r] & (0x80 >> c) ? '#' : '.';
            }
            EXPECT_EQ(row(100 + r, 8 + 8 * character, 15 + 8 * character, 2), expected)
                << character << " row " << r;
        }
    }
    EXPECT_EQ(row(99, 8, 23, 2), "................");
    EXPECT_EQ(row(112, 8, 23, 2), "................");
}

TEST_F(PglTest, BoardTypeSixteenWritesInTwelveByEighteenCells) {
    bootPgl(16);
    sendAndWait(Bytes{0xBD, 1} + packet(0x10, {0, 767 - 40 - 1}) + Bytes{0x88, 1, 'W'});
    const uint8_t* glyph = fontData12x18 + 'W' * 36;
    int drawn = 0;
    for (int r = 0; r < 18; ++r) {
        for (int c = 0; c < 12; ++c) {
            const bool set = glyph[r * 2 + c / 8] & (0x80 >> (c % 8));
            ASSERT_EQ(pixel(c, 40 + r), set ? 255 : 0) << r << "," << c;
            drawn += set;
        }
    }
    EXPECT_GT(drawn, 20);
}

TEST_F(PglDrawing, SavedAreasComeBackLastInFirstOut) {
    sendAndWait(Bytes{0xE9, 1, 0x06, 1} + moveTo(0, 0) + packet(0x35, {9, 9}));
    sendAndWait(packet(0xF5, {0, 0, 9, 9}) + Bytes{0x06, 2} + moveTo(0, 0) + packet(0x35, {9, 9}) +
                packet(0xF5, {0, 0, 4, 4}) + Bytes{0x07, 3});
    EXPECT_EQ(pixel(0, 479), 3);
    sendAndWait(packet(0xF6, {0, 0, 4, 4}));
    EXPECT_EQ(pixel(0, 479), 2);
    EXPECT_EQ(pixel(9, 470), 3);
    sendAndWait(packet(0xF6, {0, 0, 9, 9}));
    EXPECT_EQ(pixel(0, 479), 1);
    EXPECT_EQ(pixel(9, 470), 1);
    EXPECT_EQ(pixel(10, 470), 3);
    sendAndWait(packet(0xF6, {0, 0, 9, 9})); // nothing left: nothing happens
    EXPECT_EQ(pixel(0, 479), 1);
}

// F6h puts the newest saved area back with its top left corner at the top left corner
// of its own packet (the left column and the upper device row), whatever size that
// packet gives; pixels a save lost off the screen stay lost, and a restore that runs
// off the screen is clipped there.
TEST_F(PglDrawing, ARestoreTakesItsPlaceFromItsOwnCorners) {
    struct Case {
        const char* name;
        int save[4];    // x0, y0, x1, y1 in device coordinates
        int restore[4]; //
        // On the screen: what the save kept, and where its top left corner lands.
        int keptX, keptY, width, height, targetX, targetY;
    };
    const Case cases[] = {
        {"elsewhere", {10, 20, 14, 23}, {200, 100, 204, 103}, 10, 456, 5, 4, 200, 376},
        {"corners swapped", {14, 23, 10, 20}, {204, 100, 200, 103}, 10, 456, 5, 4, 200, 376},
        {"a smaller packet", {10, 20, 14, 23}, {200, 100, 201, 100}, 10, 456, 5, 4, 200, 379},
        {"in place", {10, 20, 14, 23}, {10, 20, 14, 23}, 10, 456, 5, 4, 10, 456},
        {"saved past the left edge", {-2, 20, 3, 23}, {100, 50, 105, 53}, 0, 456, 4, 4, 102, 426},
        {"saved past the top", {10, 478, 12, 481}, {50, 300, 52, 303}, 10, 0, 3, 2, 50, 178},
        {"restored past the right edge",
         {10, 20, 14, 23},
         {637, 100, 641, 103},
         10,
         456,
         5,
         4,
         637,
         376},
        {"restored past the bottom", {10, 20, 14, 23}, {200, -2, 204, 1}, 10, 456, 5, 4, 200, 478},
    };
    std::vector<uint8_t>& frame = machine::pgl::board().frameBuffer;
    auto at = [](int x, int y) { return size_t(y) * 1024 + size_t(x); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int y = 0; y < 481; ++y) {
            for (int x = 0; x < 640; ++x) {
                frame[at(x, y)] = uint8_t(x * 7 + y * 13 + 1);
            }
        }
        std::vector<uint8_t> expected = frame;
        for (int r = 0; r < c.height; ++r) {
            for (int k = 0; k < c.width; ++k) {
                const int x = c.targetX + k, y = c.targetY + r;
                if (x < 640 && y < 480) {
                    expected[at(x, y)] = frame[at(c.keptX + k, c.keptY + r)];
                }
            }
        }
        sendAndWait(packet(0xF5, {c.save[0], c.save[1], c.save[2], c.save[3]}) +
                    packet(0xF6, {c.restore[0], c.restore[1], c.restore[2], c.restore[3]}));
        const size_t first = size_t(
            std::mismatch(frame.begin(), frame.end(), expected.begin()).first - frame.begin());
        EXPECT_EQ(first, frame.size())
            << "first wrong pixel at " << first % 1024 << "," << first / 1024;
    }
}

// Past the deepest nesting the board keeps, a save is dropped, and so is the restore that
// pairs with it: the restores below it still find their own areas.
TEST_F(PglDrawing, RestoresPairWithTheirSavesPastTheDeepestNesting) {
    std::vector<uint8_t>& frame = machine::pgl::board().frameBuffer;
    const size_t corner = size_t(screenRow(20)) * 1024 + 10;
    Bytes saves;
    for (int i = 0; i < 300; ++i) {
        saves = saves + packet(0xF5, {10, 20, 10, 20});
    }
    frame[corner] = 77;
    sendAndWait(packet(0xF5, {10, 20, 10, 20}) + saves);
    Bytes restores;
    for (int i = 0; i < 300; ++i) {
        restores = restores + packet(0xF6, {10, 20, 10, 20});
    }
    frame[corner] = 5;
    sendAndWait(restores);
    frame[corner] = 5;
    sendAndWait(packet(0xF6, {10, 20, 10, 20}));
    EXPECT_EQ(frame[corner], 77) << "the first save's own restore";
}

TEST_F(PglTest, ModeSelectionTakesOneOfTheBoardsModesAndClears) {
    bootPgl(17);
    sendAndWait(Bytes{0x07, 4});
    sendAndWait(packet(0x4E, {800, 600}) + Bytes{8, 1} + Bytes{0x51, 32});
    Bytes screen = reply(6);
    EXPECT_EQ(screen, (Bytes{0x20, 0x03, 0x58, 0x02, 8, 1}));
    EXPECT_EQ(pixel(0, 0), 0);
    sendAndWait(Bytes{0x07, 4} + packet(0x4E, {700, 500}) + Bytes{8, 1} + Bytes{0x51, 32});
    EXPECT_EQ(reply(6), screen); // not one of its modes
    EXPECT_EQ(pixel(0, 0), 4);
}

TEST_F(PglTest, UnknownOpcodesAreSkippedAByteAtATime) {
    bootPgl(2);
    sendAndWait(Bytes{0x02, 0x99, 0xFE} + packet(0x10, {3, 0}) + Bytes{0x08});
    EXPECT_EQ(pixel(3, 479), 255);
}

} // namespace
