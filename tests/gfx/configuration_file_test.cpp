// The configuration file through the PC's DOS: read back with its font and palette
// lines, the keyword lengths that matter and the 28 rows of the mode table; written
// byte for byte; and the palette file it names, loaded at start and written at
// shutdown.
#include "app/config_file.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "machine/machine.h"
#include "machine/machine_fixture.h"
#include "support/captured_stdout.h"
#include "support/screen_startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Counts how often the board's table is built, so a test can tell a read file from a rebuilt one.
int buildCalls = 0;
// Fills the first two mode rows as the board would and sets the count to 2; the returned 0 is what
// readOrBuildModes receives.
int16_t buildTwoModes() {
    ++buildCalls;
    modeTable[0] = VideoModeEntry{640, 480, 8, 5120, 8, 1, 0};
    modeTable[1] = VideoModeEntry{512, 480, 32, 16384, 0, 1, 0};
    modeCount = 2;
    return 0;
}

// The board that buildTwoModes enumerates: it offers its two rows and nothing else.
bool offersTheTwoModes(int16_t index, const VideoModeEntry& row) {
    // Each row lists width, height, depth, line pitch, palette bits and pages; only those six
    // fields are compared, not the seventh.
    const VideoModeEntry offered[] = {{640, 480, 8, 5120, 8, 1, 0}, {512, 480, 32, 16384, 0, 1, 0}};
    // Any index past the two rows is refused, so a file with more rows cannot pass.
    if (index < 0 || index > 1) {
        return false;
    }
    const VideoModeEntry& mode = offered[index];
    return row.width == mode.width && row.height == mode.height &&
           row.bitsPerPixel == mode.bitsPerPixel && row.linePitch == mode.linePitch &&
           row.paletteBits == mode.paletteBits && row.pages == mode.pages;
}

// The file buildTwoModes makes: no font, no palette, the board's two rows.
const char* const twoModesFile = "VORMEL v1.0\r\n"
                                 "device TIGA\r\n"
                                 "font none\r\n"
                                 "palette none\r\n"
                                 "reserved *** this line is RESERVED! ***\r\n"
                                 "current mode 0\r\n"
                                 "number of modes 2\r\n"
                                 "mode 640 480 8 5120 8 1\r\n"
                                 "mode 512 480 32 16384 0 1\r\n";

// Each test gets an empty scratch folder mounted as drive C, a fresh boot and an empty mode table,
// so no file or row carries over between tests.
class ConfigFileTest : public machinetest::PcTest {
  protected:
    // The program runs as C:\VORMEL.EXE from the scratch folder, so its file is
    // C:\VORMEL.CFG.
    void SetUp() override {
        // The program path inside the scratch folder makes the configuration path C:\VORMEL.CFG.
        machine::Config config;
        config.drives = {{'C', scratch.path().string()}};
        config.programPath = (scratch.path() / "vormel").string();
        machine::boot(config);
        clearProgramState();
        recordDevice(DeviceTiga, 0);
        forgetNames();
        buildCalls = 0;
        modeCount = 0;
        currentMode = 0;
        for (VideoModeEntry& entry : modeTable) {
            entry = VideoModeEntry{};
        }
    }
    void TearDown() override {
        forgetNames();
        PcTest::TearDown();
    }
    // The names are freed with std::free, so they must come from malloc, as strdup in the palette
    // tests does; the nulls keep a second call harmless.
    static void forgetNames() {
        std::free(fontFileName);
        std::free(paletteFileName);
        fontFileName = nullptr;
        paletteFileName = nullptr;
    }
    // Without `offered` the board takes any row.
    std::string readModes(const std::string& contents, OfferedModeRoutine offered = nullptr) {
        // Writes the file, then reads or builds the modes, returning only what was printed.
        scratch.file("VORMEL.CFG", contents);
        CapturedStdout captured;
        readOrBuildModes(buildTwoModes, offered);
        return captured.text();
    }

    machinetest::ScratchFolder scratch;
};

