/*
 * Checks scanOptions against a table of argument lists. Each case resets the four globals the scan
 * can change, builds an argv, runs the scan and compares the globals afterwards with the expected
 * values, so one case's flags never carry into the next.
 */
#include "app/options.h"
#include "gfx/graphics_driver.h"
#include "gfx/program_settings.h"
#include "interaction/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    int16_t configMode, useEms, verbose, threeDLook;
};

// These start values are the baseline that every expected Outcome is measured against: a case that
// changes nothing, such as {"-t", "-x", "-"}, expects exactly {0, 1, 0, 1}.
Outcome scan(std::vector<std::string> arguments) {
    configMode = 0;
    programSettings.useEms = 1;
    programSettings.verbose = 0;
    threeDLook = 1;
    // A program name goes first, as in a real argv, so the case's own arguments start at index 1.
    arguments.insert(arguments.begin(), "VORMEL");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    scanOptions(int(argv.size()), argv.data());
    return Outcome{configMode, programSettings.useEms, programSettings.verbose, threeDLook};
}

TEST(Options, EachArgumentCarriesOneLetter) {
    struct Case {
        std::vector<std::string> arguments;
        Outcome expected;
    };
    const Case cases[] = {
        {{}, {0, 1, 0, 1}},
        {{"-n"}, {1, 1, 0, 1}},
        {{"/N"}, {1, 1, 0, 1}},
        {{"-e"}, {0, 0, 0, 1}},
        {{"/E"}, {0, 0, 0, 1}},
        {{"-v"}, {0, 1, 1, 1}},
        {{"/V"}, {0, 1, 1, 1}},
        {{"-3"}, {0, 1, 0, 0}},
        {{"-t", "-x", "-"}, {0, 1, 0, 1}},
        {{"-nv"}, {1, 1, 0, 1}}, // only the second character counts
        {{"-e", "-v", "-3"}, {0, 0, 1, 0}},
        {{"picture.gif", "-v"}, {0, 1, 0, 1}}, // the scan stops at a non-option
        {{"-v", "picture.gif", "-e"}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& argument : c.arguments) {
            joined += argument + " ";
        }
        SCOPED_TRACE(joined);
        const Outcome outcome = scan(c.arguments);
        EXPECT_EQ(outcome.configMode, c.expected.configMode);
        EXPECT_EQ(outcome.useEms, c.expected.useEms);
        EXPECT_EQ(outcome.verbose, c.expected.verbose);
        EXPECT_EQ(outcome.threeDLook, c.expected.threeDLook);
    }
}

} // namespace
