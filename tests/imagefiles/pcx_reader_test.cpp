// The PCX reader against files written by Pillow and netpbm, checked against
// Pillow's decode of them; the palette rules, row layouts, files that end early and
// files that once broke it.
#include "imagefiles/pcx_reader.h"

#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/reader_reference.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace readerreference;

// Header fields the tests vary. The window is inclusive, so the defaults describe a one-pixel,
// version 5, single-plane image.
struct PcxSpec {
    uint8_t version = 5;
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint8_t planes = 1;
    uint16_t bytesPerLine = 1;
    uint8_t headerColourMapStart = 0; // the 48 header colour bytes count up from here
};

std::vector<uint8_t> pcxFile(const PcxSpec& spec, const std::vector<uint8_t>& data) {
    // A zeroed 128-byte header followed by the given data.
    std::vector<uint8_t> file(128, 0);
    // Little-endian words; 141 is stored as 0x8D, 0x00.
    auto word = [&file](int offset, uint16_t value) {
        file[offset] = uint8_t(value);
        file[offset + 1] = uint8_t(value >> 8);
    };
    // Manufacturer 10, encoding 1 and 8 bits per pixel, fixed for every generated file.
    file[0] = 10;
    file[1] = spec.version;
    file[2] = 1;
    file[3] = 8;
    word(4, spec.xMin);
    word(6, spec.yMin);
    word(8, spec.xMax);
    word(10, spec.yMax);
    for (int i = 0; i < 48; ++i) {
        // With start 100, the header colour map's byte 45, which is entry 15's red, holds 145.
        file[16 + i] = uint8_t(spec.headerColourMapStart + i);
    }
    file[65] = spec.planes;
    word(66, spec.bytesPerLine);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

class PcxReaderTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x8);
    }
    // Writes the bytes as D:\IMAGE.PCX and reads them onto the screen at the image origin. Stdout
    // goes to printed and stderr to errors, and the reader's result is returned.
    int16_t load(const std::vector<uint8_t>& bytes) {
        writeFile("IMAGE.PCX", bytes);
        CapturedStdout captured;
        testing::internal::CaptureStderr();
        const int16_t result =
            readOntoScreen(read_pcx_file, onDriveD("IMAGE.PCX").c_str(), keepImageOrigin);
        printed = captured.text();
        errors = testing::internal::GetCapturedStderr();
        return result;
    }
    std::string printed, errors;
};

TEST_F(PcxReaderTest, FilesOfOtherEncodersShowTheirIndicesAndPalette) {
    for (const char* name : {"indexed8.pcx", "planar4.pcx"}) {
        SCOPED_TRACE(name);
        startScreen(VesaMode640x480x8);
        const Decoded decoded = reference("pcx", name);
        // Drawing at (3, 4) checks that the origin is honoured; the column just right of the image
        // must stay 0.
        setImageOrigin(3, 4);
        EXPECT_EQ(load(fileBytes(dataFolder() / "pcx" / name)), 0);
        EXPECT_EQ(readIndices(3, 4, decoded.width, decoded.height), decoded.samples);
        EXPECT_EQ(readIndices(3 + decoded.width, 4, 1, decoded.height),
                  std::vector<uint8_t>(decoded.height, 0));
        // The reference palette holds the colours the file has; the 16-colour file
        // defines entries 0-15 only.
        const int entries = std::string(name) == "planar4.pcx" ? 16 : 256;
        for (int i = 0; i < entries; ++i) {
            const PaletteEntry& entry = currentPalette.entries[i];
            EXPECT_EQ(entry.red, decoded.palette[3 * i]) << i;
            EXPECT_EQ(entry.green, decoded.palette[3 * i + 1]) << i;
            EXPECT_EQ(entry.blue, decoded.palette[3 * i + 2]) << i;
            // Checking paletteBlue alongside currentPalette shows that both palette stores are
            // updated.
            EXPECT_EQ(paletteBlue[i], decoded.palette[3 * i + 2]) << i;
        }
        // Powering off between files makes the next startScreen begin from a fresh machine.
        machine::powerOff();
    }
}

