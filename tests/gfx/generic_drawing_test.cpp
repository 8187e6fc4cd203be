// The generic layer over a frame buffer in host memory: what the fill puts into the
// table, pixels and their raster operations, lines, rectangles, blocks, copies, text
// and the saved areas.
#include "support/generic_screen.h"

#include "app/config_file.h"
#include "ems/ems_stack.h"
#include "gfx/font_data.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "machine/machine.h"

#include <set>
#include <utility>

namespace {

using namespace genericscreen;
using GenericDrawingTest = GenericScreenTest;

void keptSlot() {}
int16_t keptMode() {
    return 7;
}

// The table starts empty except for five slots holding the sentinels keptSlot and keptMode. The
// fill must leave those five alone, leave init, setMode, getFillMode and getTransparency null, and
// fill the rest. The pointer comparisons depend only on the sentinels' addresses.
TEST_F(GenericDrawingTest, TheFillLeavesTheBackEndsSlotsAndSetsTheCellAndPalette) {
    driverTable = GraphicsDriver{};
    driverTable.shutdown = keptSlot;
    driverTable.getMode = keptMode;
    driverTable.spareSlot = keptSlot;
    driverTable.getRasterOp = keptMode;
    driverTable.getAuxAttribute = keptMode;
    displayInfo->cellHeight = 18;
    displayInfo->cellWidth = 12;
    currentPalette = Palette{};
    fillGenericDriver();

    EXPECT_EQ(driverTable.init, nullptr);
    EXPECT_EQ(driverTable.shutdown, keptSlot);
    EXPECT_EQ(driverTable.setMode, nullptr);
    EXPECT_EQ(driverTable.getMode, keptMode);
    EXPECT_EQ(driverTable.spareSlot, keptSlot);
    EXPECT_EQ(driverTable.getRasterOp, keptMode);
    EXPECT_EQ(driverTable.getFillMode, nullptr);
    EXPECT_EQ(driverTable.getTransparency, nullptr);
    EXPECT_EQ(driverTable.getAuxAttribute, keptMode);
    // Reading the table as an array of pointers assumes that every slot is pointer-sized with no
    // padding. Slots 4 to 49 must all be filled, except 21 and 29 to 32, which this loop skips.
    const auto* slots = reinterpret_cast<void* const*>(&driverTable);
    for (int slot = 4; slot < 50; ++slot) {
        if (slot == 21 || (slot >= 29 && slot <= 32)) {
            continue;
        }
        EXPECT_NE(slots[slot], nullptr) << "slot " << slot;
    }
    // The fill overwrites the 12 x 18 cell set above with 8 wide by 12 high, the size of the
    // fontData8x12 glyphs that the text test reads.
    EXPECT_EQ(displayInfo->cellHeight, 12);
    EXPECT_EQ(displayInfo->cellWidth, 8);
    // The uniform palette, kept although the layer reads no palette back.
    EXPECT_EQ(0, std::memcmp(&currentPalette, builtInPalette(PaletteUniform), sizeof(Palette)));
    // In the uniform palette, index 0xE0 has full red. paletteRed holds the same value, so the
    // fill also updates the per-channel copies.
    EXPECT_EQ(paletteRed[0xE0], 255);
    // Even when asked for indexed palette use, this mode's bit depth selects the true-colour block
    // output.
    EXPECT_EQ(blockOutputFor(currentModeEntry->bitsPerPixel, PaletteUse::Indexed),
              blockOutputTrueColour);
    EXPECT_EQ(trueColourDisplay(), 1);
    EXPECT_EQ(driverTable.saveArea, genericSaveArea);

    // The EMS flag and installer must be set before the second fill, because the fill is what
    // chooses the save and restore slots.
    programSettings.useEms = 1;
    savedAreaInstaller = expandedMemoryAreas;
    fillGenericDriver();
    EXPECT_EQ(driverTable.saveArea, emsSaveAreaGeneric);
    EXPECT_EQ(driverTable.restoreArea, emsRestoreAreaGeneric);
}

// setColour resolves the palette index into a packed RGB value once. Each case then plots over the
// same old pixel: operation 0 stores the colour, 6 inverts the old pixel whatever the colour, 10
// exclusive-ors the two, and 9, 1 and 21 leave the pixel as it was.
TEST_F(GenericDrawingTest, PlotPixelStoresInvertsExclusiveOrsOrLeavesAlone) {
    // Uniform palette entry 0xE3: red 255, green 0, blue 255.
    graphicsDriver->setColour(0xE3);
    const uint32_t colour = rgb(255, 0, 255);
    EXPECT_EQ(genericState.colour, colour);
    const uint32_t old = rgb(1, 2, 3);
    struct Case {
        int16_t rasterOp;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, colour}, {6, ~old}, {10, old ^ colour}, {9, old}, {1, old}, {21, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rasterOp);
        // The pixel is reset before every case, so each operation starts from the same old value
        // rather than from the previous case's result.
        setPixel(40, 30, old);
        graphicsDriver->setRasterOp(c.rasterOp);
        graphicsDriver->plotPixel(40, 30);
        EXPECT_EQ(pixel(40, 30), c.expected);
    }
    // Bytes in memory: green, red, blue, 0.
    graphicsDriver->setRasterOp(0);
    graphicsDriver->plotPixel(2, 1);
    // Pixels take 4 bytes each. Pixel (2, 1) therefore starts one full line plus 2 x 4 = 8 bytes
    // into the buffer.
    const uint8_t* bytes = frameBuffer.bytes.data() + lineBytes + 8;
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 0);
}

