// Files through the dialog, end to end: RAW images, PAL palettes, the notices.
#include "support/dialog_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Builds a RAW file: width and height as two little-endian bytes each, then one index byte for
// each pixel, row by row. A 16 x 16 image is 4 + 256 bytes. The char casts keep only the low byte
// of each value.
std::string rawImage(int width, int height, int (*index)(int x, int y)) {
    std::string bytes = {char(width), char(width >> 8), char(height), char(height >> 8)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes += char(index(x, y));
        }
    }
    return bytes;
}
// Steps by 16 along a row and 3 down a column, so neighbours differ. It wraps every 16 columns:
// (16, 0) gives 0 again. For example, (4, 4) is 76 and (11, 7) is 197.
int pattern(int x, int y) {
    return (x * 16 + y * 3) & 255;
}

// The load click marks the image's bottom-right corner, so 116 places a 16 x 16 image at 100. The
// mark (104, 104)-(111, 107) includes both corners, giving 8 x 4. Loading the saved file with a
// click at (208, 204) places that 8 x 4 box at (200, 200).
TEST(FileRun, MarkedBoxSavedAsRawLoadsBackElsewhere) {
    const std::string script =
        // IN.RAW, 16 x 16, dragged so that its corner lands on (100, 100)
        openDialog(loadItem) + typePattern("*.RAW") + loadRow(2) +
        "click left 116 116\nidle 30\nscreenshot loaded.png\n"
        // mark (104, 104)-(111, 107)
        "click right 320 240\nidle 30\nclick left " +
        mainItem(2) +
        "\nidle 30\nclick left\nidle 30\nclick left 104 104\nidle 10\nclick left 111 107\nidle 30\n"
        // save it as OUT.RAW under the typed name
        + openDialog(saveItem) + typePattern("OUT.RAW") +
        "click left 278 369\nidle 30\n"
        // load it at (200, 200): the list now holds IN.RAW and OUT.RAW
        + openDialog(loadItem) + loadRow(3) +
        "click left 208 204\nidle 30\nscreenshot final.png\n" + keyThenClick;
    // The third argument names input files and their bytes for the run's folder.
    const ProgramRun run = runProgram(script, {}, {{"IN.RAW", rawImage(16, 16, pattern)}});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;

    const Image loaded = readPng(run.folder / "loaded.png");
    ASSERT_EQ(loaded.width, 640);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(loaded.pixel(100 + x, 100 + y), uniformColour(pattern(x, y)))
                << x << "," << y;
        }
    }
    // Just left of the image, the screen is still black.
    EXPECT_EQ(loaded.pixel(99, 100), 0u);

    const std::string saved = readFile(run.folder / "OUT.RAW");
    // 4 header bytes plus 8 x 4 pixels; a box one pixel too wide or tall would fail here.
    ASSERT_EQ(saved.size(), 4u + 8 * 4);
    EXPECT_EQ(saved.substr(0, 4), std::string("\x08\x00\x04\x00", 4));
    // Screen (104, 104) is image pixel (4, 4), so it is the first data byte.
    EXPECT_EQ(uint8_t(saved[4]), pattern(4, 4));
    // Row 3, column 7 of the saved box is image pixel (4 + 7, 4 + 3).
    EXPECT_EQ(uint8_t(saved[4 + 8 * 3 + 7]), pattern(11, 7));

    const Image final = readPng(run.folder / "final.png");
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(final.pixel(200 + x, 200 + y), loaded.pixel(104 + x, 104 + y))
                << x << "," << y;
        }
    }
    // The pixel just past the copy's eighth column is still black, so no more than 8 columns were
    // drawn.
    EXPECT_EQ(final.pixel(208, 200), 0u);
}

} // namespace

namespace {

constexpr unsigned white = 0xFFFFFF;
// The interface grey: (128, 128, 128) as the 6-bit DAC shows it.
constexpr unsigned uniformGrey = 0x828282;

// "acad 16 color" from the state menu's palette submenu, then out of the menus.
const std::string chooseAcad16 = "click right 100 100\nidle 30\nclick left 160 126\nidle 30\n"
                                 "click left 290 172\nidle 30\nclick left 460 218\nidle 30\n"
                                 "move 600 400\nidle 40\n";
// The main menu's body, to see which grey the interface uses.
const std::string menuShot = "click right 320 240\nidle 30\nscreenshot menu.png\n"
                             "move 600 450\nidle 40\n";

TEST(FileRun, PaletteSavedAsPalComesBackAfterAChange) {
    const std::string script = openDialog(saveItem) + typePattern("FIRST.PAL") +
                               "click left 278 369\nidle 30\n" + chooseAcad16 + menuShot +
                               "move 1 1\nidle 5\nscreenshot acad.png\n" + openDialog(loadItem) +
                               typePattern("FIRST.PAL") + loadRow(2) + menuShot + keyThenClick;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string saved = readFile(run.folder / "FIRST.PAL");
    EXPECT_EQ(saved.substr(0, 20), "PAL\r\n256\r\n0 0 0\r\n0 0");
    EXPECT_NE(saved.find("\r\n255 255 255\r\n"), std::string::npos);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 258);
    // A restored palette gives the menu its usual grey again.
    EXPECT_EQ(readPng(run.folder / "menu.png").pixel(330, 370), uniformGrey);
}

