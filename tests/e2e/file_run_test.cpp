// Files through the dialog, end to end: RAW images, PAL palettes, the notices.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string keyThenClick = "key q\nclick left\n";

// The uniform palette entry as the 6-bit DAC shows it.
unsigned uniformColour(int index) {
    const int redGreen[8] = {0, 32, 64, 96, 128, 160, 192, 255};
    const int blue[4] = {0, 64, 128, 255};
    auto dac = [](int c) { return unsigned(((c >> 2) << 2) | ((c >> 2) >> 4)); };
    return (dac(redGreen[(index >> 5) & 7]) << 16) | (dac(redGreen[(index >> 2) & 7]) << 8) |
           dac(blue[index & 3]);
}

// The main menu at (320, 240): items centred at x = 380, y = 251 + 15k. The dialog then
// opens at (232, 92): pattern line centred at (319, 167), list rows centred at x = 298,
// y = 197 + 14r, "OK" at (278, 369).
std::string mainItem(int k) {
    return "380 " + std::to_string(251 + 15 * k);
}
std::string listRow(int r) {
    return "298 " + std::to_string(197 + 14 * r);
}
std::string openDialog(int item) {
    return "click right 320 240\nidle 30\nclick left " + mainItem(item) + "\nidle 30\n";
}
std::string typePattern(const std::string& pattern) {
    return "click left 319 167\nidle 10\nkey " + pattern + "\nkey <Enter>\nidle 30\n";
}
std::string loadRow(int row) {
    return "click left " + listRow(row) + "\nidle 10\nclick left " + listRow(row) + "\nidle 30\n";
}
const int loadItem = 4, saveItem = 5;

std::string rawImage(int width, int height, int (*index)(int x, int y)) {
    std::string bytes = {char(width), char(width >> 8), char(height), char(height >> 8)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes += char(index(x, y));
        }
    }
    return bytes;
}
int pattern(int x, int y) {
    return (x * 16 + y * 3) & 255;
}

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
    EXPECT_EQ(loaded.pixel(99, 100), 0u);

    const std::string saved = readFile(run.folder / "OUT.RAW");
    ASSERT_EQ(saved.size(), 4u + 8 * 4);
    EXPECT_EQ(saved.substr(0, 4), std::string("\x08\x00\x04\x00", 4));
    EXPECT_EQ(uint8_t(saved[4]), pattern(4, 4));
    EXPECT_EQ(uint8_t(saved[4 + 8 * 3 + 7]), pattern(11, 7));

    const Image final = readPng(run.folder / "final.png");
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(final.pixel(200 + x, 200 + y), loaded.pixel(104 + x, 104 + y))
                << x << "," << y;
        }
    }
    EXPECT_EQ(final.pixel(208, 200), 0u);
}

} // namespace