TEST_F(PcxReaderTest, OnA15BitScreenIndicesShowThroughThePalette) {
    startScreen(VesaMode640x480x15);
    const Decoded decoded = reference("pcx", "indexed8.pcx");
    EXPECT_EQ(load(fileBytes(dataFolder() / "pcx" / "indexed8.pcx")), 0);
    for (int x = 0; x < decoded.width; ++x) {
        const uint8_t* rgb = &decoded.palette[size_t(decoded.samples[x]) * 3];
        // The top five bits of each channel, red shifted by 10 and green by 5; (255, 128, 8) gives
        // (31 << 10) | (16 << 5) | 1 = 32257.
        EXPECT_EQ(readPixel(x, 0), ((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3))
            << x;
    }
}

TEST_F(PcxReaderTest, ThePaletteComesFromTheTrailingTableOnlyBehindAVersion5Marker) {
    struct Case {
        const char* what;
        uint8_t version;
        uint8_t marker;
        bool trailingTable;
    };
    const Case cases[] = {
        {"version 5 with marker", 5, 12, true},
        {"version 5 without marker", 5, 11, false},
        {"version 3", 3, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 256; ++i) {
            // Presetting entries to 7 shows which entries a load leaves alone.
            currentPalette.entries[i] = PaletteEntry{7, 7, 7};
        }
        std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8}; // 8 x 1, one byte a pixel
        // The marker byte followed by 768 bytes of 200.
        std::vector<uint8_t> tail(769, 200);
        tail[0] = c.marker;
        data.insert(data.end(), tail.begin(), tail.end());
        const PcxSpec spec{
            .version = c.version, .xMax = 7, .bytesPerLine = 8, .headerColourMapStart = 100};
        EXPECT_EQ(load(pcxFile(spec, data)), 0);
        // Without the table, entry 15 comes from the header map at 100 + 3 × 15, and entry 16,
        // past that map's 16 entries, keeps 7; the paletteRed[255] check only binds when the table
        // is read.
        EXPECT_EQ(currentPalette.entries[15].red, c.trailingTable ? 200 : 100 + 45);
        EXPECT_EQ(currentPalette.entries[16].red, c.trailingTable ? 200 : 7);
        EXPECT_EQ(paletteRed[255], c.trailingTable ? 200 : paletteRed[255]);
    }
}

TEST_F(PcxReaderTest, RowLayouts) {
    struct Case {
        const char* what;
        PcxSpec spec;
        std::vector<uint8_t> data;
        int width;
        std::vector<uint8_t> firstRow;
    };
    // A run byte 0xC0 | n repeats the next byte n times.
    const Case cases[] = {
        {"padded 8-bit rows stay in step",
         {.xMax = 2, .yMax = 1, .bytesPerLine = 4},
         {1, 2, 3, 0, 0xC4, 9},
         3,
         {1, 2, 3}},
        {"a run past the row end is dropped",
         {.xMax = 2, .yMax = 1, .bytesPerLine = 3},
         {0xC5, 4, 0xC3, 6},
         3,
         {4, 4, 4}},
        // Planes 0-3 of one row: bit 7 of each byte is the first pixel. A byte with both
        // top bits set goes as a run of one.
        {"four planes make 4-bit indices",
         {.xMax = 3, .planes = 4, .bytesPerLine = 1},
         {0b1000'0000, 0b0100'0000, 0b0010'0000, 0xC1, 0b1111'0000},
         4,
         {9, 10, 12, 8}},
        {"three planes are read as four",
         {.xMax = 3, .planes = 3, .bytesPerLine = 1},
         {0b1000'0000, 0b0100'0000, 0b0010'0000, 0xC1, 0b1111'0000},
         4,
         {9, 10, 12, 8}},
    };
    // Case one: row 0 is 1, 2, 3 plus a pad byte that is skipped, and row 1 is a run of four 9s.
    // Case two: a run of five 4s fills row 0, and two are lost. Cases three and four: pixel 0 has
    // plane 0 and plane 3 set, 1 + 8 = 9; pixels 1 and 2 give 2 + 8 and 4 + 8; pixel 3 has only
    // plane 3, so 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        EXPECT_EQ(load(pcxFile(c.spec, c.data)), 0);
        // One pixel past the width must stay 0, so nothing spills beyond the row.
        EXPECT_EQ(readIndices(0, 0, c.width + 1, 1), [&] {
            std::vector<uint8_t> row = c.firstRow;
            row.push_back(0);
            return row;
        }());
    }
}

TEST_F(PcxReaderTest, RunsOf32To63TakeAllSixCountBits) {
    // Two rows of 142: runs of 32, 47 and 63, then 63, 63 and 16.
    const std::vector<uint8_t> data = {0xE0, 5, 0xEF, 6, 0xFF, 7, 0xFF, 8, 0xFF, 9, 0xD0, 10};
    EXPECT_EQ(load(pcxFile({.xMax = 141, .yMax = 1, .bytesPerLine = 142}, data)), 0);
    struct Run {
        int count;
        uint8_t value;
    };
    const std::vector<Run> rows[] = {{{32, 5}, {47, 6}, {63, 7}}, {{63, 8}, {63, 9}, {16, 10}}};
    for (int y = 0; y < 2; ++y) {
        std::vector<uint8_t> expected;
        for (const Run& run : rows[y]) {
            expected.insert(expected.end(), size_t(run.count), run.value);
        }
        expected.push_back(0);
        EXPECT_EQ(readIndices(0, y, 143, 1), expected) << "row " << y;
    }
}

