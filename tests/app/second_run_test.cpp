// Two runs of the program in one process, as a host that starts the PC again without a
// new process makes them: the second run starts from the program's start values, not
// from what the first one left, even when the first was cut off in the middle.
#include "app/startup.h"
#include "host/script.h"
#include "host/script_host.h"
#include "machine/machine.h"
#include "support/menu_script.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the program on a freshly booted PC with `script` until the host ends it: the
// program is still waiting in what the script left open. Returns the screen it left.
machine::Frame runUntilTheScriptEnds(const std::string& script) {
    ScratchFolder folder;
    machine::Config config;
    config.drives = {{'C', folder.path().string()}};
    config.programPath = (folder.path() / "vormel").string();
    machine::boot(config);
    host::ScriptHost host(host::parseScript(script, "run"));
    machine::attachHost(&host);
    char name[] = "VORMEL";
    char* argv[] = {name, nullptr};
    try {
        vormelMain(1, argv);
        ADD_FAILURE() << "the program ended before its script";
    } catch (const machine::ProgramExit&) {
    }
    machine::attachHost(nullptr);
    machine::Frame frame;
    EXPECT_TRUE(machine::lastGraphicsFrame(frame));
    machine::powerOff();
    return frame;
}

// What a run that went well shows: the draw menu open with its tick on the start tool.
const std::string openDrawMenu = "click right 320 240\nidle 30\nclick left 380 251\nidle 30\n";

TEST(SecondRunTest, StartsAsTheFirstDidWhateverTheRunBetweenLeft) {
    const machine::Frame first = runUntilTheScriptEnds(openDrawMenu);
    // Another tool ticked, then cut off with the main menu open: the pointer hidden.
    runUntilTheScriptEnds(drawItem(4) + "click right 320 240\nidle 30\n");
    const machine::Frame again = runUntilTheScriptEnds(openDrawMenu);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_TRUE(again.rgb == first.rgb) << "the screen differs from the first run's";
}

} // namespace
