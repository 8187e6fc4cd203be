#include "app/config_file.h"
#include "app/options.h"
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
