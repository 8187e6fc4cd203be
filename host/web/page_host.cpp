#include "host/web/page_host.h"

#include "host/key_names.h"
#include "host/screen_capture.h"
#include "host/web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace host {

namespace {

// While the program works, the browser gets control back this often (milliseconds):
// its events come in and the canvas is drawn. Each return unwinds and rewinds the
// program's call stack, so not much more often than the page is drawn.
constexpr double yieldInterval = 16;
// The page's input is fetched at most this often while the program runs flat out.
constexpr double inputInterval = 1;
// The picture is compared and presented at most once a frame, and while a script runs,
// a few times a second: a comparison costs a scanout. After a quiet while (no input,
// no change) the next comparison is due after a quarter of that while, at most two
// seconds later: a program waiting for a click leaves the browser idle.
constexpr double refreshInterval = 16.667;
constexpr double scriptRefreshInterval = 100;
constexpr double longestRefreshInterval = 2000;
constexpr double quietPerRefreshInterval = 4;
// A program that has polled this long with no input and no new picture waits for
// input: the host then waits for the page's next event or the next comparison.
constexpr double quietBeforeWaiting = 1;
// The clock is read at every this many idle points: the program passes them in
// quick succession, and each reading is a call out of the PC into the browser.
constexpr long idlePointsPerClockReading = 16;

// The C library's byte compare goes one byte at a time in the page; eight at a time, a
// whole frame's comparison costs little enough to make while the program waits.
bool sameBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t left, right;
        std::memcpy(&left, a.data() + i, 8);
        std::memcpy(&right, b.data() + i, 8);
        if (left != right) {
            return false;
        }
    }
    for (; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

PageHost::PageHost(std::unique_ptr<ScriptHost> script) : script_(std::move(script)) {
    double now = emscripten_get_now();
    lastYield_ = lastInputCheck_ = nextRefresh_ = lastActivity_ = now;
}

void PageHost::recordInto(std::unique_ptr<SessionRecorder> recorder) {
    recorder_ = std::move(recorder);
}

void PageHost::finishRecording(const char* reason) {
    if (recorder_ && !recorder_->end(idlePoints_, reason)) {
        std::fputs("vormel: the recording could not be written in full\n", stderr);
    }
    recorder_.reset();
}

void PageHost::idle() {
    ++idlePoints_;
    if (script_) {
        if (idlePoints_ % idlePointsPerClockReading == 0) {
            keepPageInformed(emscripten_get_now());
        }
        script_->idle(); // throws when the script is used up and the program waits
        return;
    }
    // Without a script, input may be waiting to go: the clock is read every time.
    const double now = emscripten_get_now();
    keepPageInformed(now);
    deliverInput();
    if (input_.pending() || machine::inputPending()) {
        noteActivity(now);
    } else if (!pictureChanging_ && now - lastActivity_ >= quietBeforeWaiting) {
        pageWaitForInput(std::max(nextRefresh_ - now, 0.0));
        lastYield_ = lastInputCheck_ = emscripten_get_now();
        takePageInput();
        throwIfStopped();
    }
}

// The page's input taken, the picture compared and the browser given its turn when
// they are due.
void PageHost::keepPageInformed(double now) {
    if (now - lastInputCheck_ >= inputInterval) {
        lastInputCheck_ = now;
        takePageInput();
        throwIfStopped();
    }
    if (now >= nextRefresh_) {
        refreshPicture();
        const double shortest = script_ ? scriptRefreshInterval : refreshInterval;
        nextRefresh_ = now + std::clamp((now - lastActivity_) / quietPerRefreshInterval, shortest,
                                        longestRefreshInterval);
    }
    if (now - lastYield_ >= yieldInterval) {
        pageYield();
        lastYield_ = emscripten_get_now();
    }
}

void PageHost::throwIfStopped() {
    if (stopRequested_) {
        finishRecording("the page stopped the program here");
        throw machine::ProgramExit{0};
    }
}

void PageHost::takePageInput() {
    std::istringstream lines(takePageText(pageInput));
    for (std::string line; std::getline(lines, line);) {
        handleInputLine(line);
    }
}

// One line per event: "m DX DY" motion counts (pointer locked), "p X Y" where the
// pointer is in PC pixels (not locked), "b L|R 1|0" a button, "k NAME" a named key,
// "c CODE" a typed character, "r" buttons released (the lock was lost), "q" stop.
void PageHost::handleInputLine(const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "m") {
        int countX = 0;
        int countY = 0;
        if (words >> countX >> countY && (countX != 0 || countY != 0)) {
            input_.motion(countX, countY);
        }
    } else if (kind == "p") {
        int x = 0;
        int y = 0;
        if (words >> x >> y) {
            pointerTarget_ = {x, y};
            followPointer();
        }
    } else if (kind == "b") {
        std::string which;
        int down = 0;
        if (words >> which >> down) {
            bool left = which == "L";
            bool& held = left ? leftDown_ : rightDown_;
            if (held != (down != 0)) {
                held = down != 0;
                input_.button(left ? machine::MouseButton::Left : machine::MouseButton::Right,
                              held);
            }
        }
    } else if (kind == "k") {
        std::string name;
        if (words >> name) {
            if (auto key = keyStrokeForName(name)) {
                input_.key(key->ascii, key->scanCode);
            }
        }
    } else if (kind == "c") {
        int code = 0;
        if (words >> code && code > 0 && code < 0x80) {
            KeyStroke key = keyStrokeForCharacter(char(code));
            input_.key(key.ascii, key.scanCode);
        }
    } else if (kind == "r") {
        for (bool* held : {&leftDown_, &rightDown_}) {
            if (*held) {
                *held = false;
                input_.button(held == &leftDown_ ? machine::MouseButton::Left
                                                 : machine::MouseButton::Right,
                              false);
            }
        }
    } else if (kind == "q") {
        stopRequested_ = true;
    }
    noteActivity(emscripten_get_now());
}

