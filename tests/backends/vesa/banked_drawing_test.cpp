// Drawing across bank boundaries: every operation is drawn around rows that a
// bank boundary cuts, on several window layouts and depths, and the whole of video
// memory is compared with the same drawing done on a flat picture.
#include <functional>

#include "backends/vesa/vesa_screen.h"
#include "backends/vesa/vesa_state.h"
#include "gfx/font_data.h"
#include "gfx/palette.h"

namespace vesatest {
namespace {

// A row that a bank boundary cuts, and the number of its pixels that lie in the earlier bank.
struct SplitPoint {
    int row;
    int count; // pixels of the row before the bank boundary
};

// Walks every row of the current mode and keeps those the scan-line table marks as split.
std::vector<SplitPoint> splitPoints() {
    std::vector<SplitPoint> points;
    for (int row = 0; row < currentModeEntry->height; ++row) {
        // The packed fields describe the byte-per-pixel layout. Planar fields are kept separately.
        const vesa::ScanLineEntry& line = vesa::vesaState.scanLines[row];
        if (line.packedSplit)
            points.push_back({row, line.packedCount});
    }
    return points;
}

// Where a mode's rows fit the window exactly, the first rows of new banks instead.
std::vector<SplitPoint> bankBoundaries() {
    // Split rows are preferred, because they cut drawing in the middle of a row.
    std::vector<SplitPoint> points = splitPoints();
    if (!points.empty())
        return points;
    // When no row is split, the first row of each new bank is used instead. Its count is half the
    // width, which centres each drawing on that row. For example, 1024-byte rows in a 64 KB window
    // start a new bank every 64 rows.
    for (int row = 1; row < currentModeEntry->height; ++row)
        if (vesa::vesaState.scanLines[row].packedBank !=
            vesa::vesaState.scanLines[row - 1].packedBank)
            points.push_back({row, currentModeEntry->width / 2});
    return points;
}

// Models text the way drawText is expected to draw it. Each glyph is 12 bytes of 8 columns with
// the top bit on the left. The x position advances 8 pixels per character. Clear bits leave the
// picture untouched.
void modelGlyphs(Picture& picture, int x, int y, const char* text, uint16_t colour) {
    for (; *text != '\0'; ++text, x += 8) {
        // The char is cast through uint8_t, so characters above 127 index upward rather than with
        // a negative offset.
        const uint8_t* glyph = fontData8x12 + uint8_t(*text) * font8x12GlyphBytes;
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column))
                    picture.set(x + column, y + row, colour);
    }
}

// Byte i is (i x 5 + 3) mod 256: 3, 8, 13 and so on. Because 5 is odd, 256 consecutive bytes are
// all different, so a misplaced byte shows in the comparison.
std::vector<uint8_t> patternBlock(int width, int height, int bytesPerPixel) {
    std::vector<uint8_t> block(size_t(width) * height * bytesPerPixel);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 5 + 3);
    return block;
}

void modelBlock(Picture& picture, int x, int y, int width, int height,
                const std::vector<uint8_t>& block) {
    const int bytesPerPixel = picture.bytesPerPixel;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The block is row-major with no padding.
            const size_t i = (size_t(row) * width + column) * bytesPerPixel;
            // Two-byte pixels are read little-endian, low byte first.
            const uint16_t value =
                bytesPerPixel == 2 ? uint16_t(block[i] | block[i + 1] << 8) : block[i];
            picture.set(x + column, y + row, value);
        }
    }
}

// Pairs an operation drawn at a split point with the same result painted on the flat model.
struct DrawingCase {
    const char* name;
    std::function<void(const SplitPoint&)> draw;
    std::function<void(Picture&, const SplitPoint&)> expect;
};

