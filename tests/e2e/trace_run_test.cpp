// The whole program with --trace: the display traffic of a run, from the first
// detection call on, and the same file for the same script.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const quickRun = "move 100 100\nidle 20\nkey q\nclick left\n";

TEST(TraceRun, VesaTraceStartsWithDetectionHoldsTheModeSetAndRepeats) {
    const std::vector<std::string> arguments = {"--display=vesa", "--trace=display.log"};
    const ProgramRun first = runProgram(quickRun, arguments);
    ASSERT_EQ(first.status, 0) << first.errors;
    const std::string trace = readFile(first.folder / "display.log");
    EXPECT_EQ(trace.rfind("vesa 4F00 controller information -> ax=004F\n", 0), 0u)
        << trace.substr(0, 200);
    EXPECT_NE(trace.find("\nvesa 4F02 set mode bx=0101 -> ax=004F\n"), std::string::npos);
    // Leaving graphics returns to the mode the BIOS had at start-up.
    EXPECT_NE(trace.find("\nvesa 4F02 set mode bx=0003 -> ax=004F\n"), std::string::npos);

    const ProgramRun second = runProgram(quickRun, arguments);
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(readFile(second.folder / "display.log"), trace);
}

} // namespace
