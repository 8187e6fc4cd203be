/*
 * Turns a parsed script into a flat list of steps and feeds them to the machine from idle(),
 * counting idle points. The constructor expands each command, a click into an optional move plus
 * press and release and key text into one step per keystroke. Each step is stamped with the pace
 * in effect, which a pace line changes for later steps. idle() waits out wait_, runs steps until
 * one asks for a delay, and holds mouse steps while input would be lost.
 */
#include "host/script_host.h"

#include "host/screen_capture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace host {

ScriptHost::ScriptHost(const Script& script) : fileName_(script.fileName) {
    // A pace line adds no step; it sets the count of the steps after it.
    long pace = idlePointsPerEvent;
    for (const ScriptCommand& command : script.commands) {
        Step step;
        step.line = command.line;
        step.count = pace;
        switch (command.kind) {
        case ScriptCommandKind::Move:
        case ScriptCommandKind::Motion:
            step.kind =
                command.kind == ScriptCommandKind::Move ? StepKind::MoveTo : StepKind::Motion;
            step.x = command.x;
            step.y = command.y;
            steps_.push_back(step);
            break;
        case ScriptCommandKind::Down:
        case ScriptCommandKind::Up:
            step.kind = StepKind::Button;
            step.button = command.button;
            step.down = command.kind == ScriptCommandKind::Down;
            steps_.push_back(step);
            break;
        case ScriptCommandKind::Click:
            if (command.hasPosition) {
                step.kind = StepKind::MoveTo;
                step.x = command.x;
                step.y = command.y;
                steps_.push_back(step);
            }
            step.kind = StepKind::Button;
            step.button = command.button;
            step.down = true;
            steps_.push_back(step);
            step.down = false;
            steps_.push_back(step);
            break;
        case ScriptCommandKind::Key:
            step.kind = StepKind::Key;
            for (const KeyStroke& key : command.keys) {
                step.key = key;
                steps_.push_back(step);
            }
            break;
        case ScriptCommandKind::Idle:
            step.kind = StepKind::Idle;
            // An idle step counts its own N in place of the pace.
            step.count = command.idleCount;
            steps_.push_back(step);
            break;
        case ScriptCommandKind::Pace:
            pace = command.idleCount;
            break;
        case ScriptCommandKind::Screenshot:
            step.kind = StepKind::Screenshot;
            step.path = command.path;
            steps_.push_back(step);
            break;
        }
    }
}

bool ScriptHost::mouseNotReady(const Step& step) const {
    bool mouseStep = step.kind == StepKind::MoveTo || step.kind == StepKind::Motion ||
                     step.kind == StepKind::Button;
    // held_ is never reset, so mouse steps are held for at most mouseWaitIdlePoints idle points in
    // the whole run; after that they run even when input would be lost.
    return mouseStep && mouseInputWouldBeLost() && held_ < mouseWaitIdlePoints;
}

long ScriptHost::run(const Step& step) {
    switch (step.kind) {
    case StepKind::MoveTo:
        // MoveTo becomes motion relative to the machine's cursor: from (100, 50) to (120, 40) it
        // sends motion (20, -10).
        machine::mouseMotion(step.x - machine::mouseCursorX(), step.y - machine::mouseCursorY());
        return step.count;
    case StepKind::Motion:
        machine::mouseMotion(step.x, step.y);
        return step.count;
    case StepKind::Button:
        machine::mouseButton(step.button, step.down);
        return step.count;
    case StepKind::Key:
        machine::keyPress(step.key.ascii, step.key.scanCode);
        return step.count;
    case StepKind::Idle:
        return step.count;
    case StepKind::Screenshot: {
        // As Ctrl+F5 in the window makes capture/, so that a recording replays in a
        // fresh folder.
        std::error_code status;
        // A failure to make the folder is ignored here; it shows up when saveScreen cannot create
        // the file.
        std::filesystem::create_directories(std::filesystem::path(step.path).parent_path(), status);
        std::string error;
        if (!saveScreen(step.path, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", fileName_.c_str(), step.line, error.c_str());
            throw machine::ProgramExit{2};
        }
        // A screenshot adds no idle points, so the next step runs at the same idle point.
        return 0;
    }
    }
    return 0;
}

void ScriptHost::idle() {
    ++idlePoints_;
    // wait_ starts at idlePointsPerEvent - 1, so the first step runs at idle point
    // idlePointsPerEvent.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_];
        if (mouseNotReady(step)) {
            ++held_;
            return;
        }
        ++next_;
        // This idle point is the first of those that pass before the next step.
        if (long delay = run(step); delay > 0) {
            // Example: with pace 8, a step run at idle point 8 sets wait_ to 7. Idle points 9 to
            // 15 pass, and the next step runs at 16.
            wait_ = delay - 1;
            return;
        }
    }
    // afterEnd_ counts idle points after the last step; the run exits with status 3 on the first
    // one beyond graceIdlePoints. stdout is flushed first so the program's output comes out before
    // the message.
    if (++afterEnd_ > graceIdlePoints) {
        std::fflush(stdout);
        std::fputs("script ended while the program waits for input\n", stderr);
        throw machine::ProgramExit{3};
    }
}

} // namespace host