TEST_F(ConfigFileTest, ReadsTheFontAndPaletteNamesAndTheModeTable) {
    const std::string printed = readModes("VORMEL v1.0\r\n"
                                          "device TIGA\r\n"
                                          "font C:\\FONTS\\TIMES 12.FNT\r\n"
                                          "palette C:\\WARM.PAL\r\n"
                                          "reserved *** this line is RESERVED! ***\r\n"
                                          "current mode 1\r\n"
                                          "number of modes 2\r\n"
                                          "mode 1024 768 8 8192 8 2\r\n"
                                          "mode 512 480 32 16384 0 1\r\n");
    EXPECT_EQ(printed, "default font is C:\\FONTS\\TIMES 12.FNT\n"
                       "default palette is C:\\WARM.PAL\n");
    // No build call means the rows came from the file.
    EXPECT_EQ(buildCalls, 0);
    ASSERT_NE(fontFileName, nullptr);
    ASSERT_NE(paletteFileName, nullptr);
    EXPECT_STREQ(fontFileName, "C:\\FONTS\\TIMES 12.FNT");
    EXPECT_STREQ(paletteFileName, "C:\\WARM.PAL");
    EXPECT_EQ(currentMode, 1);
    ASSERT_EQ(modeCount, 2);
    const VideoModeEntry& first = modeTable[0];
    EXPECT_EQ(first.width, 1024);
    EXPECT_EQ(first.height, 768);
    EXPECT_EQ(first.bitsPerPixel, 8);
    EXPECT_EQ(int32_t{first.linePitch}, 8192); // a packed field: copied before the check
    EXPECT_EQ(first.paletteBits, 8);
    EXPECT_EQ(first.pages, 2);
    EXPECT_EQ(modeTable[1].bitsPerPixel, 32);
    // All six fields match the second row, giving index 1.
    EXPECT_EQ(findMode(512, 480, 32, 16384, 0, 1), 1);
    // No row has these six fields, and the result is 0, the same value as the first row's index.
    EXPECT_EQ(findMode(512, 480, 32, 16384, 0, 2), 0);
}

// Every case carries a line of x's ending in 2 where "current mode" stands and "number of rows: ",
// the same 16 characters as "number of modes ", before 30 rows.
TEST_F(ConfigFileTest, OnlyTheKeywordLengthsMatterAndTheTableHoldsTwentyEightRows) {
    struct Case {
        const char* name;
        const char* fontLine;
        const char* paletteLine;
        const char* printed;
    };
    const Case cases[] = {
        {"none", "font none", "palette none", "default font is none\ndefault palette is none\n"},
        {"bare keywords", "font", "palette", "default font is none\ndefault palette is none\n"},
        {"keyword and blank only", "font ", "palette ",
         "default font is none\ndefault palette is none\n"},
        {"names with blanks", "font  A.FNT", "palette X Y.PAL",
         "default font is  A.FNT\ndefault palette is X Y.PAL\n"},
        {"other words", "face A.FNT", "colours B.PAL",
         "default font is none\ndefault palette is none\n"},
    };
    std::string rows;
    // Row n has width 100 + n, so the last row kept shows how many were read.
    for (int row = 0; row < 30; ++row) {
        rows += "mode " + std::to_string(100 + row) + " 200 8 800 8 1\r\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetNames();
        modeCount = 0;
        // The first two lines are arbitrary text; the font and palette lines are the third and
        // fourth.
        const std::string printed =
            readModes(std::string("anything\r\nat all\r\n") + c.fontLine + "\r\n" + c.paletteLine +
                      "\r\nignored\r\n" + "xxxxxxxxxxxxx2\r\n" + "number of rows: 30\r\n" + rows);
        EXPECT_EQ(printed, c.printed);
        // The 2 after the line's prefix is read as the current mode whatever letters come before
        // it.
        EXPECT_EQ(currentMode, 2);
        ASSERT_EQ(modeCount, 28);
        // Only 28 of the 30 rows are read: row 27 has width 100 + 27 = 127.
        EXPECT_EQ(modeTable[27].width, 127);
        EXPECT_EQ(buildCalls, 0);
    }
}

