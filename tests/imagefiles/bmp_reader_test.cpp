// The BMP reader against files written by Pillow, netpbm and ImageMagick (with the
// 40-, 108- and 124-byte headers), checked against Pillow's decode of them; row
// order, scan-line padding, colour tables, where the rows start, bit fields,
// refusals and files that once broke it.
#include "imagefiles/bmp_reader.h"

#include "gfx/dither.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/reader_reference.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace readerreference;

// Describes a made-up file for bmpFile. The defaults give a 1 x 1 picture of 8 bits under a
// 40-byte info header, uncompressed, where coloursUsed 0 means a full table of 2^bits entries.
struct BmpSpec {
    int32_t width = 1, height = 1;
    uint16_t planes = 1;
    uint16_t bits = 8;
    uint32_t coloursUsed = 0;
    uint32_t infoSize = 40;
    uint32_t compression = 0;
    // Where the pixel data start; by default right after the colour table.
    uint32_t bitsOffset = 0;
    // Red, green, blue (and alpha) bit fields at offset 54: inside a header longer
    // than 40 bytes, right after a 40-byte one.
    std::vector<uint32_t> masks = {};
};

// The colour table size the header implies, at 4 bytes an entry, which bmpFile uses for the
// default pixel data offset. 8 bits with coloursUsed 0 gives 4 * 256 = 1024, coloursUsed 2 gives
// 8, and 24 or more bits gives 0 whatever coloursUsed says.
uint32_t tableBytes(const BmpSpec& spec) {
    if (spec.bits >= 24) {
        return 0;
    }
    return 4 * (spec.coloursUsed != 0 ? spec.coloursUsed : uint32_t(1) << spec.bits);
}

// The file header and the whole info header, with the bit fields that follow a
// 40-byte one.
size_t headersBytes(const BmpSpec& spec) {
    // A header declared shorter than 40 bytes still gets 40 here, so every field bmpFile writes
    // has room. An infoSize of 124 ends at 138, and a 40-byte header with three masks ends at 54 +
    // 12 = 66.
    const size_t infoEnd = 14 + std::max<size_t>(spec.infoSize, 40);
    return infoEnd + (spec.infoSize <= 40 ? 4 * spec.masks.size() : 0);
}

// Writes the 14-byte file header and the info header from spec, leaving every other byte zero,
// then appends rest. rest holds any colour table and the pixel rows exactly as the caller gives
// them.
std::vector<uint8_t> bmpFile(const BmpSpec& spec, const std::vector<uint8_t>& rest) {
    std::vector<uint8_t> file(headersBytes(spec), 0);
    auto put = [&file](int offset, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file[offset + i] = uint8_t(value >> (8 * i));
        }
    };
    put(0, 0x4D42, 2);
    put(2, uint32_t(file.size() + rest.size()), 4);
    // The default offset counts the table that tableBytes implies, not the bytes in rest. A 24-bit
    // spec with coloursUsed 1 therefore gets offset 54, which points at its own table bytes.
    put(10, spec.bitsOffset != 0 ? spec.bitsOffset : uint32_t(file.size()) + tableBytes(spec), 4);
    put(14, spec.infoSize, 4);
    put(18, uint32_t(spec.width), 4);
    put(22, uint32_t(spec.height), 4);
    put(26, spec.planes, 2);
    put(28, spec.bits, 2);
    put(30, spec.compression, 4);
    // Only the fields these tests vary are written; the rest of the info header stays zero.
    put(46, spec.coloursUsed, 4);
    for (size_t i = 0; i < spec.masks.size(); ++i) {
        // The masks start at 54, either inside a longer header or in the room headersBytes added
        // after a 40-byte one.
        put(54 + 4 * int(i), spec.masks[i], 4);
    }
    file.insert(file.end(), rest.begin(), rest.end());
    return file;
}

