// The TGA reader on small files written here byte by byte: where rows land for each
// orientation and origin, colour maps, packets across rows, files that end early,
// the version 2 footer, the right-to-left refusal, the hooks and the header dump.
#include "imagefiles/targa_reader.h"

#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/reader_reference.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace readerreference;

// Grey levels whose RRRGGGBB byte the dither noise cannot change: red and green
// multiples of 32, blue of 64.
constexpr uint8_t grey64 = 64, grey128 = 128, grey192 = 192, grey255 = 255;
constexpr uint8_t shown64 = 0x49, shown128 = 0x92, shown192 = 0xDB, shown255 = 0xFF;

struct TargaSpec {
    uint8_t imageType = 3;
    uint16_t width = 1, height = 1;
    uint8_t depth = 8;
    uint8_t descriptor = 0;
    uint16_t xOrigin = 0, yOrigin = 0;
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint16_t firstEntry = 0, mapLength = 0;
    uint8_t mapEntrySize = 0;
};

std::vector<uint8_t> targaFile(const TargaSpec& spec, const std::vector<uint8_t>& body) {
    auto word = [](std::vector<uint8_t>& out, uint16_t value) {
        out.push_back(uint8_t(value));
        out.push_back(uint8_t(value >> 8));
    };
    std::vector<uint8_t> file = {spec.idLength, spec.colourMapType, spec.imageType};
    word(file, spec.firstEntry);
    word(file, spec.mapLength);
    file.push_back(spec.mapEntrySize);
    word(file, spec.xOrigin);
    word(file, spec.yOrigin);
    word(file, spec.width);
    word(file, spec.height);
    file.push_back(spec.depth);
    file.push_back(spec.descriptor);
    file.insert(file.end(), body.begin(), body.end());
    // Room after the pixels, so that the footer probe never reads them.
    if (file.size() < 18 + 26) {
        file.resize(18 + 26, 0);
    }
    return file;
}

class TargaLayoutTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
    }
    int16_t load(const std::vector<uint8_t>& bytes) {
        writeFile("IMAGE.TGA", bytes);
        CapturedStdout captured;
        const int16_t result =
            readOntoScreen(process_targa_file, onDriveD("IMAGE.TGA").c_str(), keepImageOrigin);
        printed = captured.text();
        return result;
    }
    // Screen bytes of a column of `count` pixels from (x, y) down.
    std::vector<uint8_t> column(int x, int y, int count) { return readIndices(x, y, 1, count); }
    std::string printed;
};

TEST_F(TargaLayoutTest, BottomUpRowsFillThePlacedAreaFromTheBottomWhateverTheYOrigin) {
    // Rows in the file: 64, 128, 192 (the first row is the bottom one).
    const TargaSpec spec{.width = 2, .height = 3, .xOrigin = 4, .yOrigin = 50};
    setImageOrigin(10, 20);
    EXPECT_EQ(load(targaFile(spec, {grey64, grey64, grey128, grey128, grey192, grey192})), 0);
    // The x origin shifts the image; the y origin is not used.
    EXPECT_EQ(column(14, 19, 5), (std::vector<uint8_t>{0, shown192, shown128, shown64, 0}));
    EXPECT_EQ(readPixel(15, 22), shown64);
    EXPECT_EQ(readPixel(13, 22), 0);
}

TEST_F(TargaLayoutTest, TopDownRowsStartAtTheYOrigin) {
    const TargaSpec spec{.width = 1, .height = 3, .descriptor = 0x20, .xOrigin = 1, .yOrigin = 5};
    setImageOrigin(10, 20);
    EXPECT_EQ(load(targaFile(spec, {grey64, grey128, grey192})), 0);
    EXPECT_EQ(column(11, 24, 5), (std::vector<uint8_t>{0, shown64, shown128, shown192, 0}));
}

TEST_F(TargaLayoutTest, RunLengthImagesIgnoreBothOrigins) {
    // A run of 3 and a literal packet of 3: bottom row first.
    const TargaSpec spec{.imageType = 11, .width = 3, .height = 2, .xOrigin = 100, .yOrigin = 100};
    setImageOrigin(10, 20);
    EXPECT_EQ(load(targaFile(spec, {0x82, grey64, 0x02, grey128, grey192, grey255})), 0);
    EXPECT_EQ(readIndices(10, 20, 3, 2),
              (std::vector<uint8_t>{shown128, shown192, shown255, shown64, shown64, shown64}));
}