// A viewport at (10, 20) of size 5 x 4 covers columns 10 to 14 and rows 20 to 23. Each point in
// outside lies one step past one of those edges.
TEST_F(GenericDrawingTest, PlotPixelIsClippedToTheViewportAndTheScreen) {
    setViewportArea(10, 20, 5, 4);
    const std::pair<int16_t, int16_t> outside[] = {{9, 20}, {15, 20}, {10, 19}, {10, 24}};
    for (auto [x, y] : outside) {
        graphicsDriver->plotPixel(x, y);
    }
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, 0), 0);
    graphicsDriver->plotPixel(14, 23);
    // No colour was set, so the ink is the fixture's default, palette entry 255.
    EXPECT_EQ(pixel(14, 23), paletteColour(255));
    // A viewport larger than the screen still ends at its edge.
    setViewportArea(0, 0, 1000, 1000);
    // The screen is 512 x 480. After these three plots, the only changed pixel is still (14, 23)
    // from before. The points one past each edge are dropped, and (512, 0) does not wrap onto (0,
    // 1).
    graphicsDriver->plotPixel(512, 0);
    graphicsDriver->plotPixel(-1, 5);
    graphicsDriver->plotPixel(0, 480);
    EXPECT_EQ(pixel(0, 1), 0u);
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, 0), 1);
}

// Every non-zero pixel counts as drawn, so callers must clear the screen to 0 first.
std::set<std::pair<int, int>> drawnPixels() {
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixel(x, y) != 0) {
                drawn.insert({x, y});
            }
        }
    }
    return drawn;
}

// Every ordered pair of ends is tested, including a point with itself, which must give exactly one
// pixel. The count max(dx, dy) + 1 means one pixel per step along the major axis, with no gaps and
// no doubled pixels. For example, (100, 100) to (107, 103) gives 8 pixels.
TEST_F(GenericDrawingTest, ALineFromAToBCoversThePixelsOfTheLineFromBToA) {
    const std::pair<int16_t, int16_t> ends[] = {{100, 100}, {107, 103}, {103, 107}, {93, 103},
                                                {97, 107},  {107, 97},  {100, 96},  {96, 100},
                                                {112, 106}, {100, 100}, {91, 109},  {110, 101}};
    for (auto a : ends) {
        for (auto b : ends) {
            SCOPED_TRACE(testing::Message()
                         << a.first << "," << a.second << " - " << b.first << "," << b.second);
            fillScreen(0);
            graphicsDriver->drawLine(a.first, a.second, b.first, b.second);
            const auto forward = drawnPixels();
            fillScreen(0);
            graphicsDriver->drawLine(b.first, b.second, a.first, a.second);
            EXPECT_EQ(drawnPixels(), forward);
            const int dx = std::abs(a.first - b.first), dy = std::abs(a.second - b.second);
            EXPECT_EQ(int(forward.size()), std::max(dx, dy) + 1);
            EXPECT_TRUE(forward.count({a.first, a.second}) && forward.count({b.first, b.second}));
        }
    }
}