const std::vector<DrawingCase>& drawingCases() {
    // Built once on first use, then shared by every layout.
    static const std::vector<DrawingCase> cases = {
        {"pixels either side of the boundary",
         [](const SplitPoint& p) {
             // Three pixels, at count - 1, count and count + 1, so the last pixel of the earlier
             // bank and the first of the next are both drawn.
             graphicsDriver->setColour(0x21);
             for (int x = p.count - 1; x <= p.count + 1; ++x)
                 graphicsDriver->plotPixel(int16_t(x), int16_t(p.row));
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 1, p.row, 3, 1, colourValue(0x21));
         }},
        {"horizontal line across the boundary",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x22);
             // Drawn right to left. The model covers count - 15 to count + 15, which is 31 pixels.
             graphicsDriver->drawLine(int16_t(p.count + 15), int16_t(p.row), int16_t(p.count - 15),
                                      int16_t(p.row));
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 15, p.row, 31, 1, colourValue(0x22));
         }},
        {"vertical lines through the split row",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x23);
             // The two lines run in opposite directions, one down and one up, through the columns
             // on either side of the boundary. Each covers 9 rows.
             graphicsDriver->drawLine(int16_t(p.count - 1), int16_t(p.row - 4),
                                      int16_t(p.count - 1), int16_t(p.row + 4));
             graphicsDriver->drawLine(int16_t(p.count), int16_t(p.row + 4), int16_t(p.count),
                                      int16_t(p.row - 4));
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 1, p.row - 4, 2, 9, colourValue(0x23));
         }},
        {"diagonals crossing at the boundary",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x24);
             // Both diagonals pass through (count, row), which the model sets only once per step.
             graphicsDriver->drawLine(int16_t(p.count - 6), int16_t(p.row - 6),
                                      int16_t(p.count + 6), int16_t(p.row + 6));
             graphicsDriver->drawLine(int16_t(p.count - 6), int16_t(p.row + 6),
                                      int16_t(p.count + 6), int16_t(p.row - 6));
         },
         [](Picture& picture, const SplitPoint& p) {
             for (int i = -6; i <= 6; ++i) {
                 picture.set(p.count + i, p.row + i, colourValue(0x24));
                 picture.set(p.count + i, p.row - i, colourValue(0x24));
             }
         }},
        {"narrow fill across the boundary",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x25);
             graphicsDriver->fillRect(int16_t(p.count - 4), int16_t(p.row - 1), 8, 3);
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 4, p.row - 1, 8, 3, colourValue(0x25));
         }},
        // Planar on Tseng boards; the left edge moves through all four planes.
        {"wide fill across the boundary",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x26);
             // Shifting the left edge by row % 4 starts it at a different column offset for
             // different split rows.
             graphicsDriver->fillRect(int16_t(p.count - 37 - p.row % 4), int16_t(p.row - 2), 75, 5);
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 37 - p.row % 4, p.row - 2, 75, 5, colourValue(0x26));
         }},
        {"overlapping exclusive-or fills",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x0F);
             // With raster op 10, the inner rectangle is drawn twice in the same colour and ends
             // up 0, as the model shows.
             graphicsDriver->setRasterOp(10);
             graphicsDriver->fillRect(int16_t(p.count - 30), int16_t(p.row - 2), 60, 5);
             graphicsDriver->fillRect(int16_t(p.count - 10), int16_t(p.row - 1), 20, 3);
             graphicsDriver->setRasterOp(0);
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 30, p.row - 2, 60, 5, colourValue(0x0F));
             picture.fill(p.count - 10, p.row - 1, 20, 3, 0);
         }},
        {"inverting fill",
         [](const SplitPoint& p) {
             graphicsDriver->setRasterOp(6);
             graphicsDriver->fillRect(int16_t(p.count - 9), int16_t(p.row), 18, 1);
             graphicsDriver->setRasterOp(0);
         },
         [](Picture& picture, const SplitPoint& p) {
             // Raster op 6 over the blank picture leaves every bit set: FFh for one byte, FFFFh
             // for two.
             picture.fill(p.count - 9, p.row, 18, 1, picture.bytesPerPixel == 2 ? 0xFFFF : 0xFF);
         }},
        // Whole rows, which continue one another in video memory up to the boundary.
        {"whole rows filled and combined over the boundary",
         [](const SplitPoint& p) {
             const auto width = int16_t(currentModeEntry->width);
             graphicsDriver->setColour(0x5A);
             // Traced: the fill covers rows row - 5 to row - 3. The second pass covers row - 3 to
             // row + 3, clearing row - 3 and colouring the rest. The third pass inverts row - 1
             // and row. The model paints exactly that result.
             graphicsDriver->fillRect(0, int16_t(p.row - 5), width, 3);
             graphicsDriver->setRasterOp(10);
             graphicsDriver->fillRect(0, int16_t(p.row - 3), width, 7);
             graphicsDriver->setRasterOp(6);
             graphicsDriver->fillRect(0, int16_t(p.row - 1), width, 2);
             graphicsDriver->setRasterOp(0);
         },
         [](Picture& picture, const SplitPoint& p) {
             const uint16_t colour = colourValue(0x5A);
             const uint16_t inverted =
                 uint16_t(~colour & (picture.bytesPerPixel == 2 ? 0xFFFF : 0xFF));
             picture.fill(0, p.row - 5, picture.width, 2, colour);
             picture.fill(0, p.row - 3, picture.width, 7, colour);
             picture.fill(0, p.row - 3, picture.width, 1, 0);
             picture.fill(0, p.row - 1, picture.width, 2, inverted);
         }},
        {"long exclusive-or fill from an odd column",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x33);
             graphicsDriver->setRasterOp(10);
             // The split counts in the listed layouts are even, so count - 77 starts on an odd
             // column. The width of 155 is odd as well.
             graphicsDriver->fillRect(int16_t(p.count - 77), int16_t(p.row - 1), 155, 3);
             graphicsDriver->setRasterOp(0);
         },
         [](Picture& picture, const SplitPoint& p) {
             picture.fill(p.count - 77, p.row - 1, 155, 3, colourValue(0x33));
         }},
        {"put block across the boundary",
         [](const SplitPoint& p) {
             // The block holds bitsPerPixel / 8 bytes a pixel, matching the picture's
             // bytesPerPixel in the model.
             const auto block = patternBlock(24, 5, currentModeEntry->bitsPerPixel / 8);
             graphicsDriver->writeBlock(int16_t(p.count - 12), int16_t(p.row - 2), 24, 5,
                                        block.data());
         },
         [](Picture& picture, const SplitPoint& p) {
             modelBlock(picture, p.count - 12, p.row - 2, 24, 5,
                        patternBlock(24, 5, picture.bytesPerPixel));
         }},
        // The source lies in the other half of the screen, so the two never overlap.
        {"copy block onto the boundary",
         [](const SplitPoint& p) {
             // If the boundary lies in the left half, the source sits 30 columns from the right
             // edge; otherwise it starts at column 10.
             const int sourceX =
                 p.count < currentModeEntry->width / 2 ? currentModeEntry->width - 30 : 10;
             const auto block = patternBlock(20, 4, currentModeEntry->bitsPerPixel / 8);
             graphicsDriver->writeBlock(int16_t(sourceX), 20, 20, 4, block.data());
             graphicsDriver->copyRect(int16_t(sourceX), 20, 20, 4, int16_t(p.count - 10),
                                      int16_t(p.row + 1));
         },
         [](Picture& picture, const SplitPoint& p) {
             const int sourceX = p.count < picture.width / 2 ? picture.width - 30 : 10;
             const auto block = patternBlock(20, 4, picture.bytesPerPixel);
             modelBlock(picture, sourceX, 20, 20, 4, block);
             modelBlock(picture, p.count - 10, p.row - 2, 20, 4, block);
         }},
        {"glyphs across the boundary",
         [](const SplitPoint& p) {
             graphicsDriver->setColour(0x27);
             // "AB" starts at count - 8, so A ends just before the boundary and B starts at it.
             // The 12 glyph rows cover row - 5 to row + 6.
             graphicsDriver->drawText(int16_t(p.count - 8), int16_t(p.row - 5), 0, "AB");
         },
         [](Picture& picture, const SplitPoint& p) {
             modelGlyphs(picture, p.count - 8, p.row - 5, "AB", colourValue(0x27));
         }},
    };
    return cases;
}