// Every test starts on a 640 x 480 screen of 8 bits. Tests that load several files restart the
// screen for each one.
class BmpReaderTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
    }
    // Writes the bytes to drive D, reads them onto the screen at the current image origin and
    // keeps what the reader printed. In the cases below the result is 1 for files refused outright
    // and 0 for files that were drawn, even in part.
    int16_t load(const std::vector<uint8_t>& bytes) {
        writeFile("IMAGE.BMP", bytes);
        CapturedStdout captured;
        const int16_t result =
            readOntoScreen(read_bmp_file, onDriveD("IMAGE.BMP").c_str(), keepImageOrigin);
        printed = captured.text();
        return result;
    }
    std::string printed;
};

// A fixture of another encoder and the info header size it was written with.
struct EncodedFile {
    const char* name;
    uint32_t infoSize;
};

// Reads the info header size from bytes 14 to 17, little-endian, or 0 for a file under 18 bytes. A
// fixture with the wrong header then fails the test rather than passing for the wrong reason.
std::vector<uint8_t> encodedFileBytes(const EncodedFile& file) {
    std::vector<uint8_t> bytes = fileBytes(dataFolder() / "bmp" / file.name);
    const uint32_t infoSize = bytes.size() < 18
                                  ? 0
                                  : uint32_t(bytes[14]) | uint32_t(bytes[15]) << 8 |
                                        uint32_t(bytes[16]) << 16 | uint32_t(bytes[17]) << 24;
    EXPECT_EQ(infoSize, file.infoSize) << "the fixture's header is not the one it stands for";
    return bytes;
}

// Pillow and netpbm, then ImageMagick as BMP3, without and with a rendering intent.
const EncodedFile indexedFiles[] = {
    {"mono1.bmp", 40},
    {"indexed4.bmp", 40},
    {"indexed8.bmp", 40},
    {"magick40_mono1.bmp", 40},
    {"magick40_indexed4.bmp", 40},
    {"magick40_indexed8.bmp", 40},
    {"magick108_mono1.bmp", 108},
    {"magick108_indexed4.bmp", 108},
    {"magick108_indexed8.bmp", 108},
    {"magick124_mono1.bmp", 124},
    {"magick124_indexed4.bmp", 124},
    {"magick124_indexed8.bmp", 124},
};

const EncodedFile trueColourFiles[] = {
    {"rgb24.bmp", 40},
    {"magick40_rgb24.bmp", 40},
    {"magick108_rgb24.bmp", 108},
    {"magick124_rgb24.bmp", 124},
};

TEST_F(BmpReaderTest, IndexedFilesOfOtherEncodersShowTheirIndicesAndPalette) {
    for (const EncodedFile& file : indexedFiles) {
        const char* name = file.name;
        SCOPED_TRACE(name);
        startScreen(VesaMode640x480x8);
        const Decoded decoded = reference("bmp", name);
        setImageOrigin(3, 4);
        EXPECT_EQ(load(encodedFileBytes(file)), 0);
        EXPECT_EQ(readIndices(3, 4, decoded.width, decoded.height), decoded.samples);
        // The row just below the image must stay index 0, so no extra row is drawn.
        EXPECT_EQ(readIndices(3, 4 + decoded.height, decoded.width, 1),
                  std::vector<uint8_t>(decoded.width, 0));
        // Entries the file's table defines match; the decode pads the rest with zeros.
        int used = 0;
        // Only indices that occur are compared: used is the highest one plus 1, because entries
        // past the file's table hold the decode's zero padding.
        for (uint8_t index : decoded.samples) {
            used = std::max(used, index + 1);
        }
        for (int i = 0; i < used; ++i) {
            EXPECT_EQ(currentPalette.entries[i].red, decoded.palette[3 * i]) << i;
            EXPECT_EQ(currentPalette.entries[i].green, decoded.palette[3 * i + 1]) << i;
            EXPECT_EQ(currentPalette.entries[i].blue, decoded.palette[3 * i + 2]) << i;
            // Each entry's green is also kept in paletteGreen, which must match as well.
            EXPECT_EQ(paletteGreen[i], decoded.palette[3 * i + 1]) << i;
        }
        // Powering off here, with startScreen at the top of the loop, gives each file a fresh
        // machine and palette.
        machine::powerOff();
    }
}

