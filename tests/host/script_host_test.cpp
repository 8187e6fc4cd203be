// The script host driving a small stand-in program on the emulated PC: the
// program polls at idle points as the real one does, and records what it sees.
#include "host/script_host.h"

#include "machine/machine.h"
#include "machine/pc.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the stand-in's event routine keeps, like the program's own mouse record.
struct PointerState {
    int buttons = 0;
    int x = 0;
    int y = 0;
    uint16_t lastCountX = 0;
    uint16_t lastCountY = 0;
};
PointerState pointer;

// Keeps the pointer within the screen from raw counts, as the program does.
void eventRoutine(const pc::Regs& regs) {
    pointer.x += int16_t(uint16_t(regs.si - pointer.lastCountX));
    pointer.y += int16_t(uint16_t(regs.di - pointer.lastCountY));
    pointer.x = std::clamp(pointer.x, 0, 639);
    pointer.y = std::clamp(pointer.y, 0, 479);
    pointer.lastCountX = regs.si;
    pointer.lastCountY = regs.di;
    pointer.buttons = regs.bx;
}

void mouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    if (function == 12) {
        regs.routine = eventRoutine;
    }
    pc::intr(0x33, regs);
}

struct StandIn {
    int idlePointsBeforeMouse = 0;
    bool graphics = false;
};

struct Observed {
    int status = -1;
    std::string errors;
    std::vector<int> buttonChanges; // button bits each time the polled state changed
    std::vector<int> keys;
    int x = 0; // the stand-in's pointer
    int y = 0;
    int cursorX = 0; // the mouse driver's
    int cursorY = 0;
    long idlePoints = 0;
};

// Polls forever, the way the program waits for a click; the host ends the run.
void runStandIn(const StandIn& standIn) {
    for (int point = 0; point < standIn.idlePointsBeforeMouse; ++point) {
        pc::idle();
    }
    if (standIn.graphics) {
        pc::Regs regs;
        regs.ax = 0x4F02;
        regs.bx = 0x101; // 640x480, 256 colours
        pc::intr(0x10, regs);
        auto* video = static_cast<uint8_t*>(pc::farPointer(0xA000, 0));
        for (int x = 0; x < 640; ++x) {
            video[640 * 10 + x] = uint8_t(x);
        }
    }
    pointer = PointerState{};
    mouseCall(0);
    mouseCall(7, 0, 639);
    mouseCall(8, 0, 479);
    mouseCall(4, 320, 240);
    pointer.x = 320;
    pointer.y = 240;
    mouseCall(12, 0x1F);
}

Observed run(const std::string& scriptText, const StandIn& standIn = {}) {
    Observed observed;
    machine::Config config;
    machine::boot(config);
    host::ScriptHost host(host::parseScript(scriptText, "run.txt"));
    machine::attachHost(&host);
    testing::internal::CaptureStderr();
    try {
        runStandIn(standIn);
        int lastButtons = 0;
        for (;;) {
            pc::idle();
            if (pointer.buttons != lastButtons) {
                lastButtons = pointer.buttons;
                observed.buttonChanges.push_back(lastButtons);
            }
            while (pc::keyWaiting()) {
                observed.keys.push_back(pc::readKey());
            }
        }
    } catch (const machine::ProgramExit& exit) {
        observed.status = exit.status;
    }
    observed.errors = testing::internal::GetCapturedStderr();
    observed.x = pointer.x;
    observed.y = pointer.y;
    observed.cursorX = machine::mouseCursorX();
    observed.cursorY = machine::mouseCursorY();
    observed.idlePoints = host.idlePointsPassed();
    machine::attachHost(nullptr);
    machine::powerOff();
    return observed;
}

TEST(ScriptHost, ThePollingProgramSeesEveryPressAndRelease) {
    Observed observed = run("click left\n"
                            "click right 100 50\n"
                            "down left\n"
                            "down right\n"
                            "up left\n"
                            "up right\n");
    EXPECT_EQ(observed.buttonChanges, (std::vector<int>{1, 0, 2, 0, 1, 3, 2, 0}));
    EXPECT_EQ(observed.status, 3);
}