// Each case loads one file into a fresh run. Pixel (500, 100) shows the background colour, and the
// menu pixel shows the interface grey. A 16-entry file turns the background red but leaves the
// grey alone. A bad header ("PAX") or a truncated entry changes nothing. A 300-entry file reaches
// the menu's grey too, turning both blue.
TEST(FileRun, PalFilesChangeOnlyTheirEntriesAndDamagedOnesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        unsigned background, grey;
    };
    const Case cases[] = {
        {"RED.PAL", palFile(16, 255, 0, 0), 0xFF0000, uniformGrey},
        {"BAD.PAL", "PAX\r\n2\r\n1 2 3\r\n4 5 6\r\n", 0x000000, uniformGrey},
        {"SHORT.PAL", "PAL\r\n3\r\n255 0 0\r\n255 0", 0x000000, uniformGrey},
        {"WIDE.PAL", palFile(300, 0, 0, 255), 0x0000FF, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(openDialog(loadItem) + typePattern(c.name) + loadRow(2) +
                                              "move 600 450\nidle 10\nscreenshot loaded.png\n" +
                                              menuShot + keyThenClick,
                                          {}, {{c.name, c.bytes}});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(readPng(run.folder / "loaded.png").pixel(500, 100), c.background);
        EXPECT_EQ(readPng(run.folder / "menu.png").pixel(330, 370), c.grey);
    }
}