// An unreadable number leaves the variable as it was rather than setting it to 0.
TEST_F(ConfigFileTest, UnreadableNumbersKeepTheirValuesAndAMissingFileIsBuilt) {
    currentMode = 1;
    readModes("VORMEL v1.0\r\ndevice TIGA\r\nfont none\r\npalette none\r\nreserved\r\n"
              "current mode x\r\nnumber of modes 1\r\nmode 800 600 8 6400 8 1\r\n");
    // "x" cannot be read, so the 1 set before the read stays.
    EXPECT_EQ(currentMode, 1);
    EXPECT_EQ(modeCount, 1);
    EXPECT_EQ(modeTable[0].width, 800);
    EXPECT_EQ(buildCalls, 0);

    // With the file gone the board's table is built once, written out, and nothing is printed.
    std::filesystem::remove(scratch.path() / "VORMEL.CFG");
    CapturedStdout captured;
    readOrBuildModes(buildTwoModes, nullptr);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(buildCalls, 1);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "VORMEL.CFG"));
}

// A file the program cannot use is replaced by the board's table, as option n does,
// with one line that says so: no row of it, nor its font or palette, is kept, and the
// file written reads back as the board's.
TEST_F(ConfigFileTest, AnUnusableFileIsRebuiltFromTheBoard) {
    // A header with a font and palette, so each case can show that neither survives a rebuild.
    const std::string header = "VORMEL v1.0\r\ndevice TIGA\r\nfont C:\\BIG.FNT\r\n"
                               "palette C:\\WARM.PAL\r\nreserved\r\ncurrent mode 1\r\n";
    const std::string rows = "mode 640 480 8 5120 8 1\r\nmode 512 480 32 16384 0 1\r\n";
    std::string binary;
    for (int i = 0; i < 1024; ++i) {
        binary += char(i * 37);
    }
    struct Case {
        const char* name;
        std::string file;
    };
    // Every case passes offersTheTwoModes, so a row the board does not list also counts as
    // unusable.
    const Case cases[] = {
        {"empty", ""},
        {"short", "VORMEL v1.0\r\ndevice TIGA\r\nfont none\r\n"},
        {"ends before the rows", header + "number of modes 2\r\n"},
        {"binary", binary},
        // Its pieces must not be taken for the lines after it.
        {"a line of 100 KB", "VORMEL v1.0\r\ndevice " + std::string(100 * 1024, '7') + "\r\n" +
                                 header.substr(header.find("font")) + "number of modes 2\r\n" +
                                 rows},
        {"a line one character too long",
         header + "number of modes 2" + std::string(63, ' ') + "\r\n" + rows},
        {"a zero byte", header + "number of modes 2\r\n" + "mode 640 480 8 5120 8 1" +
                            std::string(1, '\0') + "\r\n" + "mode 512 480 32 16384 0 1\r\n"},
        {"count unreadable", header + "number of modes many\r\n" + rows},
        {"count 0", header + "number of modes 0\r\n" + rows},
        {"count above the rows present", header + "number of modes 3\r\n" + rows},
        {"a row with too few numbers",
         header + "number of modes 2\r\nmode 640 480 8 5120 8 1\r\nmode 512 480 32\r\n"},
        {"rows of no size",
         header + "number of modes 2\r\n" + "mode 0 0 0 0 0 0\r\nmode 0 0 0 0 0 0\r\n"},
        {"a row the board does not offer",
         header + "number of modes 2\r\nmode 640 480 8 5120 8 1\r\nmode 1024 768 8 8192 8 1\r\n"},
    };
    // Each case starts with no names, no rows and no build calls, so one case cannot pass on
    // another's state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetNames();
        buildCalls = 0;
        modeCount = 0;
        const std::string printed = readModes(c.file, offersTheTwoModes);
        // The single message names the path, and the font and palette lines are not announced.
        EXPECT_EQ(printed, "configuration file C:\\VORMEL.CFG unusable, rebuilt from the board\n");
        EXPECT_EQ(buildCalls, 1);
        EXPECT_EQ(fontFileName, nullptr);
        EXPECT_EQ(paletteFileName, nullptr);
        ASSERT_EQ(modeCount, 2);
        EXPECT_EQ(modeTable[1].width, 512);
        // The file is rewritten byte for byte as the board's two rows with no font and no palette.
        EXPECT_EQ(scratch.read("VORMEL.CFG"), twoModesFile);
    }

    // The same file with a proper count is the user's, font and palette included.
    forgetNames();
    // The same header and rows with a readable count of 2 are accepted with their names and
    // current mode.
    buildCalls = 0;
    EXPECT_EQ(readModes(header + "number of modes 2\r\n" + rows, offersTheTwoModes),
              "default font is C:\\BIG.FNT\ndefault palette is C:\\WARM.PAL\n");
    EXPECT_EQ(buildCalls, 0);
    EXPECT_EQ(currentMode, 1);
}

