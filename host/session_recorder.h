// A session in the window written down as an event script that replays it: every
// event the window host hands to the PC, at the idle point it went, and every
// screenshot taken with Ctrl+F5. The script sets pace 0 and parts the events with
// idle lines, so that the script host delivers each one at the very idle point the
// window host did; the program, which sees nothing but its idle points, then shows
// the same screens and writes the same files.
//
// Lines are written as they come and flushed at once: a session that ends in a
// crash is the one most worth replaying.
#pragma once

#include "host/input_pacer.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace host {

class SessionRecorder {
  public:
    // Nothing, with the reason in `error`, when the file cannot be created.
    // `replayArguments` go into the heading: what the replay must be started with;
    // `recordedIn` names the host the session ran in.
    static std::unique_ptr<SessionRecorder> create(const std::string& path,
                                                   const std::vector<std::string>& replayArguments,
                                                   std::string& error,
                                                   const std::string& recordedIn = "the window");

    // `idlePoint` counts the host's idle calls from 1, as the script host does.
    void event(long idlePoint, const InputEvent& event);
    void screenshot(long idlePoint, const std::string& path);
    // Writes the idle points up to the end and why the session ended; false when
    // some of the recording could not be written.
    bool end(long idlePoint, const std::string& reason);

  private:
    explicit SessionRecorder(std::ofstream file);

    void advanceTo(long idlePoint);
    void line(const std::string& text);
    void closeKeyLine();

    std::ofstream file_;
    long next_; // the idle point at which the script host runs the next line
    bool keyLineOpen_ = false;
};

} // namespace host