// Width and height count pixels: columns 10 to 13 and rows 20 to 22. The middle row gets only its
// two end pixels.
TEST_F(GenericDrawingTest, FrameRectangleDrawsItsFourSides) {
    graphicsDriver->frameRect(10, 20, 4, 3);
    const std::set<std::pair<int, int>> expected = {{10, 20}, {11, 20}, {12, 20}, {13, 20},
                                                    {10, 21}, {13, 21}, {10, 22}, {11, 22},
                                                    {12, 22}, {13, 22}};
    EXPECT_EQ(drawnPixels(), expected);
}

// Unlike plotPixel, fillRect draws nothing at all for operation 10 or 9. Only 0 (store) and 6
// (invert) change pixels.
TEST_F(GenericDrawingTest, FillRectangleStoresOrInvertsAndDrawsNothingWithOtherOperations) {
    const uint32_t old = rgb(9, 8, 7);
    fillScreen(old);
    setViewportArea(100, 100, 10, 10); // the fill ignores the viewport
    graphicsDriver->setRasterOp(10);
    graphicsDriver->fillRect(-5, -5, 20, 20);
    graphicsDriver->setRasterOp(9);
    graphicsDriver->fillRect(0, 0, 20, 20);
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, old), 0);

    graphicsDriver->setRasterOp(0);
    graphicsDriver->fillRect(-5, -3, 8, 6); // cut to (0, 0)-(2, 2)
    EXPECT_EQ(differing(0, 0, 2, 2, paletteColour(255)), 0);
    EXPECT_EQ(differing(3, 0, 10, 10, old) + differing(0, 3, 2, 10, old), 0);

    graphicsDriver->setRasterOp(6);
    // A fill from 505 to 604 by 475 to 574 is cut to columns 505 to 511 and rows 475 to 479. Rows
    // 470 to 474 must keep the old colour.
    graphicsDriver->fillRect(505, 475, 100, 100); // cut at the screen's edges
    EXPECT_EQ(differing(505, 475, 511, 479, ~old), 0);
    EXPECT_EQ(differing(504, 470, 511, 474, old), 0);

    graphicsDriver->setRasterOp(0);
    graphicsDriver->setColour(0);
    graphicsDriver->clearScreen(255); // the current colour, not the argument
    EXPECT_EQ(differing(0, 0, width - 1, height - 1, paletteColour(0)), 0);
}

// Each source pixel encodes its own column + 1 and row + 1. A block cut at the viewport's left or
// top must therefore skip source columns and rows, not shift them. For example, screen pixel (10,
// 5) must hold column 3, row 1, which is rgb(4, 2, 0).
TEST_F(GenericDrawingTest, WriteBlockKeepsRowsAlignedWhenItStartsLeftOfAndAboveTheViewport) {
    setViewportArea(10, 5, 6, 3); // columns 10-15, rows 5-7
    std::vector<uint8_t> data(size_t(8) * 5 * 4);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 8; ++column) {
            storeGenericPixel(data.data() + (row * 8 + column) * 4,
                              rgb(uint8_t(column + 1), uint8_t(row + 1), 0));
        }
    }
    // Block columns 7 to 9 and row 4 fall left of and above the viewport. Row 8 falls below it,
    // and viewport column 15 lies past the block, so only columns 10 to 14 and rows 5 to 7 are
    // written.
    graphicsDriver->writeBlock(7, 4, 8, 5, data.data()); // columns 7-14, rows 4-8
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool written = x >= 10 && x <= 14 && y >= 5 && y <= 7;
            EXPECT_EQ(pixel(x, y), written ? rgb(uint8_t(x - 7 + 1), uint8_t(y - 4 + 1), 0) : 0u);
        }
    }
    // Right and bottom edges of the screen end the rows without wrapping.
    setViewportArea(0, 0, 0, 0);
    graphicsDriver->writeBlock(508, 478, 8, 5, data.data());
    // Pixel (511, 479) is block column 3, row 1, which is rgb(4, 2, 0). (0, 479) stays empty
    // because the block's cut-off columns 4 to 7 do not wrap onto the next line.
    EXPECT_EQ(pixel(511, 479), rgb(4, 2, 0));
    EXPECT_EQ(pixel(0, 479), 0u);
    std::vector<uint8_t> back(size_t(4) * 2 * 4);
    graphicsDriver->readBlock(508, 478, 4, 2, back.data());
    // Bytes 16 to 31 of back are the second row read. They must equal block row 1's first four
    // pixels, which start at 8 x 4 = 32 bytes into data.
    EXPECT_EQ(0, std::memcmp(back.data() + 16, data.data() + 32, 16));
}

