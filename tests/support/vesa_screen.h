// A PC with the VESA back-end running, for tests of what the image readers and
// writers put on and take from the screen: a scratch folder mapped as drive D:, a
// mode of the default card started through the driver table, the editor's defaults
// with placement left to the test, and pixels read back through the driver.
#pragma once

#include "support/scratch_folder.h"
#include "support/screen_startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class VesaScreenTest : public ::testing::Test {
  protected:
    ScratchFolder scratch{"vsc"};
    const std::filesystem::path folder = scratch.path(); // drive D:

    void TearDown() override;

    // Boots the PC and starts the mode; the image origin is (0, 0) and the placement
    // step returns at once. With `spaceOnD`, drive D:'s disk takes that many bytes in
    // the run and no more.
    void startScreen(int16_t modeRow, std::optional<uint64_t> spaceOnD = std::nullopt);
    // The DOS name of a file in the scratch folder.
    static std::string onDriveD(const std::string& name) { return "D:\\" + name; }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> readFile(const std::string& name) const;

    // One pixel: a palette index on 8-bit screens, a 15-bit word on 16-bit screens.
    static uint16_t readPixel(int x, int y);
    // A rectangle of 8-bit pixels, rows top to bottom.
    static std::vector<uint8_t> readIndices(int x, int y, int width, int height);
};
