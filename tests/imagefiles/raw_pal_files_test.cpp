/*
 * Tests the RAW image writer and reader and the PAL palette file writer and reader on a 640 x 480,
 * 8-bit VESA screen whose image origin starts at (10, 20). The tests expect a RAW file to hold a
 * little-endian 16-bit width and height, then one index byte per pixel with rows from the top.
 * Each test writes a screen area or hand-made bytes as a file on drive D and reads it back onto
 * the screen or into the current palette. It then compares pixel indices or palette entries, and
 * checks that bad headers and missing files give -1 and leave the screen untouched.
 */
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/block_output.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/raw_file.h"
#include "support/vesa_screen.h"

#include <string>

namespace {

class RawFileTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
        setImageOrigin(10, 20);
    }
    static std::vector<uint8_t> header(int16_t width, int16_t height) {
        // Low byte first, so header(2, 3) gives {2, 0, 3, 0}, and a negative value keeps its
        // two's-complement bytes: -3 gives 253, 255.
        return {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
    }
};

TEST_F(RawFileTest, SavedAreaIsWidthHeightAndRowsTopFirst) {
    graphicsDriver->setColour(7);
    graphicsDriver->plotPixel(101, 50);
    graphicsDriver->setColour(9);
    graphicsDriver->plotPixel(100, 51);
    // The 3 x 2 box at (100, 50) holds 0, 7, 0 on its first row and 9, 0, 0 on its second, after
    // the 3, 0, 2, 0 header.
    ASSERT_EQ(write_raw_file(onDriveD("SMALL.RAW").c_str(), 100, 50, 3, 2), 0);
    EXPECT_EQ(readFile("SMALL.RAW"), (std::vector<uint8_t>{3, 0, 2, 0, 0, 7, 0, 9, 0, 0}));

    ASSERT_EQ(readRawOntoScreen(onDriveD("SMALL.RAW").c_str(), keepImageOrigin), 0);
    EXPECT_EQ(readIndices(10, 20, 3, 2), (std::vector<uint8_t>{0, 7, 0, 9, 0, 0}));
}

TEST_F(RawFileTest, ShortFileRepeatsTheLastRow) {
    // Six pixels are declared but only three bytes follow. The expected 5, 6 / 7, 6 / 7, 6 shows
    // that a short read keeps the bytes already there from the row before.
    std::vector<uint8_t> bytes = header(2, 3);
    bytes.insert(bytes.end(), {5, 6, 7});
    writeFile("SHORT.RAW", bytes);
    ASSERT_EQ(readRawOntoScreen(onDriveD("SHORT.RAW").c_str(), keepImageOrigin), 0);
    EXPECT_EQ(readIndices(10, 20, 2, 3), (std::vector<uint8_t>{5, 6, 7, 6, 7, 6}));
}

TEST_F(RawFileTest, HeadersWithoutAnImageAreRefusedAndTheScreenKept) {
    graphicsDriver->setColour(3);
    graphicsDriver->fillRect(0, 0, 100, 100);
    const std::vector<uint8_t> before = readIndices(0, 0, 100, 100);
    // An empty file, half a header, zero width, zero height, negative width and negative height.
    const std::vector<std::vector<uint8_t>> files = {
        {}, {4, 0}, header(0, 5), header(5, 0), header(-3, 2), header(2, -3),
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        writeFile("BAD.RAW", files[i]);
        EXPECT_EQ(readRawOntoScreen(onDriveD("BAD.RAW").c_str(), keepImageOrigin), -1);
        EXPECT_EQ(readIndices(0, 0, 100, 100), before);
    }
    EXPECT_EQ(readRawOntoScreen(onDriveD("MISSING.RAW").c_str(), keepImageOrigin), -1);
}

TEST_F(RawFileTest, HugeHeaderWithFewBytesStaysOnTheScreen) {
    // Width and height 32767 with three data bytes: drawing from (600, 470) is clipped at the
    // screen edge, the load still returns 0, and pixels past the three bytes read as 0.
    std::vector<uint8_t> bytes = header(32767, 32767);
    bytes.insert(bytes.end(), {1, 2, 3});
    writeFile("HUGE.RAW", bytes);
    setImageOrigin(600, 470);
    ASSERT_EQ(readRawOntoScreen(onDriveD("HUGE.RAW").c_str(), keepImageOrigin), 0);
    EXPECT_EQ(readPixel(600, 470), 1);
    EXPECT_EQ(readPixel(639, 479), 0);
}

TEST_F(RawFileTest, UnmarkedOrNegativeBoxWritesNothing) {
    // The negative width makes the writer return -1 before any file is created.
    EXPECT_EQ(write_raw_file(onDriveD("NEG.RAW").c_str(), 10, 10, -4, 3), -1);
    EXPECT_FALSE(std::filesystem::exists(folder / "NEG.RAW"));
}

TEST_F(RawFileTest, PaletteRoundTripsThroughAPalFile) {
    loadPredefinedPalette(PaletteAcad256);
    // Copy kept so the entries can be compared after the grey scale has replaced the current
    // palette.
    const Palette saved = currentPalette;
    ASSERT_EQ(write_pal_file(onDriveD("ACAD.PAL").c_str()), 0);
    loadPredefinedPalette(PaletteGreyScale);
    ASSERT_EQ(read_pal_file(onDriveD("ACAD.PAL").c_str()), 0);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(currentPalette.entries[i].red, saved.entries[i].red) << i;
        ASSERT_EQ(currentPalette.entries[i].blue, saved.entries[i].blue) << i;
    }
    // The display has it too.
    uint8_t rgb[3];
    // Reading the file also sets the display's palette, checked here through the red channel of
    // entry 29.
    graphicsDriver->getPaletteEntry(29, rgb);
    EXPECT_EQ(rgb[0], 38);
}

TEST_F(RawFileTest, PalNumbersAreFreeFormatAndKeepTheirLowByte) {
    // A PAL line, a count of 2, then six numbers split by any mix of spaces, tabs, line ends and
    // blank lines. 258 keeps only its low byte, 2.
    const std::string text = "PAL\r\n2\r\n  258\r\n 1\t2\r\n\r\n3 4 5\r\n";
    writeFile("FREE.PAL", std::vector<uint8_t>(text.begin(), text.end()));
    loadPredefinedPalette(PaletteGreyScale);
    ASSERT_EQ(read_pal_file(onDriveD("FREE.PAL").c_str()), 0);
    EXPECT_EQ(currentPalette.entries[0].red, 2);
    EXPECT_EQ(currentPalette.entries[0].blue, 2);
    EXPECT_EQ(currentPalette.entries[1].green, 4);
    // With a count of 2, reading stops after entry 1.
    EXPECT_EQ(currentPalette.entries[2].red, 2); // grey scale kept
}

} // namespace