// Lines of the format's full 79 characters are read whole, with either line end.
TEST_F(ConfigFileTest, LinesOfTheFullLengthAreReadWhole) {
    // "font " plus 3 + 71 = 74 characters makes 79, the full line.
    const std::string font = "C:\\" + std::string(71, 'F'); // "font " and 74 characters
    // Each end is tried separately, so both line ends must give the whole name.
    for (const char* end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        forgetNames();
        buildCalls = 0;
        const std::string printed =
            readModes(std::string("VORMEL v1.0") + end + "device TIGA" + end + "font " + font +
                          end + "palette none" + end + "reserved" + end + "current mode 0" + end +
                          "number of modes 1" + end + "mode 640 480 8 5120 8 1" + end,
                      offersTheTwoModes);
        EXPECT_EQ(printed, "default font is " + font + "\ndefault palette is none\n");
        EXPECT_EQ(buildCalls, 0);
        EXPECT_EQ(modeCount, 1);
    }
}

// The fixed reserved text is written back whatever the line held when read.
TEST_F(ConfigFileTest, WritesTheFileByteForByteAndRebuildsItWithOptionN) {
    readModes("VORMEL v1.0\r\ndevice TIGA\r\nfont C:\\BIG.FNT\r\npalette none\r\nreserved\r\n"
              "current mode 1\r\nnumber of modes 1\r\nmode 1024 768 8 8192 8 2\r\n");
    currentMode = 0;
    // The current mode is written as it is at write time, 0 here, not the 1 read from the file.
    EXPECT_EQ(writeConfiguration(), 0);
    EXPECT_EQ(scratch.read("VORMEL.CFG"), "VORMEL v1.0\r\n"
                                          "device TIGA\r\n"
                                          "font C:\\BIG.FNT\r\n"
                                          "palette none\r\n"
                                          "reserved *** this line is RESERVED! ***\r\n"
                                          "current mode 0\r\n"
                                          "number of modes 1\r\n"
                                          "mode 1024 768 8 8192 8 2\r\n");

    // Option n: the board's modes replace the file, which names no font any more.
    forgetNames();
    // The 1 recorded with the device is what makes this read rebuild from the board even though
    // the file is readable.
    recordDevice(DeviceTiga, 1);
    readModes(scratch.read("VORMEL.CFG"));
    EXPECT_EQ(buildCalls, 1);
    EXPECT_EQ(scratch.read("VORMEL.CFG"), twoModesFile);

    // Neither read nor written on the other displays.
    recordDevice(DeviceVesa, 2);
    // The file holds "kept" so a write over it would show.
    scratch.file("VORMEL.CFG", "kept");
    readModes("kept");
    // The modes are built from the board without touching the file.
    EXPECT_EQ(buildCalls, 2);
    EXPECT_EQ(scratch.read("VORMEL.CFG"), "kept");
}

