// What the VESA back-end tests share: a PC booted with the VESA back-end started
// through the driver table, and the picture in video memory, read and written
// bank by bank through the window as any other program would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "support/screen_startup.h"

namespace vesatest {

// Rows of the default card's mode table under the names these tests use.
enum : int16_t {
    mode640x480 = VesaMode640x480x8,
    mode640x400 = VesaMode640x400x8,
    mode800x600 = VesaMode800x600x8,
    mode1024x768 = VesaMode1024x768x8,
    mode640x480x16 = VesaMode640x480x15,
    mode800x600x16 = VesaMode800x600x15,
};

// A picture of the current mode as bytes, pitch bytes per row.
struct Picture {
    int width = 0, height = 0, bytesPerPixel = 1, pitch = 0;
    std::vector<uint8_t> bytes;

    size_t offset(int x, int y) const { return size_t(y) * pitch + size_t(x) * bytesPerPixel; }
    // Pixels off the picture read as 0 and are not written, as the back-end clips them.
    uint16_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        const size_t i = offset(x, y);
        return bytesPerPixel == 2 ? uint16_t(bytes[i] | bytes[i + 1] << 8) : bytes[i];
    }
    void set(int x, int y, uint16_t value) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        const size_t i = offset(x, y);
        bytes[i] = uint8_t(value);
        if (bytesPerPixel == 2)
            bytes[i + 1] = uint8_t(value >> 8);
    }
    void fill(int x, int y, int w, int h, uint16_t value) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                set(column, row, value);
    }
};

class VesaScreenTest : public ::testing::Test {
  protected:
    machine::Config config;

    void SetUp() override { savedAreaInstaller = expandedMemoryAreas; }
    void TearDown() override { machine::powerOff(); }

    // Boots the PC and starts the mode with the cursor off, so that the screen
    // starts blank.
    void start(int16_t mode = mode640x480) { ASSERT_EQ(startVesaScreen(config, mode), 0); }

    static void setWindow(uint32_t byteAddress, uint32_t& windowStart, uint32_t granularity) {
        pc::Regs regs;
        regs.ax = 0x4F05;
        regs.dx = uint16_t(byteAddress / granularity);
        pc::intr(0x10, regs);
        windowStart = byteAddress / granularity * granularity;
    }

    Picture blankPicture() const {
        Picture picture;
        picture.width = currentModeEntry->width;
        picture.height = currentModeEntry->height;
        picture.bytesPerPixel = currentModeEntry->bitsPerPixel / 8;
        picture.pitch = currentModeEntry->linePitch;
        picture.bytes.assign(size_t(picture.pitch) * picture.height, 0);
        return picture;
    }

    Picture screen() const {
        Picture picture = blankPicture();
        copyVideo(picture.bytes.data(), picture.bytes.size(), false);
        return picture;
    }

    void showPicture(Picture& picture) const {
        copyVideo(picture.bytes.data(), picture.bytes.size(), true);
    }

    // Video memory from address 0 on, one window at a time.
    void copyVideo(uint8_t* host, size_t size, bool toVideo) const {
        const uint32_t window = uint32_t(config.windowKb) * 1024;
        const uint32_t granularity = uint32_t(config.granularityKb) * 1024;
        for (uint32_t address = 0; address < size;) {
            uint32_t windowStart = 0;
            setWindow(address, windowStart, granularity);
            const uint32_t inWindow = address - windowStart;
            const size_t count = std::min<size_t>(window - inWindow, size - address);
            auto* video = static_cast<uint8_t*>(pc::farPointer(0xA000, uint16_t(inWindow)));
            if (toVideo)
                std::memcpy(video, host + address, count);
            else
                std::memcpy(host + address, video, count);
            address += uint32_t(count);
        }
    }

    static std::string differences(const Picture& expected, const Picture& actual) {
        std::string report;
        int shown = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                if (expected.at(x, y) == actual.at(x, y))
                    continue;
                if (shown++ < 8)
                    report += "(" + std::to_string(x) + "," + std::to_string(y) + ") expected " +
                              std::to_string(expected.at(x, y)) + " got " +
                              std::to_string(actual.at(x, y)) + "; ";
            }
        }
        return shown == 0 ? std::string() : std::to_string(shown) + " pixels differ: " + report;
    }
};

// The value a palette index draws with in the current mode.
inline uint16_t colourValue(int index) {
    if (currentModeEntry->bitsPerPixel != 16)
        return uint16_t(index);
    const PaletteEntry& entry = currentPalette.entries[index];
    return uint16_t((entry.red / 8) << 10 | (entry.green / 8) << 5 | entry.blue / 8);
}

// A palette index that shows as a distinct value at every pixel of a pattern.
inline uint8_t patternByte(int x, int y) {
    return uint8_t(x * 7 + y * 13 + 1);
}

} // namespace vesatest