// Motion that takes the PC's cursor from where it will be, once the motion already
// on its way has gone, to the pointer. The driver keeps its cursor within its ranges,
// so the next move starts again from where the cursor really is.
void PageHost::followPointer() {
    if (!pointerTarget_) {
        return;
    }
    if (!input_.pending()) {
        expectedX_ = machine::mouseCursorX();
        expectedY_ = machine::mouseCursorY();
    }
    int countX = pointerTarget_->first - expectedX_;
    int countY = pointerTarget_->second - expectedY_;
    if (countX != 0 || countY != 0) {
        input_.motion(countX, countY);
        expectedX_ += countX;
        expectedY_ += countY;
    }
}

void PageHost::deliverInput() {
    for (const InputEvent& event : input_.deliver()) {
        if (recorder_) {
            recorder_->event(idlePoints_, event);
        }
    }
}

void PageHost::noteActivity(double now) {
    lastActivity_ = now;
}

void PageHost::refreshPicture() {
    pictureChanging_ = false;
    if (!machine::scanout(scratch_)) {
        return; // text mode: the text is on the page's message lines
    }
    if (scratch_.width == shown_.width && scratch_.height == shown_.height &&
        sameBytes(scratch_.rgb, shown_.rgb)) {
        return;
    }
    pictureChanging_ = true;
    std::swap(shown_, scratch_);
    present();
    noteActivity(emscripten_get_now());
}

void PageHost::present() {
    const size_t pixels = size_t(shown_.width) * size_t(shown_.height);
    rgba_.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        rgba_[i * 4] = shown_.rgb[i * 3];
        rgba_[i * 4 + 1] = shown_.rgb[i * 3 + 1];
        rgba_[i * 4 + 2] = shown_.rgb[i * 3 + 2];
        rgba_[i * 4 + 3] = 255;
    }
    pagePresent(rgba_.data(), shown_.width, shown_.height);
}

void PageHost::presentFinalScreen() {
    if (captureScreen(scratch_)) {
        std::swap(shown_, scratch_);
        present();
    }
}

} // namespace host