TEST_F(PcxReaderTest, AFourPlaneImage100WideDrawsTheFirst100Of104Pixels) {
    // Plane 0 all ones (a run of 13), planes 1-3 all zeros.
    std::vector<uint8_t> data = {0xC0 | 13, 0xFF};
    // Thirteen bytes per plane make 104 pixels, of which 100 are shown, each with index 1 from
    // plane 0.
    data.insert(data.end(), 3 * 13, 0x00);
    EXPECT_EQ(load(pcxFile({.xMax = 99, .planes = 4, .bytesPerLine = 13}, data)), 0);
    EXPECT_EQ(readIndices(0, 0, 101, 1), [] {
        std::vector<uint8_t> row(100, 1);
        row.push_back(0);
        return row;
    }());
}

TEST_F(PcxReaderTest, DataThatEndEarlyStopAtTheRowBeingDecoded) {
    // Rows 0 and 1 complete, row 2 cut short: it is not shown.
    EXPECT_EQ(
        load(pcxFile({.version = 3, .xMax = 1, .yMax = 3, .bytesPerLine = 2}, {1, 1, 2, 2, 3})), 0);
    EXPECT_EQ(readIndices(0, 0, 2, 4), (std::vector<uint8_t>{1, 1, 2, 2, 0, 0, 0, 0}));
    // Stopping early prints nothing to stderr.
    EXPECT_EQ(errors, "");
}

TEST_F(PcxReaderTest, RefusalsAndTheirResults) {
    // A missing file gives -1; a window with xMin above xMax gives -3 and draws nothing.
    EXPECT_EQ(readOntoScreen(read_pcx_file, onDriveD("NONE.PCX").c_str(), keepImageOrigin), -1);
    EXPECT_EQ(load(pcxFile({.xMin = 10, .xMax = 5, .bytesPerLine = 1}, {1})), -3);
    EXPECT_EQ(readPixel(0, 0), 0);
}

TEST_F(PcxReaderTest, VerboseModeDumpsTheHeader) {
    programSettings.verbose = 1;
    load(pcxFile({.version = 3,
                  .xMin = 1,
                  .yMin = 2,
                  .xMax = 3,
                  .yMax = 4,
                  .bytesPerLine = 3,
                  .headerColourMapStart = 0x10},
                 std::vector<uint8_t>(9, 0)));
    // The header colour map prints in hex, three bytes per entry, so start 0x10 gives 10 11 12
    // first.
    EXPECT_NE(printed.find("PCX File\n\nByte 0      Manufacturer = 10\nByte 1      Version = 3\n"),
              std::string::npos);
    EXPECT_NE(printed.find("Bytes 4-11  Window = 1, 2, 3, 4\n"), std::string::npos);
    EXPECT_NE(printed.find("Bytes 16-63 Colormap:\n"
                           "  10 11 12    13 14 15    16 17 18    19 1a 1b\n"),
              std::string::npos);
    EXPECT_NE(printed.find("Byte 65     NPlanes = 1\nBytes 66-67 Bytes = 3\n"), std::string::npos);
}

struct MalformedFile {
    const char* name;
    int16_t result;
};

// Files refused before drawing give -3; the others load, drawing what they can, and give 0.
const MalformedFile malformedFiles[] = {
    {"huge_window_few_bytes.pcx", -3},
    {"window_reversed.pcx", -3},
    {"zero_bytes_per_line.pcx", -3},
    {"bytes_per_line_below_width.pcx", 0},
    {"largest_sides_planar_few_bytes.pcx", 0},
    {"largest_sides_8bit_few_bytes.pcx", 0},
    {"short_header.pcx", -3},
    {"run_past_row_end.pcx", 0},
    {"version5_shorter_than_palette.pcx", 0},
    {"palette_marker_without_data.pcx", 0},
};

TEST_F(PcxReaderTest, MalformedFilesComeBackCleanly) {
    for (const MalformedFile& file : malformedFiles) {
        SCOPED_TRACE(file.name);
        // Each file gets a fresh screen, and the machine is powered off afterwards, so one file's
        // result cannot affect the next.
        startScreen(VesaMode640x480x8);
        EXPECT_EQ(load(fileBytes(dataFolder() / "pcx" / "malformed" / file.name)), file.result);
        machine::powerOff();
    }
}

} // namespace
