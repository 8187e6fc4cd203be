// The back-end and the emulated board together on an Elite card: the register word at
// 05180000h selects the pixel path on every mode set, as the board keeps it.
#include <gtest/gtest.h>

#include "app/config_file.h"
#include "backends/tiga/tiga_backend.h"
#include "backends/tiga/tiga_state.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/pc_state.h"
#include "support/captured_stdout.h"

namespace {

class TigaEliteBoardTest : public ::testing::Test {
  protected:
    void TearDown() override { machine::powerOff(); }
};

// The low four bits of the register's second byte.
int pixelPath() {
    return (machine::tiga::board().eliteRegister >> 8) & 0x0F;
}

TEST_F(TigaEliteBoardTest, ModeSetsLeaveTheRegisterAtTheirPixelPath) {
    machine::Config config;
    config.display = machine::DisplayKind::Tiga;
    config.tigaVendor = "VMI Elite 34020";
    machine::boot(config);
    driverTable = GraphicsDriver{};
    displayInfoStorage = DisplayInfo{};
    modeCount = 0;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    recordDevice(DeviceTiga, 2); // no configuration file
    tiga::tigaState = tiga::TigaState{};
    ASSERT_TRUE(tigaPresent());
    savedAreaInstaller = expandedMemoryAreas;
    fillTigaDriver();
    CapturedStdout captured;
    ASSERT_EQ(graphicsDriver->init(displayInfo), 0);
    EXPECT_NE(captured.text().find("This is a VMI Elite card!\n"), std::string::npos);
    const int otherBits = machine::tiga::board().eliteRegister & 0xF0FF;
    EXPECT_EQ(pixelPath(), 0);
    struct Step {
        int16_t
            mode; // 640 x 480 x 8, 800 x 600 x 8, 1024 x 768 x 8, 640 x 480 x 16, 512 x 480 x 32
        int path;
    };
    for (const Step step : {Step{4, 0xE}, Step{0, 0}, Step{4, 0xE}, Step{3, 0}, Step{2, 0}}) {
        SCOPED_TRACE(step.mode);
        printedBy([&] { graphicsDriver->setMode(step.mode); });
        EXPECT_EQ(pixelPath(), step.path);
        EXPECT_EQ(machine::tiga::board().eliteRegister & 0xF0FF, otherBits);
    }
}

} // namespace
