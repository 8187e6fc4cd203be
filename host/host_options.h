// The host's own command-line options. They all begin with "--"; the host takes
// them out and hands every other argument, in order, to the program.
//
// Map of host/ (main.cpp builds the PC, runs the program's entry and shows the PC):
//   host_options.cpp      the host's options and the program's arguments
//   program_entry.cpp     the program's entry called as a process's main would be
//   script.cpp, key_names.cpp, key_codes.cpp  event scripts, named keys, BIOS key codes
//   script_host.cpp       the headless host driven by a script
//   window_host.cpp, window_keyboard.cpp, window_layout.cpp, input_pacer.cpp
//                         the SDL2 window, its keyboard, its layout, input pacing
//   message_strip.cpp, text_painting.cpp  the text screen's latest lines under the picture
//   session_recorder.cpp  a window session written down as a script
//   screen_capture.cpp, png_writer.cpp, capture_folder.cpp  screenshots
//   web/                  the page host, in the browser (map in web/page_host.h)
#pragma once

#include "machine/machine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    machine::Config config;
    std::string scriptPath;        // empty: the window host
    std::string screenshotPath;    // empty: no screenshot at the end of the run
    std::string recordPath;        // empty: the window's session is not recorded
    std::string windowPicturePath; // empty: Ctrl+F5 writes the PC's screen alone
    int scale = 0;                 // 0: the largest whole scale that fits the desktop
    bool helpRequested = false;
    std::vector<std::string> programArguments;
    // The arguments, in order, that a replay of this session takes: all but those
    // that concern the window alone (--record, --scale, --window-picture).
    std::vector<std::string> replayArguments;
};

struct OptionsResult {
    HostOptions options;
    std::string error; // one line; empty when the arguments were good
};

// `arguments` excludes the program name. A lone "--" ends the host options: what
// follows goes to the program untouched.
OptionsResult parseHostOptions(const std::vector<std::string>& arguments);

void printUsage(std::FILE* stream);

} // namespace host
