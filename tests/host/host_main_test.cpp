// The vormel executable's own behaviour: its options, its exit statuses and its
// messages, before and around the program's run.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ExecutableRun {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the executable in a fresh folder holding `script` as run.txt. The window
// host is kept from any desktop the tests happen to run under.
ExecutableRun runVormel(const std::vector<std::string>& arguments, const std::string& script = "") {
    // Together with the process id, this counter gives each call its own folder, so runs in one
    // test process never share files.
    static int runNumber = 0;
    std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) /
        ("host-main-" + std::to_string(getpid()) + "-" + std::to_string(runNumber++));
    // Clears anything left in a folder of the same name before the script is written into it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "run.txt") << script;

    pid_t child = fork();
    if (child == 0) {
        // A folder the child cannot enter ends it with 126, apart from the 127 of a failed execv,
        // so the two show as different statuses.
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        // Standard output and error go to files in the folder, which the parent reads once the
        // child has ended.
        int output = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, 1);
        dup2(errors, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // VORMEL_BINARY is both the path execv runs and the program's argv[0]; the given arguments
        // follow it in order.
        std::vector<std::string> words = {VORMEL_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            // The words vector outlives execv, so these pointers stay valid; the list then ends
            // with the null pointer execv needs.
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ExecutableRun run;
    // An exit gives its own status; a death by signal is reported as 128 plus the signal number,
    // so a killed executable shows as 128 or more.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(folder / "stdout.txt");
    run.errors = readFile(folder / "stderr.txt");
    std::filesystem::remove_all(folder);
    return run;
}

TEST(HostMain, HelpListsTheOptionsOnStandardOutput) {
    ExecutableRun run = runVormel({"-v", "--help"});
    EXPECT_EQ(run.status, 0);
    // rfind from position 0 can match only at the start, so this checks that the output begins
    // with the usage line.
    EXPECT_EQ(run.output.rfind("usage: vormel", 0), 0u);
    EXPECT_NE(run.output.find("--script=FILE"), std::string::npos);
    EXPECT_NE(run.output.find("-3"), std::string::npos);
    EXPECT_EQ(run.errors, "");
}

TEST(HostMain, ABadOptionGivesOneLineAndTheUsageWithStatus2) {
    for (const char* option : {"--bogus", "--vram-kb=3", "--display"}) {
        ExecutableRun run = runVormel({"--script=run.txt", option});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.errors.rfind("vormel: ", 0), 0u) << run.errors;
        std::size_t lineEnd = run.errors.find('\n');
        // The usage must start on the line right after the single error line.
        EXPECT_EQ(run.errors.compare(lineEnd + 1, 13, "usage: vormel"), 0) << run.errors;
        EXPECT_EQ(run.output, "");
    }
}

TEST(HostMain, ScriptErrorsNameTheFileAndLineWithStatus2) {
    ExecutableRun run = runVormel({"--script=run.txt"}, "move 1 2\nfly away\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "run.txt:2: unknown command 'fly'\n");
    EXPECT_EQ(run.output, ""); // the program never started

    run = runVormel({"--script=missing.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.rfind("missing.txt: cannot read the script", 0), 0u) << run.errors;
}

TEST(HostMain, WithoutADisplayTheWindowHostSuggestsAScript) {
    // With no options the window host is used, and with the display variables cleared it ends with
    // status 1.
    ExecutableRun run = runVormel({});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--script"), std::string::npos) << run.errors;
}

TEST(HostMain, HostOptionsShapeThePcAndTheRestReachesTheProgram) {
    // -e keeps the program from expanded memory; --no-mouse leaves the PC without a
    // mouse driver, which the program reports before it ends.
    ExecutableRun run = runVormel({"-e", "--script=run.txt", "--no-mouse"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output.find("using EMM"), std::string::npos);
    EXPECT_NE(run.output.find("This program needs a Microsoft or compatible mouse!\n"),
              std::string::npos);
}

} // namespace
