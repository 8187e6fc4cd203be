/*
 * Tests host::parseHostOptions and host::printUsage. Table-driven cases feed an argument list to
 * the parser: each GoodCase must parse without error and then runs its own checks on the options,
 * and each BadCase must fail with a one-line message holding a given part. The cases show the
 * split the parser makes: recognised double-dash options shape the configuration, while
 * single-dash words and everything after a bare "--" pass, in order, to the program. A few plain
 * tests cover the record and script clash, drive mapping and the usage text.
 */
#include "host/host_options.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using host::parseHostOptions;

// One accepted argument list; name becomes the test's name, so it must be unique and usable as a
// gtest name.
struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    // Called with the parsed options only after the error has been checked to be empty.
    std::function<void(const host::HostOptions&)> check;
};

class GoodOptions : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptions, SetTheConfiguration) {
    host::OptionsResult result = parseHostOptions(GetParam().arguments);
    ASSERT_EQ(result.error, "");
    GetParam().check(result.options);
}

const GoodCase goodCases[] = {
    {"Defaults",
     {},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::Tiga);
         EXPECT_TRUE(options.config.hiColor);
         EXPECT_TRUE(options.config.mouse);
         EXPECT_EQ(options.config.vramKb, 1024);
         EXPECT_EQ(options.config.windowKb, 64);
         EXPECT_EQ(options.config.granularityKb, 64);
         EXPECT_EQ(options.config.emsKb, 4096);
         // No drive is mapped unless --drive is given.
         EXPECT_TRUE(options.config.drives.empty());
         EXPECT_EQ(options.scriptPath, "");
         EXPECT_EQ(options.screenshotPath, "");
         EXPECT_EQ(options.scale, 0);
         EXPECT_FALSE(options.helpRequested);
     }},
    {"DisplayTiga",
     {"--display=tiga"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::Tiga);
     }},
    {"TigaDefaults",
     {"--display=tiga"},
     [](const host::HostOptions& options) {
         // With nothing but the display chosen, the interrupt is 0x7F, the module is on and the
         // vendor name does not contain "Elite".
         EXPECT_EQ(options.config.tigaInterrupt, 0x7F);
         EXPECT_TRUE(options.config.tigaModule);
         EXPECT_EQ(options.config.tigaVendor.find("Elite"), std::string::npos);
     }},
    {"TigaVendorModuleAndInterrupt",
     {"--tiga-vendor=VMI Elite 34020", "--tiga-no-module", "--tiga-interrupt=0x60"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.tigaVendor, "VMI Elite 34020");
         EXPECT_FALSE(options.config.tigaModule);
         EXPECT_EQ(options.config.tigaInterrupt, 0x60);
     }},
    {"TigaInterruptInDecimal",
     {"--tiga-interrupt=126"},
     [](const host::HostOptions& options) { EXPECT_EQ(options.config.tigaInterrupt, 126); }},
    {"DisplayPgl",
     {"--display=pgl"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::Pgl);
     }},
    {"DisplayNone",
     {"--display=none"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::None);
     }},
    {"LastDisplayWins",
     {"--display=pgl", "--display=vesa"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::Vesa);
     }},
    {"PglBoard",
     {"--pgl-board=17"},
     [](const host::HostOptions& options) { EXPECT_EQ(options.config.pglBoard, 17); }},
    {"PglDefaults",
     {"--display=pgl"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.pglBoard, 2);
         EXPECT_EQ(options.config.pglInterface, machine::PglInterface::Queues);
         EXPECT_EQ(options.config.pglDevice, "cgb");
     }},
    {"PglInterfaceAndDevice",
     {"--pgl-board=14", "--pgl-interface=shared", "--pgl-device=cgb1"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.pglInterface, machine::PglInterface::SharedMemory);
         EXPECT_EQ(options.config.pglDevice, "cgb1");
     }},
    {"PglInterfaceQueues",
     {"--pgl-interface=shared", "--pgl-interface=queues"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.pglInterface, machine::PglInterface::Queues);
     }},
    {"Trace",
     {"--trace=display.log"},
     [](const host::HostOptions& options) { EXPECT_EQ(options.config.tracePath, "display.log"); }},
    {"PlainVga",
     {"--plain-vga"},
     [](const host::HostOptions& options) { EXPECT_FALSE(options.config.hiColor); }},
    {"VideoMemory",
     {"--vram-kb=512"},
     [](const host::HostOptions& options) { EXPECT_EQ(options.config.vramKb, 512); }},
    {"WindowWithGranularity",
     {"--window-kb=64,4"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.windowKb, 64);
         EXPECT_EQ(options.config.granularityKb, 4);
     }},
    {"WindowAloneGivesItsOwnGranularity",
     {"--window-kb=32"},
     [](const host::HostOptions& options) {
         // Without a comma the granularity equals the window size, 32 here.
         EXPECT_EQ(options.config.windowKb, 32);
         EXPECT_EQ(options.config.granularityKb, 32);
     }},
    {"NoExpandedMemory",
     {"--ems-kb=0"},
     [](const host::HostOptions& options) { EXPECT_EQ(options.config.emsKb, 0); }},
    {"NoMouse",
     {"--no-mouse"},
     [](const host::HostOptions& options) { EXPECT_FALSE(options.config.mouse); }},
    {"ScriptAndScreenshot",
     {"--script=run.txt", "--screenshot=end.png"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.scriptPath, "run.txt");
         EXPECT_EQ(options.screenshotPath, "end.png");
     }},
    {"Scale", {"--scale=3"}, [](const host::HostOptions& options) { EXPECT_EQ(options.scale, 3); }},
    {"RecordKeepsTheArgumentsAReplayTakes",
     {"--record=session.txt", "--vram-kb=2048", "--scale=2", "-v", "--", "--scale=3"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.recordPath, "session.txt");
         EXPECT_EQ(options.replayArguments,
                   (std::vector<std::string>{"--vram-kb=2048", "-v", "--", "--scale=3"}));
     }},
    {"WindowPictureIsLeftOutOfAReplay",
     {"--record=session.txt", "--window-picture=window.png", "-v"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.windowPicturePath, "window.png");
         EXPECT_EQ(options.replayArguments, (std::vector<std::string>{"-v"}));
     }},
    {"Help",
     {"--help"},
     [](const host::HostOptions& options) { EXPECT_TRUE(options.helpRequested); }},
    {"ProgramArgumentsPassInOrderAroundHostOptions",
     {"-v", "--no-mouse", "/E", "file.tga", "--scale=2", "-3"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.programArguments,
                   (std::vector<std::string>{"-v", "/E", "file.tga", "-3"}));
         EXPECT_FALSE(options.config.mouse);
         EXPECT_EQ(options.scale, 2);
     }},
    {"DoubleDashHandsTheRestToTheProgram",
     {"--plain-vga", "--", "--no-mouse", "-n"},
     [](const host::HostOptions& options) {
         EXPECT_FALSE(options.config.hiColor);
         EXPECT_TRUE(options.config.mouse);
         EXPECT_EQ(options.programArguments, (std::vector<std::string>{"--no-mouse", "-n"}));
     }},
    {"SingleDashIsTheProgramsEvenWithALongName",
     {"-display=pgl"},
     [](const host::HostOptions& options) {
         EXPECT_EQ(options.config.display, machine::DisplayKind::Tiga);
         EXPECT_EQ(options.programArguments, (std::vector<std::string>{"-display=pgl"}));
     }},
};

