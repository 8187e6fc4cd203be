/*
 * Writes a session as a script the script host can replay. create writes a heading with the replay
 * command and pace 0; event, screenshot and end then append lines as they happen. next_ tracks the
 * idle point at which the script host would run the next line. advanceTo writes idle lines to
 * bring next_ up to each event, so pacing alone reproduces the timing. Keystrokes at one idle
 * point share one key line, which any other line closes first.
 */
#include "host/session_recorder.h"

#include "host/event_pacing.h"
#include "host/key_names.h"
#include "host/script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

// As a shell reads it back.
std::string quoted(const std::string& argument) {
    // Words made only of the listed characters go out bare. Anything else, the empty string
    // included, goes in single quotes, and each embedded quote is written as '\'' to close, escape
    // and reopen.
    bool plain = !argument.empty() &&
                 argument.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_-+=/.,:%@") == std::string::npos;
    if (plain) {
        return argument;
    }
    std::string text = "'";
    for (char character : argument) {
        text += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return text + "'";
}

} // namespace

std::unique_ptr<SessionRecorder>
SessionRecorder::create(const std::string& path, const std::vector<std::string>& replayArguments,
                        std::string& error, const std::string& recordedIn) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The replay runs the recording itself as its script, followed by the given arguments.
    std::string command = "vormel --script=" + quoted(path);
    for (const std::string& argument : replayArguments) {
        command += " " + quoted(argument);
    }
    file << "# VORMEL session recorded in " << recordedIn
         << ". Replay it in a folder that holds\n"
            "# the files it was recorded with (the program sees the same files) with\n"
            "#   "
         << command
         << "\n"
            "# Each event goes at the idle point it went in the session.\n"
            "pace 0\n";
    // Flushing makes a failed heading write show here, at create, rather than later.
    file.flush();
    if (!file) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file)));
}

SessionRecorder::SessionRecorder(std::ofstream file)
    : file_(std::move(file)), next_(idlePointsPerEvent) {}

void SessionRecorder::closeKeyLine() {
    if (keyLineOpen_) {
        file_ << '\n';
        keyLineOpen_ = false;
    }
}

void SessionRecorder::line(const std::string& text) {
    closeKeyLine();
    file_ << text << '\n';
    file_.flush();
}

// Before the first line nothing runs earlier than the script host's first step.
void SessionRecorder::advanceTo(long idlePoint) {
    // Under pace 0 event lines add no idle points, so only idle lines move next_. Example: with
    // next_ at 8, an event at 20 writes 'idle 12' and next_ becomes 20; an event at 8 writes
    // nothing. Gaps above largestIdleCount are split over several lines.
    while (idlePoint > next_) {
        long count = std::min(idlePoint - next_, largestIdleCount);
        line("idle " + std::to_string(count));
        next_ += count;
    }
}

void SessionRecorder::event(long idlePoint, const InputEvent& event) {
    const char* const buttonName = event.button == machine::MouseButton::Left ? "left" : "right";
    switch (event.kind) {
    case InputEvent::Kind::Motion:
        advanceTo(idlePoint);
        line("motion " + std::to_string(event.countX) + " " + std::to_string(event.countY));
        break;
    case InputEvent::Kind::Button:
        advanceTo(idlePoint);
        line(std::string(event.down ? "down " : "up ") + buttonName);
        break;
    case InputEvent::Kind::Key: {
        // Keys that went at one idle point share a line.
        if (!keyLineOpen_ || idlePoint > next_) {
            advanceTo(idlePoint);
            closeKeyLine();
            file_ << "key ";
            keyLineOpen_ = true;
        }
        std::string text = scriptTextForKey(event.key);
        file_ << text;
        // Otherwise the typed keys '<', 'a' and '>' would read back as the name '<a>' rather than
        // three characters.
        if (text == "<") {
            closeKeyLine(); // so that no name can follow it
        }
        file_.flush();
        break;
    }
    }
}

void SessionRecorder::screenshot(long idlePoint, const std::string& path) {
    advanceTo(idlePoint);
    line("screenshot " + path);
}

bool SessionRecorder::end(long idlePoint, const std::string& reason) {
    advanceTo(idlePoint);
    line("# " + reason);
    // True only if every write since create succeeded, as a failed write leaves the stream failed.
    return bool(file_);
}

} // namespace host
