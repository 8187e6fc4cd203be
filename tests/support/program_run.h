// Runs the built program as a separate process, headless, and collects what it left:
// exit status, standard output and error, and files in its own scratch folder.
#pragma once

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

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const size_t i = (size_t(y) * width + x) * 3;
        return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};
// Reads an 8-bit RGB PNG; an empty image when the file is missing or not such a PNG.
Image readPng(const std::filesystem::path& file);