// The sixth argument is the target's bottom row, so the expected top is targetBottom - height + 1.
// For example, 26 - 20 + 1 = 7. In the first case, 3 - 8 + 1 = -4, and the whole block lands from
// row 0 down instead.
TEST_F(GenericDrawingTest, CopyRectangleTakesTheBottomRowAndNeverSmearsAnOverlap) {
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            setPixel(x, y, rgb(uint8_t(x), uint8_t(y), 1));
        }
    }
    // The expected pixels come from this snapshot, not from the live buffer. An overlapping copy
    // that read pixels it had already written would therefore fail the comparison.
    const auto before = frameBuffer.bytes;
    auto source = [&](int x, int y) {
        return loadGenericPixel(before.data() + size_t(y) * lineBytes + size_t(x) * 4);
    };
    struct Case {
        int16_t sourceX, sourceY, width, height, targetX, targetBottom;
        int16_t expectedTop;
    };
    const Case cases[] = {
        {0, 10, 5, 8, 30, 3, 0},  // bottom row above h - 1: the top is raised to row 0
        {2, 2, 20, 20, 5, 26, 7}, // down and right over itself
        {5, 7, 20, 20, 2, 21, 2}, // up and left over itself
        {0, 0, 30, 1, 3, 0, 0},   // along its own row
        {4, 4, 10, 10, 4, 17, 8}, // straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceX << "," << c.sourceY << " to " << c.targetX
                                        << "," << c.targetBottom);
        frameBuffer.bytes = before;
        graphicsDriver->copyRect(c.sourceX, c.sourceY, c.width, c.height, c.targetX,
                                 c.targetBottom);
        for (int row = 0; row < c.height; ++row) {
            for (int column = 0; column < c.width; ++column) {
                ASSERT_EQ(pixel(c.targetX + column, c.expectedTop + row),
                          source(c.sourceX + column, c.sourceY + row))
                    << "row " << row << " column " << column;
            }
        }
    }
    // Parts off the screen are left out instead of wrapping onto other lines.
    frameBuffer.bytes = before;
    // The block would span columns 506 to 515 with its top at row 0. Only columns 506 to 511 land,
    // and the cut-off part must not appear at the start of row 1.
    graphicsDriver->copyRect(0, 0, 10, 10, 506, 9);
    EXPECT_EQ(pixel(511, 0), source(5, 0));
    EXPECT_EQ(pixel(0, 1), source(0, 1));
}

// Text ignores both the small viewport and operation 10. Set glyph bits become the ink, and clear
// bits keep the background. Each character is 8 pixels wide, so "Ab!" measures 24.
TEST_F(GenericDrawingTest, TextStoresTheGlyphBitsWhateverTheViewportAndOperation) {
    fillScreen(rgb(0, 0, 9));
    setViewportArea(200, 200, 10, 10);
    graphicsDriver->setRasterOp(10);
    EXPECT_EQ(graphicsDriver->textWidth("Ab!"), 24);
    graphicsDriver->drawText(16, 30, -1, "Ab!");
    // With 1 as the third argument, only the first character ('A') appears, at 40. Columns 48
    // onward stay background, as the check below confirms.
    graphicsDriver->drawText(40, 30, 1, "Ab!");
    const uint32_t ink = paletteColour(255);
    const char drawn[] = {'A', 'b', '!', 'A'};
    for (int character = 0; character < 4; ++character) {
        // The built-in 8 x 12 glyphs, leftmost pixel in the glyph byte's top bit.
        const uint8_t* glyph = fontData8x12 + 12 * uint8_t(drawn[character]);
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 8; ++column) {
                const bool set = glyph[row] & (0x80 >> column);
                ASSERT_EQ(pixel(16 + 8 * character + column, 30 + row), set ? ink : rgb(0, 0, 9))
                    << drawn[character] << " row " << row << " column " << column;
            }
        }
    }
    EXPECT_EQ(differing(48, 30, 60, 41, rgb(0, 0, 9)), 0);
    // A text running off the right edge stops there.
    graphicsDriver->drawText(506, 470, -1, "WWW");
    EXPECT_EQ(differing(0, 471, 20, 479, rgb(0, 0, 9)), 0);
    EXPECT_GT(differing(506, 470, 511, 479, rgb(0, 0, 9)), 0);
}

