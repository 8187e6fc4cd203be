// A marked area saved as GIF or RAW from a screen of 16-bit pixels. Both formats hold one
// byte a pixel, and the writers keep that: each row of the file is the first bytes of the
// row the block read gives, as on an 8-bit screen. The read itself brings two bytes a
// pixel, and must land inside the writer's row buffer.
#include "edit/box_marking.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/gif_reference.h"
#include "support/vesa_screen.h"
#include "ui/load_save_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int16_t areaX = 123, areaY = 45, areaWidth = 301, areaHeight = 7;

class DeepScreenSaveTest : public VesaScreenTest {
  protected:
    void SetUp() override {
        VesaScreenTest::SetUp();
        startScreen(VesaMode640x480x15);
        std::vector<uint8_t> words(size_t(640) * 480 * 2);
        uint32_t seed = 3;
        for (uint8_t& byte : words) {
            seed = seed * 1103515245u + 12345u;
            byte = uint8_t(seed >> 16);
        }
        graphicsDriver->writeBlock(0, 0, 640, 480, words.data());
        markedBox.box = Rect16{areaX, areaY, areaWidth, areaHeight};
        markedBox.set = 1;
    }

    // The first areaWidth bytes of every row of the area, as the block read gives them.
    static std::vector<uint8_t> rowStarts() {
        std::vector<uint8_t> starts, row(size_t(areaWidth) * 2);
        for (int16_t y = areaY; y < areaY + areaHeight; ++y) {
            graphicsDriver->readBlock(areaX, y, areaWidth, 1, row.data());
            starts.insert(starts.end(), row.begin(), row.begin() + areaWidth);
        }
        return starts;
    }

    void save(const char* dosName) {
        std::string name = dosName;
        save_image_file(name.data());
    }
};

TEST_F(DeepScreenSaveTest, RawHoldsTheFirstBytesOfEveryRow) {
    save("D:\\AREA.RAW");
    std::vector<uint8_t> expected = {uint8_t(areaWidth), uint8_t(areaWidth >> 8),
                                     uint8_t(areaHeight), 0};
    const std::vector<uint8_t> starts = rowStarts();
    expected.insert(expected.end(), starts.begin(), starts.end());
    EXPECT_EQ(readFile("AREA.RAW"), expected);
}

TEST_F(DeepScreenSaveTest, GifHoldsTheFirstBytesOfEveryRow) {
    save("D:\\AREA.GIF");
    const gifreference::File file = gifreference::decode((folder / "AREA.GIF").string());
    ASSERT_TRUE(file.decoded);
    ASSERT_EQ(file.images.size(), 1u);
    EXPECT_EQ(file.images[0].pixels, rowStarts());
}

} // namespace
