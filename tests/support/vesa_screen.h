// A PC with the VESA back-end running, for tests of what the image readers and
// writers put on and take from the screen: a scratch folder mapped as drive D:, a
// mode of the default card started through the driver table, the editor's defaults
// with placement left to the test, and pixels read back through the driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Rows of the default card's mode table.
enum : int16_t { VesaMode640x480x8 = 0, VesaMode1024x768x8 = 3, VesaMode640x480x15 = 4 };

class VesaScreenTest : public ::testing::Test {
  protected:
    std::filesystem::path folder; // drive D:

    void SetUp() override;
    void TearDown() override;

    // Boots the PC and starts the mode; the image origin is (0, 0) and the placement
    // step returns at once.
    void startScreen(int16_t modeRow);
    // The DOS name of a file in the scratch folder.
    static std::string onDriveD(const std::string& name) { return "D:\\" + name; }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> readFile(const std::string& name) const;

    // One pixel: a palette index on 8-bit screens, a 15-bit word on 16-bit screens.
    static uint16_t readPixel(int x, int y);
    // A rectangle of 8-bit pixels, rows top to bottom.
    static std::vector<uint8_t> readIndices(int x, int y, int width, int height);
};
