/*
 * Builds a null-terminated argv with the program name first, then calls vormelMain and turns a
 * machine::ProgramExit thrown out of it into the returned status.
 */
#include "host/program_entry.h"

#include "app/startup.h"
#include "machine/machine.h"

namespace host {

int runProgramEntry(const char* programName, const std::vector<std::string>& arguments) {
    // argv points into these strings, so storage must outlive the call.
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.emplace_back(programName);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    try {
        return vormelMain(int(storage.size()), argv.data());
    } catch (const machine::ProgramExit& exit) {
        return exit.status;
    }
}

} // namespace host
