// The whole program, headless: start-up, the pointer, the ways a run ends.
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace {

// White and black are the only colours these checks expect around the pointer, as 24-bit RGB
// values read back from the screenshots.
constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;

// Appended to scripts that should end normally: every test that uses it expects status 0 once
// these two events have run.
const char* const keyThenClick = "key q\nclick left\n";

TEST(ProgramRun, KeyThenClickEndsWithTheExitText) {
    const ProgramRun run = runProgram("move 100 100\nidle 20\n" + std::string(keyThenClick), {});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.printed("using EMM\n"));
    EXPECT_TRUE(run.printed("selecting vesa\n"));
    EXPECT_TRUE(run.printed("VORMEL v1.0")) << run.output;
    // The per-mode lines only appear with -v, as the verbose test below shows.
    EXPECT_FALSE(run.printed("Mode 0:")); // not verbose
}

TEST(ProgramRun, PointerIsAnInvertedCrossThatFollowsTheMouse) {
    // The first screenshot is taken before any move, so the pointer still sits where the program
    // starts it: at (319, 239) on the 640 x 480 screen.
    const ProgramRun run = runProgram("screenshot start.png\n"
                                      "move 100 60\nidle 20\nscreenshot moved.png\n"
                                      "click left\nidle 20\nscreenshot clicked.png\n" +
                                          std::string(keyThenClick),
                                      {});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Image start = readPng(run.folder / "start.png");
    ASSERT_EQ(start.width, 640);
    ASSERT_EQ(start.height, 480);
    EXPECT_EQ(start.pixel(319 - 5, 239), white);
    EXPECT_EQ(start.pixel(319, 239 + 5), white);
    // Each arm of the cross reaches 5 pixels from the centre.
    EXPECT_EQ(start.pixel(319, 239), black); // inverted twice

    const Image moved = readPng(run.folder / "moved.png");
    ASSERT_EQ(moved.width, 640);
    // Moving the pointer restores what was under its old position, so an old arm pixel reads black
    // again.
    EXPECT_EQ(moved.pixel(319 - 5, 239), black);
    // d runs from -5 to 5, skipping the centre, so both arms are checked along their whole length.
    for (int d = -5; d <= 5; ++d) {
        if (d != 0) {
            EXPECT_EQ(moved.pixel(100 + d, 60), white) << d;
            EXPECT_EQ(moved.pixel(100, 60 + d), white) << d;
        }
    }
    // One pixel beyond the arm's reach of 5 must be untouched.
    EXPECT_EQ(moved.pixel(106, 60), black);
    EXPECT_EQ(moved.pixel(100, 60), black);

    // A left click runs the tool that does nothing.
    EXPECT_EQ(readPng(run.folder / "clicked.png").rgb, moved.rgb);
}

TEST(ProgramRun, ScriptThatRunsOutWhileWaitingEndsWithStatus3) {
    // The script never quits. The run ends when the script is exhausted, and --screenshot still
    // writes the final screen.
    const ProgramRun run = runProgram("move 10 10\n", {"--screenshot=last.png"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("script ended while the program waits for input"), std::string::npos);
    EXPECT_EQ(readPng(run.folder / "last.png").width, 640);
}

TEST(ProgramRun, ScreenshotsAreReproducible) {
    const std::string script = "move 200 150\nmotion 7 -3\nidle 5\n" + std::string(keyThenClick);
    // Both runs use the same script and options. Equal pixels and equal printed text mean nothing
    // in a run depends on time or chance.
    const ProgramRun first = runProgram(script, {"--screenshot=end.png"});
    const ProgramRun second = runProgram(script, {"--screenshot=end.png"});
    ASSERT_EQ(first.status, 0);
    const Image a = readPng(first.folder / "end.png"), b = readPng(second.folder / "end.png");
    ASSERT_EQ(a.width, 640);
    EXPECT_EQ(a.rgb, b.rgb);
    EXPECT_EQ(first.output, second.output);
}

TEST(ProgramRun, VerboseListsTheCardAndTheAcceptedModes) {
    const ProgramRun run = runProgram(keyThenClick, {"-v"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Nine modes are listed, but only the accepted ones get a "Mode n:" number: six here, 0 to 5.
    // #0102 is listed yet never accepted.
    for (const char* line :
         {"Signature: VESA\n", "Video Modes:\n", "\nMode 101:\n", "\nMode 13:\n", "\nMode 108:\n",
          "Memory Model    : 4 (packed pixel)\n", "Mode 0: VESA #0101, 640x480\n",
          "Mode 1: VESA #0100, 640x400\n", "Mode 2: VESA #0103, 800x600\n",
          "Mode 3: VESA #0105, 1024x768\n", "Mode 4: VESA #002E, 640x480\n",
          "Mode 5: VESA #0030, 800x600\n", "9 modes\n"}) {
        EXPECT_TRUE(run.printed(line)) << line;
    }
    EXPECT_FALSE(run.printed("Mode 6:"));
    EXPECT_FALSE(run.printed("VESA #0102"));
}

TEST(ProgramRun, PlainVgaOffersNoHiColorModes) {
    const ProgramRun run = runProgram(keyThenClick, {"-v", "--plain-vga"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // With --plain-vga, the accepted list stops after the 1024 x 768 mode.
    EXPECT_TRUE(run.printed("Mode 3: VESA #0105, 1024x768\n"));
    EXPECT_FALSE(run.printed("Mode 4:"));
}

TEST(ProgramRun, StartFailuresEndWithStatus0) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
        bool usesEms;
    };
    // usesEms tells whether "using EMM" is printed before the start fails. With --display=pgl it
    // is not.
    const Case cases[] = {
        {{"--no-mouse"}, "This program needs a Microsoft or compatible mouse!\n", true},
        {{"--display=none"}, "This program can't initialize graphics, PGL or TIGA!\n", false},
        {{"--display=pgl", "--no-mouse"},
         "This program needs a Microsoft or compatible mouse!\n",
         false},
    };
    for (const Case& c : cases) {
        // Failures are labelled with each case's first argument.
        SCOPED_TRACE(c.arguments[0]);
        const ProgramRun run = runProgram("", c.arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.printed(c.message)) << run.output;
        // Comparing against c.usesEms checks that the line is present in some cases and absent in
        // others.
        EXPECT_EQ(run.printed("using EMM\n"), c.usesEms);
        EXPECT_TRUE(run.printed("VORMEL v1.0"));
    }
}

TEST(ProgramRun, ExpandedMemoryCanBeLeftOutOrMissing) {
    const ProgramRun withoutOption = runProgram(keyThenClick, {"-e"});
    EXPECT_EQ(withoutOption.status, 0) << withoutOption.errors;
    EXPECT_FALSE(withoutOption.printed("using EMM"));

    // With 0 KB of expanded memory, the program still reports using EMM and prints no failure
    // message.
    const ProgramRun withoutManager = runProgram(keyThenClick, {"--ems-kb=0"});
    EXPECT_EQ(withoutManager.status, 0) << withoutManager.errors;
    EXPECT_TRUE(withoutManager.printed("using EMM\n"));
    EXPECT_FALSE(withoutManager.printed("can't"));
}

} // namespace
