#include "app/options.h"
#include "gfx/configuration_file.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using ConfigPathTest = machinetest::PcTest;

TEST_F(ConfigPathTest, TheProgramsPathGivesTheConfigurationPathOrNoneAtAll) {
    std::string deep;
    for (int level = 0; level < 14; ++level) {
        deep += "/folder" + std::to_string(10 + level); // 140 characters as a DOS path
    }
    struct Case {
        std::string programPath;
        std::string configPath;
    };
    const Case cases[] = {
        {"/tools/vormel", "C:\\TOOLS\\VORMEL.CFG"},
        {"/tools/vormel.x", "C:\\TOOLS\\VORMEL.CFG"},
        // A folder's dot is not the file's: the file stays in its folder.
        {"/opt/tools.v2/vormel", "C:\\OPT\\TOOLS.V2\\VORMEL.CFG"},
        // Too long for the buffer: no configuration file rather than one at a cut path.
        {deep + "/vormel", ""},
        {"/a.b" + deep + "/vormel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programPath);
        machine::Config config;
        config.programPath = c.programPath;
        machine::boot(config);
        computeConfigPath();
        EXPECT_EQ(std::string(configPath), c.configPath);
    }
}

TEST(ConfigPathRule, TheFileNamesOwnExtensionBecomesCfg) {
    // Paths of 127 characters fit the buffer with their terminating zero; 128 do not.
    const std::string folder118 = "C:\\" + std::string(118, 'D');
    const std::string folder119 = "C:\\" + std::string(119, 'D');
    const std::string folder116 = "C:\\" + std::string(116, 'D');
    const std::string folder113 = "C:\\" + std::string(113, 'D');
    struct Case {
        std::string programPath;
        std::string configPath;
    };
    const Case cases[] = {
        {"C:\\TOOLS\\VORMEL.EXE", "C:\\TOOLS\\VORMEL.CFG"},
        {"C:\\A.B\\VORMEL.EXE", "C:\\A.B\\VORMEL.CFG"},
        {"C:\\A.B\\VORMEL", "C:\\A.B\\VORMEL.CFG"},
        {"C:\\TOOLS\\VORMEL", "C:\\TOOLS\\VORMEL.CFG"},
        {"C:\\TOOLS\\VORMEL.X", "C:\\TOOLS\\VORMEL.CFG"},
        {"C:\\TOOLS\\V.OLD.EXE", "C:\\TOOLS\\V.OLD.CFG"},
        {"C:VORMEL.EXE", "C:VORMEL.CFG"},
        {"C:.DIR\\VORMEL", "C:.DIR\\VORMEL.CFG"},
        {folder118 + "\\V.EXE", folder118 + "\\V.CFG"},
        {folder119 + "\\V.EXE", ""},                          // the path itself does not fit
        {folder113 + "\\VORMEL", folder113 + "\\VORMEL.CFG"}, // 127 with ".CFG"
        {folder116 + "\\VORMEL", ""},                         // ".CFG" would not fit
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programPath);
        char path[128];
        std::memset(path, 'x', sizeof path);
        configPathFor(c.programPath.c_str(), path, sizeof path);
        EXPECT_EQ(std::string(path), c.configPath);
    }
}

TEST_F(ConfigPathTest, NoConfigurationIsWrittenAtACutPath) {
    // Folders that exist all the way down, so that a cut path could be created.
    machinetest::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::path deep = folder;
    for (int level = 0; level < 14; ++level) {
        deep /= "folder" + std::to_string(10 + level);
    }
    std::filesystem::create_directories(deep);
    machine::Config config;
    config.drives = {{'C', folder.string()}};
    config.programPath = (deep / "vormel").string();
    machine::boot(config);
    computeConfigPath();
    EXPECT_STREQ(configPath, "");
    configMode = 0;
    modeCount = 0;
    EXPECT_EQ(writeConfiguration(), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 0);
}

} // namespace