// A disk that fills up after every count of bytes up to the file's whole length: the
// write says nothing, as ever, and a file that does not fit leaves the one before it as
// it was with nothing beside it; the one that fits replaces it whole.
TEST_F(ConfigFileTest, AFileCutShortByAFullDiskLeavesTheOneBefore) {
    // Longer than the new file, so that a file written over it in place shows.
    const std::string old(500, 'o');
    // The free space ranges over 0, 1, half the file, one byte short and exactly the file's
    // length.
    const uint64_t length = std::strlen(twoModesFile);
    for (const uint64_t space : {uint64_t(0), uint64_t(1), length / 2, length - 1, length}) {
        SCOPED_TRACE(space);
        // Each case reboots so the disk space limit of that case takes effect.
        machine::powerOff();
        machine::Config config;
        config.drives = {{'C', scratch.path().string()}};
        config.diskSpace = {{'C', space}};
        config.programPath = (scratch.path() / "vormel").string();
        machine::boot(config);
        scratch.file("VORMEL.CFG", old);
        // The path must be computed before writing; buildTwoModes fills the table directly,
        // without reading any file.
        computeConfigPath();
        buildTwoModes();
        // The write returns 0 and prints nothing even when the disk is full.
        EXPECT_EQ(printedBy([] { EXPECT_EQ(writeConfiguration(), 0); }), "");
        // Only the exact length fits, so every shorter space leaves the 500 o's.
        EXPECT_EQ(scratch.read("VORMEL.CFG"), space == length ? twoModesFile : old);
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            entries.push_back(entry.path().filename());
        }
        // The folder holds just VORMEL.CFG, so no partial file is left beside it.
        EXPECT_EQ(entries, std::vector<std::filesystem::path>{"VORMEL.CFG"});
    }
}

TEST_F(ConfigFileTest, TheNamedPaletteIsLoadedAtStartAndWrittenAtShutdown) {
    // A header, an entry count of 256, then entry i as i, 255 - i and 7.
    std::string file = "PAL\r\n256\r\n";
    for (int i = 0; i < 256; ++i) {
        file += std::to_string(i) + " " + std::to_string(255 - i) + " 7\r\n";
    }
    scratch.file("WARM.PAL", file);
    paletteFileName = strdup("C:\\WARM.PAL");
    recordDevice(DeviceVesa, 2);
    driverTable = GraphicsDriver{};
    CapturedStdout captured;
    // Starting the device loads the named palette file.
    const int16_t started = startDevice();
    // Drains the startup messages so they do not reach the test output.
    captured.text();
    ASSERT_EQ(started, 0);
    // Entry 3 reads 3, 255 - 3 = 252 and 7.
    EXPECT_EQ(currentPalette.entries[3].red, 3);
    EXPECT_EQ(currentPalette.entries[3].green, 252);
    EXPECT_EQ(currentPalette.entries[3].blue, 7);
    // The red table follows the loaded palette: entry 200 has red 200.
    EXPECT_EQ(paletteRed[200], 200);

    currentPalette.entries[1] = PaletteEntry{9, 8, 7};
    shutDownDevice();
    // Only entry 1's line changes in the written file, from "1 254 7" to "9 8 7".
    file.replace(file.find("1 254 7"), 7, "9 8 7");
    EXPECT_EQ(scratch.read("WARM.PAL"), file);
}

TEST_F(ConfigFileTest, APaletteFileThatCannotBeReadIsPassedOver) {
    // The third line holds two numbers where three are read.
    scratch.file("BROKEN.PAL", "PAL\r\n256\r\n1 2\r\n");
    for (const char* name : {"C:\\MISSING.PAL", "C:\\BROKEN.PAL"}) {
        SCOPED_TRACE(name);
        forgetNames();
        paletteFileName = strdup(name);
        recordDevice(DeviceVesa, 2);
        driverTable = GraphicsDriver{};
        CapturedStdout captured;
        const int16_t started = startDevice();
        captured.text();
        ASSERT_EQ(started, 0);
        // Whether the file is missing or short, the palette stays the built-in uniform one.
        EXPECT_EQ(0, std::memcmp(&currentPalette, builtInPalette(PaletteUniform), sizeof(Palette)));
        graphicsDriver->shutdown();
    }
}

TEST_F(ConfigFileTest, ADeviceThatFailedToStartLeavesThePaletteFileAlone) {
    scratch.file("WARM.PAL", "PAL\r\n1\r\n1 2 3\r\n");
    paletteFileName = strdup("C:\\WARM.PAL");
    recordDevice(DevicePgl, 2); // no PGL board: the start fails
    driverTable = GraphicsDriver{};
    // The start fails with -1.
    EXPECT_EQ(startDevice(), -1);
    shutDownDevice();
    // A shutdown after a failed start leaves the palette file's bytes as they were.
    EXPECT_EQ(scratch.read("WARM.PAL"), "PAL\r\n1\r\n1 2 3\r\n");
}

} // namespace
