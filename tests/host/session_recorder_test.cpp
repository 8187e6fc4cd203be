// A session recorded as the window host records it, then replayed by the script
// host: a stand-in program that notes what it sees at every idle point, and draws
// it, must see and draw the same in both runs.
#include "host/session_recorder.h"

#include "host/input_pacer.h"
#include "host/screen_capture.h"
#include "host/script.h"
#include "host/script_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long runLength = 400; // idle points the stand-in passes

struct Seen {
    int buttons = 0;
    uint16_t countX = 0;
    uint16_t countY = 0;
};
Seen seen;

void eventRoutine(const pc::Regs& regs) {
    seen.buttons = regs.bx;
    seen.countX = regs.si;
    seen.countY = regs.di;
}

// What the stand-in saw at each of its idle points, one line each.
std::vector<std::string> runStandIn() {
    seen = Seen{};
    pc::Regs regs;
    regs.ax = 0x4F02;
    regs.bx = 0x101; // 640x480, 256 colours
    pc::intr(0x10, regs);
    regs = pc::Regs{};
    regs.ax = 12;
    regs.cx = 0x1F;
    regs.routine = eventRoutine;
    pc::intr(0x33, regs);
    auto* video = static_cast<uint8_t*>(pc::farPointer(0xA000, 0));
    std::vector<std::string> log;
    for (long point = 0; point < runLength; ++point) {
        pc::idle();
        std::string line = std::to_string(seen.buttons) + " " + std::to_string(seen.countX) + " " +
                           std::to_string(seen.countY);
        // Reading a key passes idle points of its own, as the program's do.
        while (pc::keyWaiting()) {
            int key = pc::readKey();
            line += " k" + std::to_string(key);
            video[point % 640] = uint8_t(key);
        }
        video[640 + (seen.countX & 511)] = uint8_t(seen.buttons + 1);
        log.push_back(line);
    }
    return log;
}

// The window host's part: desktop input arrives at chosen idle points, the pacer
// hands it over, the recorder writes down what went when.
class LiveHost : public machine::Host {
  public:
    using Arrival = std::function<void(host::InputPacer&, host::SessionRecorder&, long)>;

    LiveHost(host::SessionRecorder& recorder, std::multimap<long, Arrival> arrivals)
        : recorder_(recorder), arrivals_(std::move(arrivals)) {}

    void idle() override {
        ++idlePoints_;
        auto [first, last] = arrivals_.equal_range(idlePoints_);
        for (auto arrival = first; arrival != last; ++arrival) {
            arrival->second(pacer_, recorder_, idlePoints_);
        }
        for (const host::InputEvent& event : pacer_.deliver()) {
            recorder_.event(idlePoints_, event);
        }
    }

    long idlePoints() const { return idlePoints_; }

  private:
    host::SessionRecorder& recorder_;
    std::multimap<long, Arrival> arrivals_;
    host::InputPacer pacer_;
    long idlePoints_ = 0;
};

std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SessionRecorder : public testing::Test {
  protected:
    void SetUp() override {
        // A folder per test: tests run in parallel processes.
        folder_ = fs::path(testing::TempDir()) /
                  (std::string("session_recorder_") +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> record(std::multimap<long, LiveHost::Arrival> arrivals) {
        std::string error;
        auto recorder = host::SessionRecorder::create((folder_ / "session.txt").string(),
                                                      {"--vram-kb=2048", "-v"}, error);
        EXPECT_TRUE(recorder) << error;
        machine::boot(machine::Config{});
        LiveHost live(*recorder, std::move(arrivals));
        machine::attachHost(&live);
        std::vector<std::string> log = runStandIn();
        recorder->end(live.idlePoints(), "the program ended here");
        machine::attachHost(nullptr);
        machine::powerOff();
        return log;
    }

    std::vector<std::string> replay() {
        machine::boot(machine::Config{});
        host::ScriptHost script(host::loadScript((folder_ / "session.txt").string()));
        machine::attachHost(&script);
        std::vector<std::string> log = runStandIn();
        machine::attachHost(nullptr);
        machine::powerOff();
        return log;
    }

    fs::path folder_;
};

LiveHost::Arrival motion(int countX, int countY) {
    return [=](host::InputPacer& pacer, host::SessionRecorder&, long) {
        pacer.motion(countX, countY);
    };
}
LiveHost::Arrival button(machine::MouseButton which, bool down) {
    return
        [=](host::InputPacer& pacer, host::SessionRecorder&, long) { pacer.button(which, down); };
}
LiveHost::Arrival keys(std::vector<host::KeyStroke> strokes) {
    return [=](host::InputPacer& pacer, host::SessionRecorder&, long) {
        for (const host::KeyStroke& key : strokes) {
            pacer.key(key.ascii, key.scanCode);
        }
    };
}
LiveHost::Arrival screenshot(std::string path) {
    return [=](host::InputPacer&, host::SessionRecorder& recorder, long idlePoint) {
        std::string error;
        ASSERT_TRUE(host::saveScreen(path + ".live.png", error)) << error;
        recorder.screenshot(idlePoint, path);
    };
}

TEST_F(SessionRecorder, ReplaySeesEveryEventAtTheIdlePointItWentInTheSession) {
    using machine::MouseButton;
    const std::string shot = (folder_ / "shot.png").string();
    std::multimap<long, LiveHost::Arrival> arrivals = {
        {3, motion(5, -2)}, // before the first point a script can deliver at
        {3, keys({{'a', 0x1E}})},
        {20, button(MouseButton::Left, true)}, // a quick click: press and release at once
        {20, button(MouseButton::Left, false)},
        {21, motion(7, 1)}, // waits behind the click
        {22, motion(-1, 3)},
        {60, keys({{'<', 0x33}, {'U', 0x16}, {'p', 0x19}, {'>', 0x34}, {' ', 0x39}})},
        {61, keys({{0, 0x48}, {19, 0x1F}, {9, 0x0F}})},
        {70, screenshot(shot)},
        {90, button(MouseButton::Right, true)},
        {91, screenshot(shot + ".second")},
        {92, keys({{'#', 0x04}})},
        {150, button(MouseButton::Right, false)},
        {150, motion(300, 0)},
    };
    const std::vector<std::string> live = record(arrivals);
    const std::string script = contents(folder_ / "session.txt");
    const std::vector<std::string> replayed = replay();
    EXPECT_EQ(replayed, live) << script;
    EXPECT_EQ(contents(shot), contents(shot + ".live.png")) << script;
    EXPECT_EQ(contents(shot + ".second"), contents(shot + ".second.live.png")) << script;
    EXPECT_FALSE(contents(shot).empty());

    // Readable as a user would write it, with the options to replay it with.
    EXPECT_NE(
        script.find("--script=" + (folder_ / "session.txt").string() + " --vram-kb=2048 -v\n"),
        std::string::npos)
        << script;
    EXPECT_NE(script.find("\npace 0\n"), std::string::npos);
    EXPECT_NE(script.find("\nkey <\nkey Up><Space>\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey <Up><Ctrl+S><Tab>\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndown left\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nmotion 6 4\n"), std::string::npos) << script; // added up
    EXPECT_TRUE(script.ends_with("\n# the program ended here\n")) << script;
}

TEST_F(SessionRecorder, AFileThatCannotBeCreatedIsReported) {
    std::string error;
    auto recorder =
        host::SessionRecorder::create((folder_ / "none" / "session.txt").string(), {}, error);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(error.rfind("cannot write the recording " + (folder_ / "none").string(), 0), 0u)
        << error;
}

} // namespace