// The image origin (100, 50) is added to the block's position, so the block at (2, 3) lands at
// (102, 53). Each index is drawn as its palette colour. The origin is reset at the end so that the
// offset does not carry into later drawing.
TEST_F(GenericDrawingTest, IndexedRowsTakeTheirColoursFromThePaletteAtTheImageOrigin) {
    setImageOrigin(100, 50);
    const uint8_t indices[] = {0xE0, 0x1C, 0x03, 0xFF, 0x00, 0x92};
    blockOutputTrueColour(2, 3, 3, 2, indices);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pixel(102 + i % 3, 53 + i / 3), paletteColour(indices[i])) << i;
    }
    setImageOrigin(0, 0);
}

// Saved areas form a stack. The second save captures the rectangle that was just filled, so
// restoring it brings back the ink, not the original image. The partly off-screen first save then
// restores the original bytes exactly. A third restore, with the stack empty, changes nothing.
TEST_F(GenericDrawingTest, SavedAreasComeBackLastInFirstOut) {
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            setPixel(x, y, rgb(uint8_t(x), uint8_t(y), 7));
        }
    }
    const auto before = frameBuffer.bytes;
    graphicsDriver->saveArea(-5, -5, 30, 30); // partly off the screen
    graphicsDriver->fillRect(0, 0, 25, 25);
    graphicsDriver->saveArea(10, 10, 30, 30);
    graphicsDriver->setColour(0x1C);
    graphicsDriver->fillRect(10, 10, 30, 30);
    graphicsDriver->restoreArea(10, 10, 30, 30);
    EXPECT_EQ(differing(0, 0, 24, 24, paletteColour(255)), 0);
    graphicsDriver->restoreArea(-5, -5, 30, 30);
    EXPECT_EQ(frameBuffer.bytes, before);
    graphicsDriver->restoreArea(0, 0, 10, 10); // nothing left: nothing happens
    EXPECT_EQ(frameBuffer.bytes, before);
}

// Saving 280 x 150 pixels at 4 bytes each takes 168000 bytes, which spans several pages. Byte
// offset 40 in each row is column 10. EMS is released and the machine powered off so that later
// tests do not inherit them.
TEST_F(GenericDrawingTest, WithExpandedMemoryAreasAreSavedInItsPages) {
    machine::boot(machine::Config{});
    ASSERT_EQ(setUpEms(), 1);
    programSettings.useEms = 1;
    savedAreaInstaller = expandedMemoryAreas;
    fillGenericDriver();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            setPixel(x, y, rgb(uint8_t(x), uint8_t(y), uint8_t(x ^ y)));
        }
    }
    const auto before = frameBuffer.bytes;
    graphicsDriver->saveArea(10, 20, 280, 150); // more than one 16 KB page
    graphicsDriver->fillRect(0, 0, 300, 200);
    graphicsDriver->saveArea(50, 50, 20, 20);
    graphicsDriver->setColour(0x1C);
    graphicsDriver->fillRect(0, 0, 300, 200);
    graphicsDriver->restoreArea(50, 50, 20, 20);
    EXPECT_EQ(differing(50, 50, 69, 69, paletteColour(255)), 0);
    graphicsDriver->restoreArea(10, 20, 280, 150);
    for (int y = 20; y < 170; ++y) {
        ASSERT_EQ(0, std::memcmp(frameBuffer.bytes.data() + y * lineBytes + 40,
                                 before.data() + y * lineBytes + 40, 280 * 4))
            << "row " << y;
    }
    releaseEms();
    machine::powerOff();
}

} // namespace
