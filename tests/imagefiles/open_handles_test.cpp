// A run that ends in the middle of reading or writing a file leaves no file open:
// RAW images, PAL files and the configuration file, each ended at a point where the
// program hands control away with the file open.
#include "app/config_file.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/raw_file.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"
#include "machine/machine.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

class EndingHost : public machine::Host {
  public:
    // Any wait for input ends the run with ProgramExit 3, at the moment the program hands control
    // to the host.
    void idle() override { throw machine::ProgramExit{3}; }
};

[[noreturn]] void endTheRun() {
    // The same end as EndingHost, for use inside driver hooks and callbacks that are called while
    // a file is open.
    throw machine::ProgramExit{3};
}

// Open descriptors of this process that lead into the folder.
int handlesInto(const std::filesystem::path& folder) {
    // canonical resolves links so the prefix matches the resolved paths that /proc reports; it
    // throws if the folder does not exist.
    const std::string prefix = std::filesystem::canonical(folder).string();
    int count = 0;
    // Each entry in /proc/self/fd is a link to whatever that descriptor has open.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Links that cannot be read, such as one whose descriptor closed during the scan, are not
        // counted, and the error_code form keeps that from throwing.
        count += !error && target.starts_with(prefix);
    }
    return count;
}

class OpenHandlesTest : public VesaScreenTest {
  protected:
    EndingHost endingHost;
    void TearDown() override {
        // Detaching the host keeps the ending host from reaching later tests.
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }
};

TEST_F(OpenHandlesTest, ARunEndingMidwayLeavesNoFileOpen) {
    struct Case {
        const char* what;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"RAW load, ended while the user places the image",
         [this] {
             writeFile("IN.RAW", {2, 0, 2, 0, 1, 2, 3, 4});
             mouseState = MouseState{};
             // The mouse is started so that placing the image reaches the host's idle wait, where
             // the run ends.
             ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
             placementByTool = 0;
             machine::attachHost(&endingHost);
             readRawOntoScreen(onDriveD("IN.RAW").c_str(), placeImage);
         }},
        {"RAW save, ended while a row is read from the screen",
         [] {
             // The first row read from the screen ends the run while OUT.RAW is open for writing.
             graphicsDriver->readBlock = [](int16_t, int16_t, int16_t, int16_t, void*) {
                 endTheRun();
             };
             write_raw_file(onDriveD("OUT.RAW").c_str(), 0, 0, 4, 4);
         }},
        {"PAL load, ended while the palette reaches the display",
         [this] {
             const std::string text = "PAL\r\n1\r\n1 2 3\r\n";
             writeFile("IN.PAL", std::vector<uint8_t>(text.begin(), text.end()));
             // The run ends once the palette is being applied, with IN.PAL still open.
             graphicsDriver->setPaletteEntry = [](int16_t, int16_t, int16_t, int16_t) {
                 endTheRun();
             };
             read_pal_file(onDriveD("IN.PAL").c_str());
         }},
        {"configuration read, ended while the modes are enumerated",
         [this] {
             machine::powerOff();
             machine::Config config;
             config.drives.push_back({'D', folder.string()});
             // Putting programPath in the folder places the configuration file under the folder
             // too, so its descriptor is counted.
             config.programPath = (folder / "VORMEL.EXE").string();
             machine::boot(config);
             const std::string text = "VORMEL v1.0\r\n";
             writeFile("VORMEL.CFG", std::vector<uint8_t>(text.begin(), text.end()));
             configMode = 1; // rebuild the modes although the file exists
             // The mode enumeration callback ends the run while the configuration file is in use.
             readOrBuildModes([]() -> int16_t { endTheRun(); }, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen(VesaMode640x480x8);
        // Counting before each case leaves the fixture's own descriptors out; an equal count
        // afterwards means the exception path closed the file.
        const int before = handlesInto(folder);
        EXPECT_THROW(c.operation(), machine::ProgramExit);
        // The throw skipped any reset inside the case, so the host and configMode are reset here,
        // before the next case runs.
        machine::attachHost(nullptr);
        configMode = 0;
        EXPECT_EQ(handlesInto(folder), before);
    }
}

} // namespace
