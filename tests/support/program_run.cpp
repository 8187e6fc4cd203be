#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Names that fit 8.3 in upper case, so that the program sees them under their own
// names: aliases of long names are numbered among their siblings, which other test
// processes create and remove at the same time.
std::filesystem::path processFolder() {
    return std::filesystem::temp_directory_path() / ("VT" + std::to_string(getpid() % 100000));
}

// The runs of a test process that passed are of no further use; those of a process
// with a failure stay for a look at what the program left.
void removeRunsOfAPassingProcess() {
    if (!testing::UnitTest::GetInstance()->Failed()) {
        std::error_code ignored;
        std::filesystem::remove_all(processFolder(), ignored);
    }
}

std::filesystem::path freshFolder() {
    static int counter = 0;
    if (counter == 0) {
        std::atexit(removeRunsOfAPassingProcess);
    }
    const auto folder = processFolder() / ("R" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

ProgramRun runProgram(const std::string& script, const std::vector<std::string>& arguments,
                      const std::vector<InputFile>& files, const std::string& startFolder) {
    ProgramRun run;
    run.folder = freshFolder();
    if (!startFolder.empty()) {
        run.folder /= startFolder;
        std::filesystem::create_directories(run.folder);
    }
    std::ofstream(run.folder / "input.script") << script;
    for (const InputFile& file : files) {
        std::filesystem::create_directories((run.folder / file.name).parent_path());
        std::ofstream(run.folder / file.name, std::ios::binary) << file.bytes;
    }
    std::vector<std::string> words = {VORMEL_BINARY, "--script=input.script"};
    // Runs that name no display are runs on the super-VGA card: its screens are what
    // they check.
    const bool displayNamed =
        std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& word) { return word.rfind("--display=", 0) == 0; });
    if (!displayNamed) {
        words.push_back("--display=vesa");
    }
    words.insert(words.end(), arguments.begin(), arguments.end());

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(run.folder.c_str()) != 0) {
            _exit(126);
        }
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(run.folder / "stdout.txt");
    run.errors = readFile(run.folder / "stderr.txt");
    return run;
}