TEST_F(BmpReaderTest, TrueColourFilesShowAsTheDitherDefinesAndWithinOneLevelOn15Bits) {
    for (const EncodedFile& encoded : trueColourFiles) {
        SCOPED_TRACE(encoded.name);
        startScreen(VesaMode640x480x8);
        const Decoded decoded = reference("bmp", encoded.name);
        const std::vector<uint8_t> colours = triplets(decoded);
        const std::vector<uint8_t> file = encodedFileBytes(encoded);

        setImageOrigin(5, 7);
        // On the 8-bit screen true colour goes through the 3-3-2 dither, computed here with the
        // same origin and bottom-up row order. The memcmp below shows the palette is left as it
        // was.
        const std::vector<uint8_t> expected =
            dithered332(colours, decoded.width, decoded.height, 5, 7, RowOrder::BottomUp);
        const Palette before = currentPalette;
        EXPECT_EQ(load(file), 0);
        EXPECT_EQ(readIndices(5, 7, decoded.width, decoded.height), expected);
        EXPECT_EQ(std::memcmp(&before, &currentPalette, sizeof before), 0);

        // The same file on a 15-bit screen must give each pixel its colour to within one level of
        // 15-bit rounding.
        startScreen(VesaMode640x480x15);
        EXPECT_EQ(load(file), 0);
        int wrong = 0;
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                wrong += !within15BitRounding(readPixel(x, y),
                                              &colours[(size_t(y) * decoded.width + x) * 3]);
            }
        }
        EXPECT_EQ(wrong, 0);
        machine::powerOff();
    }
}

