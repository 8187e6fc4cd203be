// The event script of the headless host: one command per line.
//
//   move X Y               pointer to screen position (X, Y)
//   motion DX DY           raw mouse motion counts
//   down left|right        press a button
//   up left|right          release a button
//   click left|right [X Y] move when X Y are given, then down and up
//   key TEXT               type TEXT, the rest of the line after the blanks that
//                          follow "key"; named keys in angle brackets (any case)
//                          may stand among the text: <Enter>, <Backspace>, <Esc>,
//                          <Space>, <Tab>, <Shift+Tab>, <Up>, <Down>, <Left>,
//                          <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>,
//                          <F1> to <F12>, <Ctrl+A> to <Ctrl+Z>, and <ASCII:SCAN>
//                          (decimal) for any keystroke
//   idle N                 let N idle points pass with no input
//   pace N                 from here on, N idle points pass after each event
//                          (8 until a pace line); with 0, events go together at
//                          one idle point unless idle lines part them
//   screenshot FILE        write the current screen as PNG
//
// A line whose first non-blank character is "#" is a comment, as is the tail of
// a line from a "#" word on, except in key text, which is typed as written.
#pragma once

#include "host/key_codes.h"
#include "machine/machine.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The largest N of idle and pace.
inline constexpr long largestIdleCount = 1000000000;

enum class ScriptCommandKind { Move, Motion, Down, Up, Click, Key, Idle, Pace, Screenshot };

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Idle;
    int line = 0;
    int x = 0; // move, click: position; motion: counts
    int y = 0;
    bool hasPosition = false; // click
    machine::MouseButton button = machine::MouseButton::Left;
    std::vector<KeyStroke> keys;
    long idleCount = 0; // idle, pace
    std::string path;   // screenshot
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

// what() reads "FILE:LINE: message".
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Script parseScript(std::string_view text, const std::string& fileName);
Script loadScript(const std::string& path);

} // namespace host