TEST(ScriptHost, MoveBringsThePointerToThePlaceFromWhereverItIs) {
    Observed observed = run("move 100 50\n"
                            "motion 7 -3\n"
                            "move 639 0\n"
                            "move 600 400\n");
    EXPECT_EQ(observed.x, 600);
    EXPECT_EQ(observed.y, 400);
    EXPECT_EQ(observed.cursorX, 600);
    EXPECT_EQ(observed.cursorY, 400);

    // Beyond the driver's range the cursor stops at the edge; the next move starts
    // from there.
    observed = run("move 5000 -20\nmove 10 10\n");
    EXPECT_EQ(observed.x, 10);
    EXPECT_EQ(observed.y, 10);
}

TEST(ScriptHost, MouseEventsWaitForTheProgramsEventRoutine) {
    StandIn lateMouse;
    lateMouse.idlePointsBeforeMouse = 200;
    Observed observed = run("click left 30 40\n", lateMouse);
    EXPECT_EQ(observed.buttonChanges, (std::vector<int>{1, 0}));
    EXPECT_EQ(observed.x, 30);
    EXPECT_EQ(observed.y, 40);
}

TEST(ScriptHost, KeysReachTheKeyboardInOrder) {
    Observed observed = run("key Hi <Esc>\nkey <Backspace><Enter>\n");
    EXPECT_EQ(observed.keys, (std::vector<int>{'H', 'i', ' ', 27, 8, 13}));
}

TEST(ScriptHost, EventsArePacedByIdlePointsAndIdleWaits) {
    // One event per pacing interval, then the idle command, then the grace period.
    Observed paced = run("motion 1 0\nmotion 1 0\n");
    Observed waited = run("motion 1 0\nidle 1000\nmotion 1 0\n");
    long interval = host::ScriptHost::idlePointsPerEvent;
    EXPECT_EQ(paced.idlePoints, 3 * interval + host::ScriptHost::graceIdlePoints);
    EXPECT_EQ(waited.idlePoints - paced.idlePoints, 1000);
}

TEST(ScriptHost, PaceSetsTheIdlePointsAfterEachEvent) {
    const long interval = host::ScriptHost::idlePointsPerEvent;
    const long grace = host::ScriptHost::graceIdlePoints;
    // The first step still waits for its idle point; then only idle lines part events.
    EXPECT_EQ(run("pace 0\nmotion 1 0\nmotion 1 0\nkey ab\n").idlePoints, interval + grace);
    EXPECT_EQ(run("pace 3\nmotion 1 0\nmotion 1 0\n").idlePoints, interval + 6 + grace);
    EXPECT_EQ(run("motion 1 0\npace 0\nmotion 1 0\nidle 5\nmotion 1 0\n").idlePoints,
              2 * interval + 5 + grace);

    // At one idle point a press and its release reach the program together, and a
    // polling program sees nothing; one idle point apart it sees both.
    EXPECT_EQ(run("pace 0\ndown left\nup left\n").buttonChanges, std::vector<int>{});
    EXPECT_EQ(run("pace 0\ndown left\nidle 1\nup left\n").buttonChanges, (std::vector<int>{1, 0}));
}

TEST(ScriptHost, AUsedUpScriptEndsTheRunWithStatus3) {
    Observed observed = run("");
    EXPECT_EQ(observed.status, 3);
    EXPECT_EQ(observed.errors, "script ended while the program waits for input\n");
    EXPECT_EQ(observed.idlePoints,
              host::ScriptHost::idlePointsPerEvent + host::ScriptHost::graceIdlePoints);
}

TEST(ScriptHost, ScreenshotsAreReproducibleByteForByte) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "script_host_shots";
    std::filesystem::create_directories(folder);
    std::string first = (folder / "first.png").string();
    // Into a folder the screenshot makes, as the window's capture/.
    std::string second = (folder / "capture" / "second.png").string();
    StandIn graphics;
    graphics.graphics = true;
    const std::string moves = "move 100 100\nclick left\nkey x\n";
    EXPECT_EQ(run(moves + "screenshot " + first + "\n", graphics).status, 3);
    EXPECT_EQ(run(moves + "screenshot " + second + "\n", graphics).status, 3);
    auto bytes = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    };
    EXPECT_FALSE(bytes(first).empty());
    EXPECT_EQ(bytes(first), bytes(second));
    std::filesystem::remove_all(folder);
}

TEST(ScriptHost, AScreenshotWithoutAGraphicsScreenEndsTheRunNamingTheLine) {
    Observed observed = run("idle 3\nscreenshot never.png\n");
    EXPECT_EQ(observed.status, 2);
    EXPECT_EQ(observed.errors.rfind("run.txt:2: ", 0), 0u) << observed.errors;
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

} // namespace