// One bank configuration: window and granularity sizes in KB, the hi-colour flag passed to the
// configuration, and the mode to start.
struct WindowLayout {
    const char* name;
    int windowKb, granularityKb;
    bool hiColor;
    int16_t mode;
};

// Lets the test output name a layout by its name rather than its bytes.
void PrintTo(const WindowLayout& layout, std::ostream* out) {
    *out << layout.name;
}

class BankedDrawingTest : public VesaScreenTest,
                          public ::testing::WithParamInterface<WindowLayout> {};

TEST_P(BankedDrawingTest, MatchesAFlatPicture) {
    const WindowLayout& layout = GetParam();
    // The configuration must be set before start(), which builds the scan-line table from it.
    config.windowKb = layout.windowKb;
    config.granularityKb = layout.granularityKb;
    config.hiColor = layout.hiColor;
    // Each palette entry differs in at least its first component, so distinct colour indexes are
    // not mapped to the same entry.
    for (int i = 0; i < 256; ++i)
        currentPalette.entries[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
    start(layout.mode);
    graphicsDriver->selectFont(0);

    std::vector<SplitPoint> points = bankBoundaries();
    ASSERT_FALSE(points.empty());
    // A few boundaries spread over the screen are enough.
    std::vector<SplitPoint> chosen;
    // The step is size / 4 rounded up, which picks at most four points. For 4 points the step is
    // 1, so all four are taken. The last point is added again below, so the final boundary is
    // always covered.
    for (size_t i = 0; i < points.size(); i += (points.size() + 3) / 4)
        chosen.push_back(points[i]);
    chosen.push_back(points.back());

    for (const DrawingCase& drawing : drawingCases()) {
        for (const SplitPoint& point : chosen) {
            SCOPED_TRACE(std::string(drawing.name) + " at row " + std::to_string(point.row) +
                         " split after " + std::to_string(point.count));
            // Each drawing starts from a freshly shown blank picture, so no case sees another
            // case's pixels.
            Picture expected = blankPicture();
            showPicture(expected);
            drawing.draw(point);
            drawing.expect(expected, point);
            // The whole of video memory is compared with the model. An empty string means no pixel
            // differs.
            EXPECT_EQ(differences(expected, screen()), "");
        }
    }
}

// The eight layouts cover 64, 32 and 4 KB windows, 16 and 8 KB granularity, modes whose rows fit
// the window exactly, and two-byte pixels.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BankedDrawingTest,
    ::testing::Values(WindowLayout{"Tseng64K", 64, 64, true, mode640x480},
                      WindowLayout{"PlainVga64K", 64, 64, false, mode640x480},
                      WindowLayout{"RowsFitTheWindow", 64, 64, true, mode1024x768},
                      WindowLayout{"Window32K", 32, 32, true, mode640x400},
                      WindowLayout{"Granularity16K", 64, 16, true, mode800x600},
                      WindowLayout{"Window4K", 4, 4, true, mode800x600},
                      WindowLayout{"HiColor640", 64, 64, true, mode640x480x16},
                      WindowLayout{"HiColor800Window32K", 32, 8, true, mode800x600x16}),
    [](const ::testing::TestParamInfo<WindowLayout>& info) { return info.param.name; });