TEST_F(BmpReaderTest, ScanLinesArePaddedToFourBytes) {
    // Each case: two rows whose last pixel is index 1, the rest 0; the padding bytes
    // are 0xFF so that reading them as pixels would show.
    struct Case {
        const char* what;
        uint16_t bits;
        int width;
        std::vector<uint8_t> line;
    };
    // At 4 bits and 9 wide, nine nibbles fill 5 bytes and the last pixel is the high nibble 0x10.
    // At 1 bit and 33 wide, 33 bits fill 5 bytes and the last pixel is the top bit 0x80. At 8 bits
    // and 3 wide, the last pixel is the third byte.
    const Case cases[] = {
        {"4 bits, 9 wide: 8 bytes", 4, 9, {0, 0, 0, 0, 0x10, 0xFF, 0xFF, 0xFF}},
        {"1 bit, 33 wide: 8 bytes", 1, 33, {0, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF}},
        {"8 bits, 3 wide: 4 bytes", 8, 3, {0, 0, 1, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        std::vector<uint8_t> rest = {0, 0, 0, 0, 255, 255, 255, 0}; // two table entries
        rest.insert(rest.end(), c.line.begin(), c.line.end());
        rest.insert(rest.end(), c.line.begin(), c.line.end());
        EXPECT_EQ(
            load(bmpFile({.width = c.width, .height = 2, .bits = c.bits, .coloursUsed = 2}, rest)),
            0);
        // One pixel past the width is read, so padding read as pixels would show there. Every
        // index is 0 except the image's last.
        std::vector<uint8_t> row(size_t(c.width) + 1, 0);
        row[size_t(c.width) - 1] = 1;
        EXPECT_EQ(readIndices(0, 0, c.width + 1, 1), row);
        EXPECT_EQ(readIndices(0, 1, c.width + 1, 1), row);
    }
}

TEST_F(BmpReaderTest, TheFirstRowOfTheFileIsTheBottomRowAndPureRedIsRed) {
    // 3 pixels of 24 bits: 9 bytes and 3 of padding per line.
    const std::vector<uint8_t> bottom = {0, 0, 255, 0, 0, 255, 0, 0, 255, 9, 9, 9};
    const std::vector<uint8_t> top(12, 0);
    std::vector<uint8_t> rest = bottom;
    rest.insert(rest.end(), top.begin(), top.end());
    EXPECT_EQ(load(bmpFile({.width = 3, .height = 2, .bits = 24}, rest)), 0);
    // Each pixel is blue, green, red, so 0, 0, 255 is pure red, which the dither makes 0xE0. It
    // shows on screen row 1, the bottom, and the file's second row of zeros becomes row 0.
    EXPECT_EQ(readIndices(0, 0, 3, 2), (std::vector<uint8_t>{0, 0, 0, 0xE0, 0xE0, 0xE0}));
}

TEST_F(BmpReaderTest, ColoursUsedLimitsTheTable) {
    for (int i = 0; i < 256; ++i) {
        // The palette is filled with 7s first, so entries past the 16 the table names can be seen
        // untouched.
        currentPalette.entries[i] = PaletteEntry{7, 7, 7};
    }
    std::vector<uint8_t> rest;
    for (int i = 0; i < 16; ++i) {
        // Entry i holds blue i, green 2i and red 3i in file order, so entry 15 has red 45 and blue
        // 15.
        rest.insert(rest.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0});
    }
    // With coloursUsed 16 the default offset falls right after these 64 bytes, so this row's first
    // byte gives pixel index 15.
    rest.insert(rest.end(), {15, 0, 0, 0});
    EXPECT_EQ(load(bmpFile({.coloursUsed = 16}, rest)), 0);
    EXPECT_EQ(currentPalette.entries[15].red, 45);
    EXPECT_EQ(currentPalette.entries[15].blue, 15);
    EXPECT_EQ(currentPalette.entries[16].red, 7);
    EXPECT_EQ(readPixel(0, 0), 15);
}

TEST_F(BmpReaderTest, ATableWithA24BitImageIsWarnedAboutAndReadAsPixels) {
    // The 4 table bytes become the first pixel and a third of the second.
    std::vector<uint8_t> rest = {0, 0, 255, 0};
    rest.insert(rest.end(), 8, 0);
    // tableBytes is 0 for 24 bits, so the default offset 54 points at the table itself. After the
    // warning, its 0, 0, 255 is read as a red pixel, 0xE0.
    EXPECT_EQ(load(bmpFile({.width = 2, .bits = 24, .coloursUsed = 1}, rest)), 0);
    EXPECT_EQ(printed, "BMP: Error! can't handle color maps with 24 bit images!\n");
    EXPECT_EQ(readPixel(0, 0), 0xE0);

    // A longer header's pixel data offset passes over the table: the row is all white.
    startScreen(VesaMode640x480x8);
    rest.assign({0, 0, 255, 0});
    rest.insert(rest.end(), 6, 255);
    rest.insert(rest.end(), 2, 0);
    // Offset 14 + 124 + 4 = 142 skips the 4-byte table, so the six 255 bytes make two white
    // pixels, 0xFF, and the last 2 bytes are row padding.
    EXPECT_EQ(
        load(bmpFile(
            {.width = 2, .bits = 24, .coloursUsed = 1, .infoSize = 124, .bitsOffset = 14 + 124 + 4},
            rest)),
        0);
    EXPECT_EQ(printed, "BMP: Error! can't handle color maps with 24 bit images!\n");
    EXPECT_EQ(readIndices(0, 0, 2, 1), (std::vector<uint8_t>{0xFF, 0xFF}));
}

TEST_F(BmpReaderTest, RefusalsAndShortData) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int16_t result;
        const char* message;
    };
    // A 'Q' in place of the first byte makes the type 0x4D51, which the message prints in hex.
    std::vector<uint8_t> notBitmap = bmpFile({}, {0});
    notBitmap[0] = 'Q';
    // A 124-byte info header ends at 138, so a file cut to 100 bytes ends inside it.
    std::vector<uint8_t> versionFiveHeaderCutShort =
        bmpFile({.bits = 24, .infoSize = 124}, std::vector<uint8_t>(12, 0));
    versionFiveHeaderCutShort.resize(100);
    // Three masks after a 40-byte header end at 66; at 58 only the first mask is left.
    std::vector<uint8_t> bitFieldsCutShort = bmpFile(
        {.bits = 24, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}}, std::vector<uint8_t>{});
    bitFieldsCutShort.resize(58);
    const Case cases[] = {
        {"short header", std::vector<uint8_t>(40, 0), 1, "BMP: Can't read bitmap file header\n"},
        {"not a bitmap", notBitmap, 1, "BMP: can't handle this type (4D51)\n"},
        {"table cut short", bmpFile({.coloursUsed = 3}, {0, 0, 0, 0, 1, 1}), 1,
         "BMP: Can't read bitmap color table entry\n"},
        {"two planes", bmpFile({.planes = 2, .coloursUsed = 1}, {0, 0, 0, 0, 0, 0, 0, 0}), 0,
         "BMP: can't deal with more than 1 plane (this has 2 planes)...sorry!\n"},
        {"pixel data cut short",
         bmpFile({.width = 4, .height = 2, .coloursUsed = 1}, {0, 0, 0, 0, 1, 1, 1, 1, 1}), 0,
         "BMP: problem reading a line...aborting\n"},
        {"32 bits", bmpFile({.bits = 32}, std::vector<uint8_t>(8, 0)), 1,
         "BMP: can't handle 32 bits per pixel\n"},
        {"a version 5 header cut short", versionFiveHeaderCutShort, 1,
         "BMP: Can't read bitmap file header\n"},
        {"bit fields cut short", bitFieldsCutShort, 1, "BMP: Can't read bitmap file header\n"},
        {"ImageMagick's 8 bits, run-length encoded as it writes them unless told",
         fileBytes(dataFolder() / "bmp" / "magick124_indexed8_rle.bmp"), 1,
         "BMP: can't handle compression 1\n"},
        {"pixel data beyond the end of the file",
         bmpFile({.width = 3, .bits = 24, .infoSize = 124, .bitsOffset = 0xFFFFFFFF},
                 std::vector<uint8_t>(12, 0)),
         0, "BMP: problem reading a line...aborting\n"},
    };
    // In the cut-short case, the table takes 4 bytes and the bottom row the next 4, leaving one
    // byte for the top row. The check below relies on this. An offset of 0xFFFFFFFF likewise gives
    // no row to read, and both give 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.file), c.result);
        EXPECT_EQ(printed, c.message);
    }
    // The bottom row of the cut-short image was drawn before the data ended.
    EXPECT_EQ(readIndices(0, 1, 4, 1), (std::vector<uint8_t>{1, 1, 1, 1}));
    // A name with no file behind it also gives 1.
    EXPECT_EQ(readOntoScreen(read_bmp_file, onDriveD("NONE.BMP").c_str(), keepImageOrigin), 1);
}