TEST_F(TargaLayoutTest, PacketsRunOnAcrossRowEnds) {
    // A run of 5 fills row 0 and two pixels of row 1; a literal of 3 crosses into row 2.
    const TargaSpec spec{.imageType = 11, .width = 3, .height = 3, .descriptor = 0x20};
    setImageOrigin(0, 0);
    EXPECT_EQ(load(targaFile(spec, {0x84, grey64, 0x02, grey128, grey192, grey255, 0x00, grey128})),
              0);
    EXPECT_EQ(readIndices(0, 0, 3, 3),
              (std::vector<uint8_t>{shown64, shown64, shown64, shown64, shown64, shown128, shown192,
                                    shown255, shown128}));
}

TEST_F(TargaLayoutTest, RightToLeftIsRefusedUncompressedAndDrawnLeftToRightRunLength) {
    const TargaSpec raw{.imageType = 3, .width = 2, .height = 1, .descriptor = 0x10};
    EXPECT_NE(load(targaFile(raw, {grey64, grey128})), 0);
    EXPECT_EQ(printed, "Can't handle right-to-left image.\n");
    EXPECT_EQ(readPixel(0, 0), 0);

    const TargaSpec runLength{.imageType = 11, .width = 2, .height = 1, .descriptor = 0x10};
    EXPECT_EQ(load(targaFile(runLength, {0x01, grey64, grey128})), 0);
    EXPECT_EQ(readIndices(0, 0, 2, 1), (std::vector<uint8_t>{shown64, shown128}));
}

