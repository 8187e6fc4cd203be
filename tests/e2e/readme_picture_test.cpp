// The picture at the top of the README is what this run on the TIGA board (the window's
// display) shows: a true-colour picture placed with its bottom-right corner at the click,
// a circle, a filled rectangle, chained lines, and the main menu open with its draw menu.
// The run checks the committed file, so the picture cannot fall behind the program.
#include "support/corner_menu_script.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A 200 x 150 colour ramp as a top-down 24-bit TGA: red across, green down, blue falling.
std::string rampTga() {
    constexpr int width = 200, height = 150;
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = char(width), bytes[13] = char(width >> 8);
    bytes[14] = char(height), bytes[15] = char(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20; // rows from the top
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes += char(255 * (width - 1 - x) / (width - 1)); // blue
            bytes += char(255 * y / (height - 1));              // green
            bytes += char(255 * x / (width - 1));               // red
        }
    }
    return bytes;
}

// The colour picker of the state menu, in the corner.
std::string colourAt(int x, int y) {
    return mainMenu(1) + pick(290, 127) + clickAt(x, y) + "idle 20\n";
}
// The draw menu beside the main menu: item k at (265, 112 + 15k).
std::string tool(int item) {
    return mainMenu(0) + pick(265, 112 + 15 * item);
}
constexpr int lineTool = 0, circleTool = 4, rectTool = 6;

const std::string script =
    // the load dialog from the main menu at the centre; the one TGA is the list's third row
    "click right 320 240\nidle 30\nclick left 380 311\nidle 30\n"
    "click left 319 167\nidle 10\nkey *.TGA\nkey <Enter>\nidle 30\n"
    "click left 298 225\nidle 10\nclick left 298 225\nidle 30\n" +
    clickAt(620, 200) +
    "idle 20\n"
    // a circle in colour 53: its centre, then a point on it
    + colourAt(88, 56) + tool(circleTool) + clickAt(150, 330) + clickAt(210, 330) +
    "idle 20\n"
    // a filled rectangle in another colour: one corner, then the other
    + colourAt(200, 100) + mainMenu(1) + "click left 290 157\nidle 30\n" + pick(410, 172) +
    moveTo(600, 400) + "idle 30\n" + tool(rectTool) + clickAt(300, 280) + clickAt(420, 380) +
    "idle 20\n"
    // lines chain from click to click until a right click
    + tool(lineTool) + clickAt(440, 440) + clickAt(520, 240) + clickAt(600, 440) +
    clickAt(600, 440, "right") +
    "idle 20\n"
    // the main menu and its draw menu, open
    + "click right 40 40\nidle 30\nclick left 100 51\nidle 30\nmove 205 112\nidle 20\n"
      "screenshot vormel.png\n"
      "move 600 460\nidle 30\n" +
    quit;

TEST(ReadmePicture, TheCommittedPictureIsWhatTheProgramShows) {
    const ProgramRun run = runProgram(script, {"--display=tiga"}, {{"RAMP.TGA", rampTga()}});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    const Image shown = readPng(run.folder / "vormel.png");
    const auto committed =
        std::filesystem::path(VORMEL_TEST_DATA).parent_path().parent_path() / "docs/vormel.png";
    const Image picture = readPng(committed);
    ASSERT_EQ(shown.width, 640);
    EXPECT_TRUE(picture.width == shown.width && picture.height == shown.height &&
                picture.rgb == shown.rgb)
        << "docs/vormel.png is stale: copy " << (run.folder / "vormel.png").string() << " over it";
}

} // namespace