TEST_F(BmpReaderTest, EveryHeaderFieldIsCheckedBeforeTheTableOrPixelsAreRead) {
    // Each file holds a full two-entry table and pixels enough, so only the header
    // can refuse it; nothing of the file may reach the palette or the screen.
    struct Case {
        const char* what;
        BmpSpec spec;
        const char* message;
    };
    // Worked offsets: a 124-byte header and two entries end at 14 + 124 + 8 = 146, so 142 lies
    // inside. Three masks after a 40-byte header end at 66, so 60 lies inside. A 40-byte header
    // and two entries end at 62, so 58 lies inside.
    const Case cases[] = {
        {"an OS/2 header of 12 bytes",
         {.coloursUsed = 2, .infoSize = 12},
         "BMP: can't handle a bitmap header of 12 bytes\n"},
        {"an OS/2 2 header of 64 bytes",
         {.coloursUsed = 2, .infoSize = 64},
         "BMP: can't handle a bitmap header of 64 bytes\n"},
        {"bit fields with 8 bits",
         {.coloursUsed = 2, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}},
         "BMP: can't handle bit fields 00FF0000, 0000FF00, 000000FF with 8 bits per pixel\n"},
        {"bit fields of 24 bits in another order",
         {.bits = 24, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}},
         "BMP: can't handle bit fields 000000FF, 0000FF00, 00FF0000 with 24 bits per pixel\n"},
        {"bit fields of a version 5 header that split the bytes",
         {.bits = 24, .infoSize = 124, .compression = 3, .masks = {0xFFE000, 0x1FF0, 0xF}},
         "BMP: can't handle bit fields 00FFE000, 00001FF0, 0000000F with 24 bits per pixel\n"},
        {"pixels inside a version 4 header",
         {.bits = 24, .infoSize = 108, .bitsOffset = 100},
         "BMP: pixel data at offset 100 lie inside the headers or the colour table\n"},
        {"pixels inside the colour table after a version 5 header",
         {.coloursUsed = 2, .infoSize = 124, .bitsOffset = 142},
         "BMP: pixel data at offset 142 lie inside the headers or the colour table\n"},
        {"pixels inside the bit fields",
         {.bits = 24, .compression = 3, .bitsOffset = 60, .masks = {0xFF0000, 0xFF00, 0xFF}},
         "BMP: pixel data at offset 60 lie inside the headers or the colour table\n"},
        {"run-length encoded",
         {.coloursUsed = 2, .compression = 1},
         "BMP: can't handle compression 1\n"},
        {"more colours than 8 bits can index",
         {.coloursUsed = 257},
         "BMP: can't handle 257 colours with 8 bits per pixel\n"},
        {"more colours than 4 bits can index",
         {.bits = 4, .coloursUsed = 17},
         "BMP: can't handle 17 colours with 4 bits per pixel\n"},
        {"2^32 - 1 colours",
         {.coloursUsed = 0xFFFFFFFF},
         "BMP: can't handle 4294967295 colours with 8 bits per pixel\n"},
        {"pixels inside the colour table",
         {.coloursUsed = 2, .bitsOffset = 58},
         "BMP: pixel data at offset 58 lie inside the headers or the colour table\n"},
        {"pixels inside the header",
         {.bits = 24, .bitsOffset = 14},
         "BMP: pixel data at offset 14 lie inside the headers or the colour table\n"},
        {"a width beyond 16 bits",
         {.width = 0x10001, .coloursUsed = 2},
         "BMP: can't handle an image of 65537 x 1 pixels\n"},
        {"a top-down bitmap",
         {.height = -1, .coloursUsed = 2},
         "BMP: can't handle an image of 1 x -1 pixels\n"},
    };
    // Two table entries, then 64 bytes of index 1, enough pixels for any spec below.
    std::vector<uint8_t> rest = {10, 20, 30, 0, 40, 50, 60, 0};
    rest.insert(rest.end(), 64, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        const Palette before = currentPalette;
        EXPECT_EQ(load(bmpFile(c.spec, rest)), 1);
        EXPECT_EQ(printed, c.message);
        // The palette must be unchanged byte for byte, and the first four pixels still 0.
        EXPECT_EQ(std::memcmp(&before, &currentPalette, sizeof before), 0);
        EXPECT_EQ(readIndices(0, 0, 4, 1), std::vector<uint8_t>(4, 0));
        machine::powerOff();
    }
    // Pixel data placed further on are read right after the table all the same.
    startScreen(VesaMode640x480x8);
    // With a 40-byte header the offset is not followed. 200 lies past the end of this 126-byte
    // file, yet the first pixel is the index 1 right after the table.
    EXPECT_EQ(load(bmpFile({.coloursUsed = 2, .bitsOffset = 200}, rest)), 0);
    EXPECT_EQ(readPixel(0, 0), 1);
}

