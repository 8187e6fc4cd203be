// Text of the VESA back-end: the glyphs of both built-in fonts where they belong,
// cut at the edges of the 1024 x 768 text area and of the screen, selection by
// number and by screen height.
#include <cstring>

#include "backends/vesa/bitmap_fonts.h"
#include "backends/vesa/vesa_screen.h"
#include "gfx/font_data.h"
#include "support/captured_stdout.h"

namespace vesatest {
namespace {

// Describes how a font's glyphs lie in its table: one glyph per character code, one after another,
// each made of `height` rows of `rowBytes` bytes.
struct Font {
    int width, height, rowBytes;
    const uint8_t* data;
};
const Font font8x12{8, 12, 1, fontData8x12};
// Twelve columns need two bytes per glyph row, so rowBytes is 2 here against 1 for the 8-wide
// font.
const Font font12x18{12, 18, 2, fontData12x18};

// Finds glyph row `row` of character `code` at byte offset (code * height + row) * rowBytes, then
// tests bit `column` counted from the top bit of that row's bytes; e.g. code 65, row 3, column 9
// of the 12 x 18 font reads offset (65 * 18 + 3) * 2 = 2346, byte 1 of the row, mask 0x80 >> 1 =
// 0x40.
bool glyphBit(const Font& font, int code, int column, int row) {
    const uint8_t* glyphRow = font.data + (code * font.height + row) * font.rowBytes;
    return (glyphRow[column / 8] & (0x80 >> (column % 8))) != 0;
}

// Every 1 bit that lands inside the text area and on the screen.
void modelText(Picture& picture, const Font& font, int x, int y, const char* text, int count,
               uint16_t colour) {
    // A count of zero or below means the whole string, as the cases with count 0 and -1 expect; a
    // positive count takes that many characters.
    const int length = count > 0 ? count : int(std::strlen(text));
    // Character i therefore starts at x + i * width; e.g. "ABCDE" at x -20 in the 8-wide font
    // starts its glyphs at -20, -12, -4, 4 and 12.
    for (int i = 0; i < length; ++i, x += font.width) {
        // Going through unsigned char keeps codes above 127, such as 0xC8, as glyph numbers 128 to
        // 255 rather than negative indices.
        const int code = static_cast<unsigned char>(text[i]);
        for (int row = 0; row < font.height; ++row) {
            for (int column = 0; column < font.width; ++column) {
                const int px = x + column, py = y + row;
                // The limits 0..1023 and 0..767 are the text area, the same in every mode; a pixel
                // is set only when the glyph bit is 1 and the pixel falls inside that area.
                if (glyphBit(font, code, column, row) && px >= 0 && px <= 1023 && py >= 0 &&
                    py <= 767)
                    picture.set(px, py, colour);
            }
        }
    }
}

// One parameter row: the mode to start, the font number given to selectFont, where to draw, the
// count passed to drawText and the string.
struct TextCase {
    const char* name;
    int16_t mode;
    int16_t fontId;
    int x, y, count;
    const char* text;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextTest : public VesaScreenTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, DrawsTheGlyphsThatFallInside) {
    const TextCase& c = GetParam();
    // Entry 0x3C is set before start so that colourValue gives the value the chosen depth should
    // draw, including in the sixteen-bit case.
    currentPalette.entries[0x3C] = {200, 100, 50};
    start(c.mode);
    graphicsDriver->selectFont(c.fontId);
    graphicsDriver->setColour(0x3C);
    const int16_t advance =
        graphicsDriver->drawText(int16_t(c.x), int16_t(c.y), int16_t(c.count), c.text);
    // Font number 0 is modelled as the 8 x 12 font; every other number used in the cases is
    // modelled as the 12 x 18 font.
    const Font& font = c.fontId == 0 ? font8x12 : font12x18;
    // drawText returns one cell width, not the width of the whole string: 8 for "Hello" in font 0,
    // not 40.
    EXPECT_EQ(advance, font.width);
    Picture expected = blankPicture();
    modelText(expected, font, c.x, c.y, c.text, c.count, colourValue(0x3C));
    EXPECT_EQ(differences(expected, screen()), "");
}

// The 12 x 18 case at (250, 95) covers rows 95 to 112 and columns 250 onward, so it straddles
// column 256 of row 102, where 640 * 102 + 256 = 65536 ends the first bank.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTest,
    ::testing::Values(TextCase{"WholeStringForCountZero", mode640x480, 0, 10, 10, 0, "Hello"},
                      TextCase{"WholeStringForCountMinusOne", mode640x480, 0, 10, 10, -1, "Hello"},
                      TextCase{"ThreeCharactersForCountThree", mode640x480, 0, 10, 10, 3, "Hello"},
                      TextCase{"BoxDrawingCode200", mode640x480, 0, 40, 40, 0, "\xC8\xCD\xBC"},
                      TextCase{"LargeFontAcrossSplitRow", mode640x480, 1, 250, 95, 0, "Wy\xC8"},
                      TextCase{"CutAtTheLeftEdge", mode1024x768, 0, -4, 20, 0, "MW"},
                      TextCase{"LargeFontCutAtTheLeftEdge", mode1024x768, 1, -4, 20, 0, "MW@"},
                      TextCase{"LeftOfTheAreaShowsFromTheFirstCharacterReachingIt", mode1024x768, 0,
                               -20, 20, 0, "ABCDE"},
                      TextCase{"CutAtTheRightEdge", mode1024x768, 0, 1020, 20, 0, "MW"},
                      TextCase{"LargeFontCutAtTheRightEdge", mode1024x768, 1, 1016, 20, 0, "MW"},
                      TextCase{"CutAtTheTop", mode1024x768, 0, 30, -5, 0, "gjM"},
                      TextCase{"CutAtTheBottom", mode1024x768, 1, 30, 760, 0, "gjM"},
                      TextCase{"EntirelyAboveTheArea", mode1024x768, 0, 30, -12, 0, "M"},
                      TextCase{"EntirelyBelowTheArea", mode1024x768, 0, 30, 768, 0, "M"},
                      TextCase{"SixteenBitMode", mode640x480x16, 0, 250, 45, 0, "ab"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The text area is 1024 x 768 whatever the mode; what the screen lacks is not drawn,
// and in particular does not wrap into the next row.
TEST_F(VesaScreenTest, TextIsCutToTheScreenOfASmallerMode) {
    start(mode640x480);
    graphicsDriver->setColour(5);
    // "MM" at x 636 spans columns 636 to 651, so only four columns of the first M fit on the
    // 640-wide screen; the second call spans rows 474 to 485, past the last row, 479.
    graphicsDriver->drawText(636, 100, 0, "MM");
    graphicsDriver->drawText(100, 474, 0, "MM");
    Picture expected = blankPicture();
    modelText(expected, font8x12, 636, 100, "MM", 0, 5);
    modelText(expected, font8x12, 100, 474, "MM", 0, 5);
    const Picture picture = screen();
    EXPECT_EQ(differences(expected, picture), "");
    // With a pitch of 640, a pixel drawn at (640, 100) would land at (0, 101), so the start of row
    // 101 must still be blank.
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(picture.at(x, 101), 0);
}

TEST_F(VesaScreenTest, CodesAboveHalfUseTheirOwnGlyphs) {
    start();
    // Box drawing, shading and accented letters differ from each other and from ASCII.
    const int codes[] = {200, 177, 130, 72};
    // Each 8 x 12 glyph takes 12 bytes, so every pair among the four codes is compared over their
    // whole glyphs.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(std::memcmp(fontData8x12 + codes[a] * 12, fontData8x12 + codes[b] * 12, 12),
                      0);
    // Double-line frames reach the edges of their cells so that they join.
    EXPECT_TRUE(glyphBit(font8x12, 0xCD, 0, 4) || glyphBit(font8x12, 0xCD, 0, 5));
    EXPECT_TRUE(glyphBit(font8x12, 0xCD, 7, 4) || glyphBit(font8x12, 0xCD, 7, 5));
}

TEST_F(VesaScreenTest, TextSizeFollowsTheScreenHeight) {
    struct Case {
        int16_t mode;
        int cellWidth, cellHeight;
    };
    start();
    // Heights 480 and 400 expect the 8 x 12 cell; heights 600 and 768 expect the 12 x 18 cell.
    for (const Case& c : {Case{mode640x480, 8, 12}, Case{mode800x600, 12, 18},
                          Case{mode640x400, 8, 12}, Case{mode1024x768, 12, 18}}) {
        SCOPED_TRACE(c.mode);
        graphicsDriver->setMode(c.mode);
        // Font number -1 chooses by the current mode, and the call returns 0 in each of these
        // modes.
        EXPECT_EQ(graphicsDriver->selectFont(-1), 0);
        EXPECT_EQ(displayInfo->cellWidth, c.cellWidth);
        EXPECT_EQ(displayInfo->cellHeight, c.cellHeight);
        EXPECT_EQ(graphicsDriver->getAuxAttribute(), c.cellWidth);
        EXPECT_EQ(graphicsDriver->textWidth("abc"), 3 * c.cellWidth);
        // Even for an empty string the returned advance is one cell width.
        EXPECT_EQ(graphicsDriver->drawText(0, 0, 0, ""), c.cellWidth);
    }
}

TEST_F(VesaScreenTest, UnknownFontNumberKeepsTheCurrentFont) {
    start();
    // Font 1 is made current first, so the later refusals must be seen to keep the 12 x 18 font.
    graphicsDriver->selectFont(1);
    CapturedStdout captured;
    EXPECT_EQ(vesa::selectFontByNumber(2), 1);
    EXPECT_EQ(graphicsDriver->selectFont(7), 0);
    EXPECT_EQ(captured.text(), "font 2 not found!\nfont 7 not found!\n");
    // A width of 12 and a cell height of 18 show that font 1 is still in use after both unknown
    // numbers.
    EXPECT_EQ(graphicsDriver->drawText(0, 0, 0, "x"), 12);
    EXPECT_EQ(displayInfo->cellHeight, 18);
}

} // namespace
} // namespace vesatest