TEST_F(TargaLayoutTest, ColourMapsAreLoadedForMappedAndGreyImagesAndSkippedForTrueColour) {
    // Entries 254 and 255 land in the channel tables; the third entry would be 256.
    const std::vector<uint8_t> map = {192, 128, 64, 0, 64, 224, 9, 9, 9};
    struct Case {
        const char* what;
        uint8_t imageType;
        uint8_t depth;
        std::vector<uint8_t> pixels;
        uint8_t shown;
    };
    const Case cases[] = {
        // Blue 192, green 128, red 64.
        {"grey image uses the map", 3, 8, {254}, uint8_t((2 << 5) | (4 << 2) | 3)},
        {"mapped image uses the map", 1, 8, {255}, uint8_t((7 << 5) | (2 << 2) | 0)},
        // The 24-bit pixel after the skipped map: blue 64, green 128, red 192.
        {"true colour skips the map", 2, 24, {64, 128, 192}, uint8_t((6 << 5) | (4 << 2) | 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TargaSpec spec{.imageType = c.imageType,
                             .depth = c.depth,
                             .colourMapType = 1,
                             .firstEntry = 254,
                             .mapLength = 3,
                             .mapEntrySize = 24};
        std::vector<uint8_t> body = map;
        body.insert(body.end(), c.pixels.begin(), c.pixels.end());
        paletteRed[255] = 1;
        EXPECT_EQ(load(targaFile(spec, body)), 0);
        EXPECT_EQ(readPixel(0, 0), c.shown);
        EXPECT_EQ(paletteRed[255], c.imageType == 2 ? 1 : 224);
    }
}

TEST_F(TargaLayoutTest, ThirtyTwoBitMapEntriesAreFourBytes) {
    const TargaSpec spec{.imageType = 1, .colourMapType = 1, .mapLength = 2, .mapEntrySize = 32};
    EXPECT_EQ(load(targaFile(spec, {0, 0, 0, 0, 64, 128, 192, 255, 1})), 0);
    EXPECT_EQ(paletteBlue[1], 64);
    EXPECT_EQ(paletteGreen[1], 128);
    EXPECT_EQ(paletteRed[1], 192);
    EXPECT_EQ(readPixel(0, 0), (6 << 5) | (4 << 2) | 1);
}

TEST_F(TargaLayoutTest, AMappedImageWithoutMapShowsItsIndicesAsGrey) {
    const TargaSpec spec{.imageType = 1, .width = 2};
    EXPECT_EQ(load(targaFile(spec, {grey128, grey255})), 0);
    EXPECT_EQ(readIndices(0, 0, 2, 1), (std::vector<uint8_t>{shown128, shown255}));
}

namespace {
// A 32-bit screen's write block, kept: the true-colour rows routine hands it the
// pixels undithered.
std::vector<uint8_t> deepPixels;
void keepDeepPixels(int16_t, int16_t, int16_t width, int16_t height, const void* pixels) {
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    deepPixels.insert(deepPixels.end(), bytes, bytes + size_t(width) * height * 4);
}
} // namespace

TEST_F(TargaLayoutTest, SixteenBitPixelsStretchFiveBitsToEight) {
    // One row of the 32 levels in every channel, the attribute bit set on odd pixels.
    std::vector<uint8_t> body;
    for (int level = 0; level < 32; ++level) {
        const int word = (level & 1) << 15 | level << 10 | level << 5 | level;
        body.push_back(uint8_t(word));
        body.push_back(uint8_t(word >> 8));
    }
    currentModeEntry->bitsPerPixel = 32;
    driverTable.writeBlock = keepDeepPixels;
    deepPixels.clear();
    EXPECT_EQ(load(targaFile({.imageType = 2, .width = 32, .depth = 16}, body)), 0);
    currentModeEntry->bitsPerPixel = 8;
    ASSERT_EQ(deepPixels.size(), 32u * 4);
    for (int level = 0; level < 32; ++level) {
        const uint8_t stretched = uint8_t(255 * level / 31);
        // Green, red, blue, 0.
        EXPECT_EQ(std::vector<uint8_t>(deepPixels.begin() + 4 * level,
                                       deepPixels.begin() + 4 * level + 4),
                  (std::vector<uint8_t>{stretched, stretched, stretched, 0}))
            << level;
    }
}

TEST_F(TargaLayoutTest, WideTopDownTrueColourGoesInBlocksOfWholeRows) {
    // 600 pixels of 3 bytes: 32767 / 1800 = 18 rows a block, so 18, 18 and then 4.
    constexpr int width = 600, height = 40;
    std::mt19937 random(7);
    std::vector<uint8_t> triplets(size_t(width) * height * 3);
    for (uint8_t& byte : triplets) {
        byte = uint8_t(random());
    }
    std::vector<uint8_t> body = triplets;
    body.insert(body.end(), size_t(width) * 3 * 5, 0xFF); // bytes that are not image rows
    const TargaSpec spec{
        .imageType = 2, .width = width, .height = height, .depth = 24, .descriptor = 0x20};
    setImageOrigin(3, 1);
    const std::vector<uint8_t> expected =
        dithered332(triplets, width, height, 3, 1, RowOrder::TopDown, 18);
    resetDitherNoise();
    EXPECT_EQ(load(targaFile(spec, body)), 0);
    EXPECT_EQ(readIndices(3, 1, width, height), expected);
    EXPECT_EQ(readIndices(3, 1 + height, width, 1), std::vector<uint8_t>(width, 0));
}

TEST_F(TargaLayoutTest, FilesThatEndEarly) {
    // Uncompressed 8-bit and run-length data go on as if every missing byte were 255;
    // uncompressed 24-bit data stop after the last whole row.
    struct Case {
        const char* what;
        TargaSpec spec;
        std::vector<uint8_t> body;
        std::vector<uint8_t> shown; // 2 x 3, rows from the top
    };
    const Case cases[] = {
        {"8-bit raw",
         {.imageType = 3, .width = 2, .height = 3, .descriptor = 0x20},
         {grey64, grey64, grey128},
         {shown64, shown64, shown128, shown255, shown255, shown255}},
        {"run length inside a run",
         {.imageType = 11, .width = 2, .height = 3, .descriptor = 0x20},
         {0x82, grey64},
         {shown64, shown64, shown64, shown255, shown255, shown255}},
        {"24-bit raw",
         {.imageType = 2, .width = 2, .height = 3, .depth = 24, .descriptor = 0x20},
         {grey64, grey64, grey64, grey64, grey64, grey64, grey128, grey128, grey128},
         {shown64, shown64, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        std::vector<uint8_t> file = targaFile(c.spec, c.body);
        // Keep the file long enough for the footer check without adding pixel data.
        file.resize(18 + c.body.size());
        if (file.size() < 26) {
            // The footer check needs 26 bytes; an image ID takes up the difference.
            const size_t extra = 26 - file.size();
            file[0] = uint8_t(extra);
            file.insert(file.begin() + 18, extra, 0);
        }
        EXPECT_EQ(load(file), 0);
        EXPECT_EQ(readIndices(0, 0, 2, 3), c.shown);
    }
}

TEST_F(TargaLayoutTest, AHugeHeaderWithAFewBytesFillsOnlyTheScreen) {
    const TargaSpec spec{.imageType = 3, .width = 32767, .height = 32767};
    EXPECT_EQ(load(targaFile(spec, std::vector<uint8_t>(100, grey64))), 0);
    // The file's bytes belong to the bottom row, far below; the screen shows padding.
    EXPECT_EQ(readIndices(0, 0, 640, 1), std::vector<uint8_t>(640, shown255));
    EXPECT_EQ(readIndices(0, 479, 640, 1), std::vector<uint8_t>(640, shown255));
}

TEST_F(TargaLayoutTest, OnlyTheSignatureTwentySixBytesFromTheEndIsRefused) {
    const TargaSpec spec{.imageType = 3};
    const std::string signature = "TRUEVISION-XFILE";
    std::vector<uint8_t> refused = targaFile(spec, {grey128});
    refused.insert(refused.end(), signature.begin(), signature.end());
    refused.resize(refused.size() + 10, 0);
    EXPECT_EQ(load(refused), 0);
    EXPECT_EQ(readPixel(0, 0), 0);

    // The version 2 layout: extension and developer offsets, signature, ".", 0.
    std::vector<uint8_t> version2 = targaFile(spec, {grey128});
    version2.resize(version2.size() + 8, 0);
    version2.insert(version2.end(), signature.begin(), signature.end());
    version2.push_back('.');
    version2.push_back(0);
    EXPECT_EQ(load(version2), 0);
    EXPECT_EQ(readPixel(0, 0), shown128);
}

TEST_F(TargaLayoutTest, AMissingFileIsRefusedQuietly) {
    CapturedStdout captured;
    EXPECT_EQ(readOntoScreen(process_targa_file, onDriveD("NONE.TGA").c_str(), keepImageOrigin), 0);
    EXPECT_EQ(captured.text(), "");
}

TEST_F(TargaLayoutTest, AFileTooShortToHoldAFooterHasNoneAndLoads) {
    // Header and pixels only, as netpbm writes a 1 x 1 picture: fewer than 26 bytes.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        uint8_t shown;
    };
    const std::vector<uint8_t> header24 = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0};
    const std::vector<uint8_t> headerGrey = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0};
    std::vector<uint8_t> rle = headerGrey;
    rle[2] = 11;
    auto with = [](std::vector<uint8_t> bytes, std::vector<uint8_t> tail) {
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const Case cases[] = {
        {"24 bits, 21 bytes", with(header24, {grey192, grey192, grey192}), shown192},
        {"grey, 19 bytes", with(headerGrey, {grey128}), shown128},
        {"run-length grey, 20 bytes", with(rle, {0x80, grey64}), shown64},
        {"header only, 18 bytes: the missing pixel reads as 255", headerGrey, shown255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        ASSERT_LT(c.file.size(), 26u);
        EXPECT_EQ(load(c.file), 0);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(readPixel(0, 0), c.shown);
    }
}

// Each load has a loading state of its own: a file that ended early leaves nothing
// behind for the next, whichever loader reads it.
TEST_F(TargaLayoutTest, EachLoadStartsAfresh) {
    std::vector<uint8_t> ended = targaFile(TargaSpec{.imageType = 3}, {});
    ended.resize(18); // the header alone: the pixel reads as 255
    EXPECT_EQ(load(ended), 0);
    EXPECT_EQ(readPixel(0, 0), shown255);
    EXPECT_EQ(load(targaFile(TargaSpec{.imageType = 11}, {0, grey64})), 0);
    EXPECT_EQ(readPixel(0, 0), shown64);
    EXPECT_EQ(load(ended), 0);
    EXPECT_EQ(load(targaFile(TargaSpec{.imageType = 3}, {grey128})), 0);
    EXPECT_EQ(readPixel(0, 0), shown128);
}

TEST_F(TargaLayoutTest, VerboseModeDumpsTheHeaderAndWaitsForAKey) {
    struct Case {
        uint8_t descriptor;
        const char* arrangement;
    };
    const Case cases[] = {
        {0x00, "Bottom Left"}, {0x10, "Bottom Right"}, {0x20, "Top Left"}, {0x33, "Top Right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        programSettings.verbose = 1;
        // 640 pixels of 24 bits top to bottom: 17 rows a block.
        TargaSpec spec{.imageType = 2,
                       .width = 640,
                       .height = 2,
                       .depth = 24,
                       .descriptor = c.descriptor,
                       .idLength = 5};
        std::vector<uint8_t> body = {'a', '-', 'Z', '9', ' '};
        body.resize(body.size() + 640 * 2 * 3, 0);
        machine::keyPress('x');
        load(targaFile(spec, body));
        EXPECT_NE(printed.find("\nPixel Arrangement: " + std::string(c.arrangement)),
                  std::string::npos);
        EXPECT_NE(printed.find("\nImage Type: 2 (Uncompressed, True-Color Image)"),
                  std::string::npos);
        EXPECT_NE(printed.find("\n\tImage Width:         640"), std::string::npos);
        EXPECT_NE(printed.find("\nNo. of Overlay Bits: " + std::to_string(c.descriptor & 15)),
                  std::string::npos);
        EXPECT_NE(printed.find("\nImage ID\n\taZ9\nPress any key to continue..."),
                  std::string::npos);
        if (c.descriptor == 0x20) {
            EXPECT_NE(printed.find("y = 0, inc = 17, lines = 17\n"), std::string::npos);
            EXPECT_NE(printed.find("In _loadraw24(), about to read 3840 bytes\n"
                                   "...actually read 3840 bytes (2 lines)\n"
                                   "just read 2 image lines\n"
                                   "just BPSed a block, about to output\n"
                                   "just output block\n"),
                      std::string::npos);
        }
    }
}

} // namespace