// Three notices: loading an unknown kind, saving an unknown kind, and saving a GIF with nothing
// marked. Each box's frame corner is white and its inside is interface grey. Y.GIF must not appear
// on disk in any case.
TEST(FileRun, NoticesForUnknownKindsAndAMissingMark) {
    struct Case {
        const char* what;
        std::string script;
        int frameX, frameY;
    };
    // Each box is centred on the pointer: after the dialog's list click (298, 225) for a
    // load, after "OK" (278, 369) for a save, clamped to the screen.
    const Case cases[] = {
        {"load", openDialog(loadItem) + typePattern("X.XYZ") + loadRow(2), 210, 108},
        {"save", openDialog(saveItem) + typePattern("X.XYZ") + "click left 278 369\nidle 30\n", 198,
         306},
        {"mark", openDialog(saveItem) + typePattern("Y.GIF") + "click left 278 369\nidle 30\n", 194,
         333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run =
            runProgram(c.script + "screenshot box.png\nclick left\nidle 30\n" + keyThenClick, {},
                       {{"X.XYZ", "data"}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const Image box = readPng(run.folder / "box.png");
        ASSERT_EQ(box.width, 640);
        EXPECT_EQ(box.pixel(c.frameX, c.frameY), white);
        EXPECT_EQ(box.pixel(c.frameX + 2, c.frameY + 2), uniformGrey);
        EXPECT_FALSE(std::filesystem::exists(run.folder / "Y.GIF"));
    }
}

// The before shot parks the pointer where OK is clicked. That way, an unchanged screen means
// nothing was drawn, and no file of that name may exist.
TEST(FileRun, SavingUnderReaderOnlyKindsWritesAndShowsNothing) {
    for (const char* name : {"A.TGA", "A.PCX", "A.BMP", "A.FNT"}) {
        SCOPED_TRACE(name);
        const ProgramRun run =
            runProgram("move 278 369\nidle 5\nscreenshot before.png\n" + openDialog(saveItem) +
                           typePattern(name) +
                           "click left 278 369\nidle 30\nscreenshot after.png\n" + keyThenClick,
                       {});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(readPng(run.folder / "after.png").rgb, readPng(run.folder / "before.png").rgb);
        EXPECT_FALSE(std::filesystem::exists(run.folder / name));
    }
}

} // namespace

namespace {

// The mark submenu opens at (410, 271) after a click on "mark"; its items are centred
// at x = 506, y = 282 + 15k.
const std::string markMenu =
    "click right 320 240\nidle 30\nclick left " + mainItem(2) + "\nidle 30\n";
// Saves to BOX.RAW; rawSize reads back the header of what was written.
const std::string saveAsRaw =
    openDialog(saveItem) + typePattern("BOX.RAW") + "click left 278 369\nidle 30\n";

// Returns "width x height" from the little-endian header. Returns "none" when fewer than four
// bytes come back, including when nothing was written.
std::string rawSize(const ProgramRun& run) {
    const std::string bytes = readFile(run.folder / "BOX.RAW");
    if (bytes.size() < 4) {
        return "none";
    }
    const int width = uint8_t(bytes[0]) | (uint8_t(bytes[1]) << 8);
    const int height = uint8_t(bytes[2]) | (uint8_t(bytes[3]) << 8);
    return std::to_string(width) + "x" + std::to_string(height);
}

// The marked box runs (100, 100)-(149, 139) inclusive, 50 x 40. The edit-box item is mark item 1,
// at y = 282 + 15. Dragging the top-left handle from 100 to 110 moves only that corner, giving 40
// x 30. Dragging the centre handle moves the box but keeps its size. A drag away from any handle
// changes nothing. The saved file's size shows which of these happened.
TEST(FileRun, HandlesResizeAndMoveTheMarkedBox) {
    const std::string markBox = markMenu + "click left\nidle 30\nclick left 100 100\nidle 10\n"
                                           "click left 149 139\nidle 30\n";
    const std::string editBox = markMenu + "click left 506 297\nidle 30\n";
    struct Case {
        const char* what;
        std::string drag;
        std::string size;
    };
    const Case cases[] = {
        {"top-left handle",
         "move 100 100\nidle 5\ndown left\nidle 5\nmove 105 105\nidle 5\n"
         "move 110 110\nidle 5\nup left\nidle 10\n",
         "40x30"},
        {"centre handle",
         "move 125 120\nidle 5\ndown left\nidle 5\nmove 200 150\nidle 5\n"
         "up left\nidle 10\n",
         "50x40"},
        {"no handle",
         "move 300 300\nidle 5\ndown left\nidle 5\nmove 320 320\nidle 5\n"
         "up left\nidle 10\n",
         "50x40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram(
            markBox + editBox + c.drag + "click right\nidle 30\n" + saveAsRaw + keyThenClick, {});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(rawSize(run), c.size);
    }
}

// The notice box is 168 x 72 and centred on (320, 240). Its top-left corner is therefore at (320 -
// 84, 240 - 36) = (236, 204).
TEST(FileRun, EditBoxWithoutAMarkSaysSoAndEditsAnyway) {
    const ProgramRun run = runProgram(markMenu +
                                          "click left 506 297\nidle 30\n"
                                          "screenshot notice.png\nclick left\nidle 30\n"
                                          "click right\nidle 30\n" +
                                          saveAsRaw + keyThenClick,
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    // " MARK " box centred on (320, 240): 168 x 72.
    EXPECT_EQ(readPng(run.folder / "notice.png").pixel(236, 204), white);
    // The box (0, 0, 0, 0) is now marked: nothing is written, and the save's notice says
    // so until the last click.
    EXPECT_EQ(rawSize(run), "none");
}

// Both host files hold the same 4 x 4 image. The clicks at (104, 104) and (204, 104) place copies
// at (100, 100) and (200, 100). Matching pixel (1, 2) in each copy shows that both names loaded.
TEST(FileRun, LongAndMixedCaseHostNamesListAndLoadThroughAliases) {
    const std::string image = rawImage(4, 4, pattern);
    const std::string script =
        openDialog(loadItem) + typePattern("*.RAW") + "screenshot list.png\n" + loadRow(2) +
        "click left 104 104\nidle 30\n" + openDialog(loadItem) + loadRow(3) +
        "click left 204 104\nidle 30\n" + "screenshot loaded.png\n" + keyThenClick;
    const ProgramRun run = runProgram(
        script, {}, {{"A picture with a long name.raw", image}, {"MixedCase.Raw", image}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image loaded = readPng(run.folder / "loaded.png");
    for (int x : {100, 200}) {
        EXPECT_EQ(loaded.pixel(x + 1, 100 + 2), uniformColour(pattern(1, 2))) << x;
    }
}

} // namespace

namespace {

// Each file is a 1 x 1 image whose only index is its number. Zero-padding F00 to F09 keeps the
// listing in numeric order. 23 entries over 11 rows allow 12 scroll steps. The 20 clicks go past
// that, so the list must stop with drive C: on the last row.
TEST(FileRun, ScrollingStopsWithTheLastEntryOnTheLastRow) {
    // 20 files, the root, the parent and drive C: make 23 entries for 11 visible rows.
    std::vector<InputFile> files;
    for (int i = 0; i < 20; ++i) {
        const std::string name = (i < 10 ? "F0" : "F") + std::to_string(i) + ".RAW";
        // The braced list gives the four header bytes: width 1 and height 1.
        files.push_back({name, std::string{1, 0, 1, 0} + char(i)});
    }
    std::string clicks;
    for (int i = 0; i < 20; ++i) {
        // The list's down arrow; the extra clicks beyond 12 must not scroll further.
        clicks += "click left 380 334\nidle 40\n"; // the down arrow
    }
    const std::string script =
        openDialog(loadItem) + typePattern("*.RAW") + clicks + "screenshot scrolled.png\n" +
        loadRow(9) + "click left 101 101\nidle 30\nscreenshot loaded.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, files);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Entry 21 (F19.RAW) sits on row 9, drive C: on the last row.
    EXPECT_EQ(readPng(run.folder / "loaded.png").pixel(100, 100), uniformColour(19));
}

} // namespace
