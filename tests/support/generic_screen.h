// A 512 x 480 frame buffer of 32-bit pixels in host memory behind the generic layer's
// transfer hooks, and a fixture that fills the driver table with the generic layer
// over it. Transfers that reach past the buffer are counted, not carried out, so that
// a test can insist that none happened.
#pragma once

#include "gfx/generic_layer.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "support/screen_startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace genericscreen {

constexpr int width = 512;
constexpr int height = 480;
constexpr uint32_t lineBytes = 2048;

struct FrameBuffer {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(lineBytes) * height);
    int transfersOutside = 0;
    long transfers = 0;
};
inline FrameBuffer frameBuffer;

inline bool inside(uint32_t bitAddress, uint32_t byteCount) {
    if (bitAddress % 8 != 0) {
        return false;
    }
    const uint64_t first = bitAddress / 8;
    return first + byteCount <= frameBuffer.bytes.size();
}

inline void writeSpan(const void* source, uint32_t bitAddress, uint32_t byteCount) {
    ++frameBuffer.transfers;
    if (!inside(bitAddress, byteCount)) {
        ++frameBuffer.transfersOutside;
        return;
    }
    std::memcpy(frameBuffer.bytes.data() + bitAddress / 8, source, byteCount);
}

inline void readSpan(uint32_t bitAddress, void* destination, uint32_t byteCount) {
    ++frameBuffer.transfers;
    if (!inside(bitAddress, byteCount)) {
        ++frameBuffer.transfersOutside;
        std::memset(destination, 0, byteCount);
        return;
    }
    std::memcpy(destination, frameBuffer.bytes.data() + bitAddress / 8, byteCount);
}

// The four bytes of pixel (x, y) as a value: green, red, blue, 0 from the lowest up.
inline uint32_t pixel(int x, int y) {
    return loadGenericPixel(frameBuffer.bytes.data() + size_t(y) * lineBytes + size_t(x) * 4);
}
inline void setPixel(int x, int y, uint32_t value) {
    storeGenericPixel(frameBuffer.bytes.data() + size_t(y) * lineBytes + size_t(x) * 4, value);
}
inline uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return genericPixelOf(red, green, blue);
}

// Palette entry `index` of the uniform palette as a pixel.
inline uint32_t paletteColour(int index) {
    const PaletteEntry& entry = currentPalette.entries[index];
    return rgb(entry.red, entry.green, entry.blue);
}

class GenericScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frameBuffer = FrameBuffer{};
        clearProgramState();
        recordDevice(DeviceTiga, 2);
        driverTable = GraphicsDriver{};
        modeTable[0] = VideoModeEntry{width, height, 32, width * 32, 8, 1, 0};
        modeCount = 1;
        currentMode = 0;
        currentModeEntry = &modeTable[0];
        screenMaxX = width - 1;
        screenMaxY = height - 1;
        programSettings.useEms = 0;
        fillGenericDriver();
        ::writeSpan = genericscreen::writeSpan;
        ::readSpan = genericscreen::readSpan;
        setViewportArea(0, 0, 0, 0);
        graphicsDriver->setColour(255);
        graphicsDriver->setRasterOp(0);
    }
    void TearDown() override {
        graphicsDriver->pointerOff();
        genericDiscardSavedAreas();
        EXPECT_EQ(frameBuffer.transfersOutside, 0) << "transfers past the frame buffer";
    }

    static void fillScreen(uint32_t value) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                setPixel(x, y, value);
            }
        }
    }
    // Pixels of the rectangle that differ from `value`.
    static int differing(int left, int top, int right, int bottom, uint32_t value) {
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                count += pixel(x, y) != value ? 1 : 0;
            }
        }
        return count;
    }
};

} // namespace genericscreen
