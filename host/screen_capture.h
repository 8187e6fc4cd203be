// What a screenshot shows, and saving it: the graphics screen as it is now, or,
// once the program has returned the display to text mode, the last graphics screen
// it showed.
#pragma once

#include "machine/machine.h"

#include <string>

namespace host {

bool captureScreen(machine::Frame& frame);

// False, with the reason in `error`, when there has been no graphics screen yet or
// the file cannot be written.
bool saveScreen(const std::string& path, std::string& error);

} // namespace host