// Names each instance by its case's name instead of its index.
INSTANTIATE_TEST_SUITE_P(HostOptions, GoodOptions, testing::ValuesIn(goodCases),
                         [](const testing::TestParamInfo<GoodCase>& info) {
                             return std::string(info.param.name);
                         });

struct BadCase {
    const char* argument;
    const char* errorPart; // the one-line message names the trouble
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithOneLine) {
    // The bad argument comes after an accepted one, so the refusal does not depend on it being
    // first; the message must name the trouble and hold no newline.
    host::OptionsResult result = parseHostOptions({"-v", GetParam().argument});
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// The table shows the limits the parser keeps: names and values are case-sensitive;
// --tiga-interrupt refuses 0x67, 16 and 0x100, a signed hex or a trailing h; --vram-kb refuses
// 100, 0, negative, overflowing or suffixed sizes; --window-kb refuses 48 and 128, a granularity
// above the window (16,64), empty parts and a third part; --ems-kb refuses 10 and 65536; --drive
// needs a letter and an existing folder; switches take no value and file options need one.
const BadCase badCases[] = {
    {"--colour=red", "unknown option --colour"},
    {"--Display=vesa", "unknown option --Display"},
    {"--display=cga", "--display=cga"},
    {"--display", "needs a value"},
    {"--display=", "--display="},
    {"--pgl-board=3", "--pgl-board=3"},
    {"--pgl-board=two", "--pgl-board=two"},
    {"--pgl-interface=fifo", "--pgl-interface=fifo"},
    {"--pgl-interface=Shared", "--pgl-interface=Shared"},
    {"--pgl-device=cgb2", "--pgl-device=cgb2"},
    {"--pgl-device=CGB", "--pgl-device=CGB"},
    {"--plain-vga=yes", "takes no value"},
    {"--tiga-no-module=1", "takes no value"},
    {"--tiga-vendor=", "needs a name"},
    {"--tiga-interrupt=0x67", "--tiga-interrupt=0x67"},
    {"--tiga-interrupt=16", "--tiga-interrupt=16"},
    {"--tiga-interrupt=0x100", "--tiga-interrupt=0x100"},
    {"--tiga-interrupt=0x-60", "--tiga-interrupt=0x-60"},
    {"--tiga-interrupt=7Fh", "--tiga-interrupt=7Fh"},
    {"--no-mouse=1", "takes no value"},
    {"--help=me", "takes no value"},
    {"--vram-kb=100", "--vram-kb=100"},
    {"--vram-kb=0", "--vram-kb=0"},
    {"--vram-kb=-64", "--vram-kb=-64"},
    {"--vram-kb=99999999999999", "--vram-kb=99999999999999"},
    {"--vram-kb=1024k", "--vram-kb=1024k"},
    {"--window-kb=48", "--window-kb=48"},
    {"--window-kb=128", "--window-kb=128"},
    {"--window-kb=16,64", "--window-kb=16,64"},
    {"--window-kb=64,", "--window-kb=64,"},
    {"--window-kb=,4", "--window-kb=,4"},
    {"--window-kb=64,4,4", "--window-kb=64,4,4"},
    {"--ems-kb=10", "--ems-kb=10"},
    {"--ems-kb=65536", "--ems-kb=65536"},
    {"--drive=C", "--drive=C"},
    {"--drive=1:/", "--drive=1:/"},
    {"--drive=D:/no/such/folder/here", "no such folder"},
    {"--script=", "needs a file name"},
    {"--screenshot=", "needs a file name"},
    {"--record=", "needs a file name"},
    {"--scale=0", "--scale=0"},
    {"--scale=x", "--scale=x"},
};

INSTANTIATE_TEST_SUITE_P(HostOptions, BadOptions, testing::ValuesIn(badCases));

// The clash is checked against this exact message rather than a part of it.
TEST(HostOptions, RecordingIsForTheWindowAlone) {
    host::OptionsResult result = parseHostOptions({"--record=session.txt", "--script=run.txt"});
    EXPECT_EQ(result.error,
              "--record records a session in the window; it cannot be used with --script");
}

TEST(HostOptions, DrivesMapToAbsoluteFoldersAndALetterMappedTwiceKeepsTheLast) {
    // TempDir is shared; create_directories leaves existing folders in place, so a rerun still
    // passes.
    std::filesystem::path folder = testing::TempDir();
    std::filesystem::path first = folder / "drive_first";
    std::filesystem::path second = folder / "drive_second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);

    // "d:" is lower case and D is mapped twice: the letter is upper-cased, the second folder
    // replaces the first, and D keeps its place ahead of E, giving two entries.
    host::OptionsResult result =
        parseHostOptions({"--drive=d:" + first.string(), "--drive=E:" + first.string(),
                          "--drive=D:" + second.string()});
    ASSERT_EQ(result.error, "");
    const auto& drives = result.options.config.drives;
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].first, 'D');
    // Compared as paths against the normalised form, so the parser is expected to hand back the
    // folder in that form.
    EXPECT_EQ(std::filesystem::path(drives[0].second), second.lexically_normal());
    EXPECT_EQ(drives[1].first, 'E');
    EXPECT_TRUE(std::filesystem::path(drives[1].second).is_absolute());
}

TEST(HostOptions, UsageListsTheHostAndTheProgramOptions) {
    char* text = nullptr;
    std::size_t size = 0;
    // open_memstream gathers what printUsage writes in a growing buffer; fclose sets text and size
    // for the last time, and the buffer is then the caller's to free.
    std::FILE* stream = open_memstream(&text, &size);
    host::printUsage(stream);
    std::fclose(stream);
    std::string usage(text, size);
    std::free(text);
    // The short program options carry a trailing space: "-n" alone would already match inside
    // "--no-mouse", and "-e", "-v" and "-t" inside "--ems-kb=", "--vram-kb=" and "--trace=".
    for (const char* option : {"--display=",
                               "--pgl-board=",
                               "--pgl-interface=",
                               "--pgl-device=",
                               "--plain-vga",
                               "--vram-kb=",
                               "--window-kb=",
                               "--ems-kb=",
                               "--no-mouse",
                               "--drive=",
                               "--script=",
                               "--screenshot=",
                               "--scale=",
                               "--record=",
                               "--trace=",
                               "--window-picture=",
                               "Ctrl+F9",
                               "--help",
                               "-n ",
                               "-e ",
                               "-v ",
                               "-t ",
                               "-3 "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
