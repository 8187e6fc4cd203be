// Two runs of the program in one process, as a host that starts the PC again without a
// new process makes them: the second run starts from the program's start values, not
// from what the first one left, even when the first was cut off in the middle.
#include "app/startup.h"
#include "edit/fatbits_editor.h"
#include "host/script.h"
#include "host/script_host.h"
#include "machine/machine.h"
#include "support/menu_script.h"
#include "support/png_image.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "support/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the program on a freshly booted PC with `script` until the host ends it: the
// program is still waiting in what the script left open. Returns the screen it left.
machine::Frame runUntilTheScriptEnds(const std::string& script) {
    ScratchFolder folder;
    const WorkingFolder inside(folder.path()); // where the script's screenshots go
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

// A run of a sequence: one of the scripts the page's tests run too, or one of its own,
// on a display, with or without a picture on C:.
struct SequenceRun {
    std::string name;   // the page's script of that name, or what the own script does
    std::string script; // empty: the page's script
    machine::DisplayKind display;
    int pglBoard;
    int emsKb; // 0: no expanded memory
    bool withPhoto;
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string scriptOf(const SequenceRun& run) {
    if (!run.script.empty()) {
        return run.script;
    }
    return fileText(std::filesystem::path(VORMEL_TEST_DATA) / "../web/scripts" / run.name);
}

std::string photoBytes() {
    return fileText(std::filesystem::path(VORMEL_TEST_DATA) / "gif/pil-photo-256.gif");
}

// What a run leaves when it is one of several in this process. A script that ends
// while the program waits cuts the run off there, as the page cuts a run off.
struct RunInThisProcess {
    machine::Frame frame;
    bool cutOff = false;
};

RunInThisProcess runInThisProcess(const SequenceRun& run, const std::string& script,
                                  const std::string& photo) {
    ScratchFolder folder;
    const WorkingFolder inside(folder.path()); // where the script's screenshots go
    if (run.withPhoto) {
        std::ofstream(folder.path() / "PHOTO.GIF", std::ios::binary) << photo;
    }
    machine::Config config;
    config.display = run.display;
    config.pglBoard = run.pglBoard;
    config.emsKb = run.emsKb;
    config.drives = {{'C', folder.path().string()}};
    config.programPath = (folder.path() / "vormel").string();
    machine::boot(config);
    host::ScriptHost host(host::parseScript(script, run.name));
    machine::attachHost(&host);
    char name[] = "VORMEL";
    char* argv[] = {name, nullptr};
    RunInThisProcess result;
    try {
        vormelMain(1, argv);
    } catch (const machine::ProgramExit&) {
        result.cutOff = true;
    }
    machine::attachHost(nullptr);
    EXPECT_TRUE(machine::lastGraphicsFrame(result.frame)) << run.name;
    machine::powerOff();
    return result;
}

// Runs them one after another in this process, each against the same run in a process
// of its own.
void expectEachAsInAProcessOfItsOwn(const std::vector<SequenceRun>& runs) {
    using machine::DisplayKind;
    const std::string photo = photoBytes();
    for (const SequenceRun& run : runs) {
        const std::string script = scriptOf(run);
        ASSERT_FALSE(script.empty()) << run.name;
        std::vector<std::string> arguments = {"--drive=C:.", "--screenshot=end.png"};
        arguments.push_back(run.display == DisplayKind::Vesa   ? "--display=vesa"
                            : run.display == DisplayKind::Tiga ? "--display=tiga"
                                                               : "--display=pgl");
        if (run.display == DisplayKind::Pgl) {
            arguments.push_back("--pgl-board=" + std::to_string(run.pglBoard));
        }
        arguments.push_back("--ems-kb=" + std::to_string(run.emsKb));
        std::vector<InputFile> files;
        if (run.withPhoto) {
            files.push_back({"PHOTO.GIF", photo});
        }
        const ProgramRun alone = runProgram(script, arguments, files);
        const Image expected = readPng(alone.folder / "end.png");
        const machine::Frame frame = runInThisProcess(run, script, photo).frame;
        EXPECT_EQ(frame.width, expected.width) << run.name;
        EXPECT_TRUE(frame.rgb == expected.rgb)
            << run.name << " differs on display " << int(run.display);
    }
}

// The same runs one after another in one process, as the page makes them, each
// against the same run in a process of its own.
// Each run keeps to its own folder: nothing of it lands where the process was started.
TEST(SecondRunTest, EveryRunOfASequenceShowsWhatItShowsInAProcessOfItsOwn) {
    using machine::DisplayKind;
    const ScratchFolder startedIn;
    const WorkingFolder inside(startedIn.path());
    expectEachAsInAProcessOfItsOwn({
        {"menus.script", "", DisplayKind::Vesa, 2, 4096, false},
        {"menus.script", "", DisplayKind::Tiga, 2, 4096, false},
        {"menus.script", "", DisplayKind::Pgl, 17, 4096, false},
        {"nested_menus.script", "", DisplayKind::Vesa, 2, 4096, false},
        {"gif_load.script", "", DisplayKind::Vesa, 2, 4096, true},
        {"draw_lines.script", "", DisplayKind::Vesa, 2, 4096, false},
        {"draw_rectangles.script", "", DisplayKind::Vesa, 2, 4096, false},
        {"draw_blocks.script", "", DisplayKind::Vesa, 2, 4096, false},
        {"fatbits.script", "", DisplayKind::Vesa, 2, 4096, true},
        {"gif_load.script", "", DisplayKind::Vesa, 2, 4096, true},
    });
    EXPECT_TRUE(std::filesystem::is_empty(startedIn.path()))
        << "the runs wrote into the folder the process was started in";
}

// Script lines that open the main menu at (320, 240) and leave it open.
const std::string mainMenuOpen = "click right 320 240\nidle 30\n";
// "load": the file dialog opens at the pointer, here listing the GIF files only.
const std::string fileDialogOpen = mainMenuOpen +
                                   "click left 380 311\nidle 30\nclick left 300 167\nidle 10\n"
                                   "key *.GIF\nkey <Enter>\nidle 30\n";
// The palette submenu's items are centred at x = 515, y = 311 + 15k.
std::string paletteItem(int k) {
    return stateItem(3) + "click left 515 " + std::to_string(311 + 15 * k) + "\nidle 30\n";
}
// A small triangle marked with "line poly", a right click closing it: the area stack
// takes its rows.
const std::string triangleMarked = markItem(2) +
                                   "click left 100 100\nidle 10\nclick left 140 100\nidle 10\n"
                                   "click left 120 118\nidle 10\nclick right\nidle 10\n";
// A rectangle over where the triangle is marked, then "push poly" and "pop poly" to
// (400, 300): with no polygon marked nothing moves.
const std::string polygonMoved =
    drawItem(6) + "click left 60 60\nidle 10\nclick left 130 110\nidle 10\n" + markItem(6) +
    markItem(7) + "move 400 300\nidle 10\nclick left\nidle 10\n";

// Runs cut off in the middle of something, each followed by clean runs: whatever the
// first one left open, the runs after it show what they show in a process of their own,
// and nothing the cut-off run allocated is still held.
TEST(SecondRunTest, RunsAfterOneCutOffInTheMiddleShowWhatTheyShowInAProcessOfTheirOwn) {
    using machine::DisplayKind;
    struct CutOffCase {
        SequenceRun cutOff;
        std::vector<SequenceRun> after;
    };
    const CutOffCase cases[] = {
        // The dialog's screen is saved in expanded memory; a PC without any must not
        // reach for the pages of one that is gone.
        {{"the file dialog open", fileDialogOpen, DisplayKind::Vesa, 2, 4096, true},
         {{"menus.script", "", DisplayKind::Vesa, 2, 0, false}}},
        {{"the fat bits editor open", editItem(0), DisplayKind::Vesa, 2, 4096, true},
         {{"draw_lines.script", "", DisplayKind::Vesa, 2, 4096, false}}},
        {{"the palette editor open, another palette pushed",
          paletteItem(1) + paletteItem(6) + editItem(1), DisplayKind::Vesa, 2, 4096, false},
         {{"a palette popped", paletteItem(7) + mainMenuOpen, DisplayKind::Vesa, 2, 4096, false}}},
        {{"a rectangle mid-drag, the button held, a polygon marked",
          triangleMarked + drawItem(6) +
              "click left 300 300\nidle 10\nmove 350 350\nidle 10\ndown left\nidle 30\n",
          DisplayKind::Vesa, 2, 4096, false},
         {{"a polygon pushed and popped", polygonMoved, DisplayKind::Vesa, 2, 4096, false}}},
        {{"a PGL menu open", mainMenuOpen, DisplayKind::Pgl, 17, 4096, false},
         {{"the file dialog open", fileDialogOpen, DisplayKind::Pgl, 17, 4096, true}}},
    };
    const std::string photo = photoBytes();
    for (const CutOffCase& sequence : cases) {
        SCOPED_TRACE("after a run cut off with " + sequence.cutOff.name);
        EXPECT_TRUE(runInThisProcess(sequence.cutOff, sequence.cutOff.script, photo).cutOff);
        expectEachAsInAProcessOfItsOwn(sequence.after);
        EXPECT_EQ(fatbitsBuffers.cellPixels, nullptr) << "the fat bits editor's buffers are held";
    }
}

} // namespace