TEST_F(BmpReaderTest, LaterHeadersTakeTheRowsFromTheirOffsetWindows3OnesRightAfterTheTable) {
    // A two-entry table, four bytes of index 1, then the one row of index 0 where the
    // pixel data offset points.
    for (const uint32_t infoSize : {40u, 108u, 124u}) {
        SCOPED_TRACE(infoSize);
        startScreen(VesaMode640x480x8);
        const BmpSpec spec = {.coloursUsed = 2, .infoSize = infoSize};
        BmpSpec placed = spec;
        // The offset skips the four bytes of index 1 after the table. Index 1 on screen therefore
        // means the rows were read right after the table, and 0 means they came from the offset.
        placed.bitsOffset = uint32_t(headersBytes(spec)) + tableBytes(spec) + 4;
        EXPECT_EQ(load(bmpFile(placed, {10, 20, 30, 0, 40, 50, 60, 0, 1, 1, 1, 1, 0, 0, 0, 0})), 0);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(readPixel(0, 0), infoSize == 40 ? 1 : 0);
        // Entry 1's bytes 40, 50, 60 are blue, green, red, so its red is 60 whichever way the rows
        // were found.
        EXPECT_EQ(currentPalette.entries[1].red, 60);
        machine::powerOff();
    }
}

TEST_F(BmpReaderTest, StandardBitFieldsOf24BitsAreReadAsPlainRows) {
    // Where the masks sit differs: after a 40-byte header, inside the later ones. The
    // alpha mask has no bits of a 24-bit pixel to name.
    const BmpSpec specs[] = {
        {.width = 3, .bits = 24, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}},
        {.width = 3,
         .bits = 24,
         .infoSize = 108,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF, 0}},
        {.width = 3,
         .bits = 24,
         .infoSize = 124,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    };
    for (const BmpSpec& spec : specs) {
        SCOPED_TRACE(spec.infoSize);
        startScreen(VesaMode640x480x8);
        EXPECT_EQ(load(bmpFile(spec, {0, 0, 255, 0, 0, 255, 0, 0, 255, 9, 9, 9})), 0);
        EXPECT_EQ(printed, "");
        // One pixel past the width is read: the three pure red pixels give 0xE0 and the fourth
        // stays 0, so standard masks change nothing.
        EXPECT_EQ(readIndices(0, 0, 4, 1), (std::vector<uint8_t>{0xE0, 0xE0, 0xE0, 0}));
        machine::powerOff();
    }
}

