/*
 * startScreen maps the scratch folder as D:, optionally limits its space, starts the mode and
 * readies the readers. File access goes through the scratch folder, and pixels come back through
 * the driver's readBlock.
 */
#include "support/vesa_screen.h"

#include "gfx/graphics_driver.h"
#include "machine/machine.h"

void VesaScreenTest::TearDown() {
    machine::powerOff();
}

void VesaScreenTest::startScreen(int16_t modeRow, std::optional<uint64_t> spaceOnD) {
    machine::Config config;
    config.drives.push_back({'D', folder.string()});
    if (spaceOnD) {
        config.diskSpace.push_back({'D', *spaceOnD});
    }
    // A failed ASSERT returns from this void method, so prepareForReaders runs only on a started
    // screen.
    ASSERT_EQ(startVesaScreen(config, modeRow), 0);
    prepareForReaders();
}

void VesaScreenTest::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    scratch.bytes(name, bytes);
}

std::vector<uint8_t> VesaScreenTest::readFile(const std::string& name) const {
    return scratch.readBytes(name);
}

uint16_t VesaScreenTest::readPixel(int x, int y) {
    uint8_t bytes[2] = {0, 0};
    graphicsDriver->readBlock(int16_t(x), int16_t(y), 1, 1, bytes);
    // The bytes start at zero. An 8-bit mode takes the first byte as the index. Deeper modes join
    // both bytes low first, so 1F 7C gives 0x7C1F.
    return currentModeEntry->bitsPerPixel == 8 ? bytes[0] : uint16_t(bytes[0] | bytes[1] << 8);
}

std::vector<uint8_t> VesaScreenTest::readIndices(int x, int y, int width, int height) {
    // One byte per pixel, width x height: 4 x 3 gives 12.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    graphicsDriver->readBlock(int16_t(x), int16_t(y), int16_t(width), int16_t(height),
                              pixels.data());
    return pixels;
}