TEST_F(VesaScreenTest, RowsOf640x480SplitWhereA64KbWindowEnds) {
    start();
    // With 640-byte rows: row 102 starts at 65280, leaving 256 pixels before 65536. Row 204 starts
    // at 130560, leaving 512 pixels before 131072. Row 307 leaves 128 and row 409 leaves 384.
    const std::vector<SplitPoint> expected = {{102, 256}, {204, 512}, {307, 128}, {409, 384}};
    const std::vector<SplitPoint> points = splitPoints();
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(points[i].row, expected[i].row);
        EXPECT_EQ(points[i].count, expected[i].count);
    }
    const vesa::ScanLineEntry& after = vesa::vesaState.scanLines[103];
    EXPECT_EQ(after.packedBank, 1);
    // Row 103 starts at 65920, which is 384 bytes into bank 1.
    EXPECT_EQ(after.packedOffset, 103 * 640 - 65536);
    // Planar addresses cover four pixels each: only row 409 crosses 256 KB.
    for (int row = 0; row < 480; ++row)
        EXPECT_EQ(vesa::vesaState.scanLines[row].planarSplit != 0, row == 409) << row;
    // Row 409 starts at pixel 261760, 384 pixels before 262144.
    EXPECT_EQ(vesa::vesaState.scanLines[409].planarCount, 384);
}

// Every pixel gets patternByte(x, y), so the byte read back at each position can be checked
// individually.
TEST_F(VesaScreenTest, GetBlockReadsAcrossSplitRows) {
    start();
    Picture picture = blankPicture();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, patternByte(x, y));
    showPicture(picture);
    for (const SplitPoint& point : splitPoints()) {
        SCOPED_TRACE(point.row);
        std::vector<uint8_t> block(30 * 3);
        // A 30 x 3 block is read, centred on the split, from the row above through the row below,
        // one byte a pixel, row-major.
        graphicsDriver->readBlock(int16_t(point.count - 15), int16_t(point.row - 1), 30, 3,
                                  block.data());
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 30; ++column)
                EXPECT_EQ(block[size_t(row) * 30 + column],
                          patternByte(point.count - 15 + column, point.row - 1 + row));
    }
}

} // namespace
} // namespace vesatest