TEST_F(BmpReaderTest, VerboseModeDumpsTheHeader) {
    programSettings.verbose = 1;
    load(bmpFile({.width = 3, .height = 1, .bits = 24}, std::vector<uint8_t>(12, 0)));
    // Bitmap length 66 is 54 header bytes plus one row of 3 pixels of 3 bytes, padded from 9 to
    // 12; 12 is also usScan. The bits offset is 54 because no table comes with 24 bits.
    EXPECT_EQ(printed, "Bitmap Header:\n  Type 4d42\n  Bitmap Length 66\n  Bits Offset 54\n"
                       "  Header:\n    Bitmap Header Size 40\n    Width, Height   3,1\n"
                       "    Planes 1\n    Bits per Plane 24\nusScan = 12\n"
                       "just BPSed a block, about to output\njust output block\n");
}

// A damaged file kept among the test data, and the result its load must give.
struct MalformedFile {
    const char* name;
    int16_t result;
};

const MalformedFile malformedFiles[] = {
    {"huge_colours_used.bmp", 1},
    {"negative_height_top_down.bmp", 1},
    {"width_65535.bmp", 1},
    {"zero_width.bmp", 1},
    {"bits_32.bmp", 1},
    {"bits_16.bmp", 1},
    {"bits_0.bmp", 1},
    {"planes_3.bmp", 0},
    {"truncated_pixels.bmp", 0},
    {"short_header.bmp", 1},
    {"largest_sides_few_bytes.bmp", 0},
    {"largest_sides_1bit_few_bytes.bmp", 0},
    {"table_cut_short.bmp", 1},
    {"os2_core_header.bmp", 1},
    {"run_length_encoded.bmp", 1},
    {"pixels_inside_table.bmp", 1},
    {"colours_used_257.bmp", 1},
    {"v5_header_cut_short.bmp", 1},
    {"v5_pixels_past_the_end.bmp", 0},
    {"v4_bit_fields_8bit.bmp", 1},
    {"bit_fields_cut_short.bmp", 1},
};

// Each file loads on a fresh screen, and only the returned result is checked.
TEST_F(BmpReaderTest, MalformedFilesComeBackCleanly) {
    for (const MalformedFile& file : malformedFiles) {
        SCOPED_TRACE(file.name);
        startScreen(VesaMode640x480x8);
        EXPECT_EQ(load(fileBytes(dataFolder() / "bmp" / "malformed" / file.name)), file.result);
        machine::powerOff();
    }
}

} // namespace
