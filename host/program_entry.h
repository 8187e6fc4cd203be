// The program's entry called as a process's main would be: its name and arguments as
// argv, and an exit status however the program ended (returned, or terminate()).
#pragma once

#include <string>
#include <vector>

namespace host {

int runProgramEntry(const char* programName, const std::vector<std::string>& arguments);

} // namespace host
