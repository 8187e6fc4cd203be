// Runs the built program as a separate process, headless, and collects what it left:
// exit status, standard output and error, and files in its own scratch folder.
#pragma once

#include "support/png_image.h"

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
    std::filesystem::path folder;

    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// A file put into the run's folder before the program starts; a name with folders
// ("SUB/NAME") creates them.
struct InputFile {
    std::string name;
    std::string bytes;
};

// Writes `script` (and the files) into a fresh folder, runs the program there with
// --script and the given arguments, and waits for it. With `startFolder` (folders
// below the fresh one, "A/B") the run's folder is that one.
ProgramRun runProgram(const std::string& script, const std::vector<std::string>& arguments,
                      const std::vector<InputFile>& files = {},
                      const std::string& startFolder = "");

std::string readFile(const std::filesystem::path& file);
