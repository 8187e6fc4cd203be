// The board's graphics modes and the 110-byte configuration record that describes the
// selected one. Every mode's screen starts at board address 0; the 32-bit mode keeps
// rows of 2048 bytes (pitch 4000h bits): 512 pixels of 4 bytes, green, red, blue, 0.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

namespace {

// Record offsets.
constexpr size_t recordModeCount = 0x0E;
constexpr size_t recordPitch = 0x32;
constexpr size_t recordHeight = 0x36;
constexpr size_t recordWidth = 0x38;
constexpr size_t recordPixelSize = 0x3E;
constexpr size_t recordPaletteBits = 0x44;
constexpr size_t recordPaletteEntries = 0x46;
constexpr size_t recordPages = 0x4C;

ModeConfiguration mode(uint16_t width, uint16_t height, uint16_t pixelSize, uint32_t pitchBits) {
    // Only palette modes look colours up; their palette has 8-bit components.
    return {width, height, pixelSize, pitchBits, uint16_t(pixelSize == 8 ? 8 : 0)};
}

// Writes the value low byte first, so offset + 1 must lie inside the record; the 32-bit mode's
// pitch 4000h goes in as 00h, 40h.
void putWord(std::array<uint8_t, configurationRecordBytes>& record, size_t offset, uint16_t value) {
    record[offset] = uint8_t(value);
    record[offset + 1] = uint8_t(value >> 8);
}

} // namespace

// Built on the first call and kept; a mode's position in this list is its configuration number, so
// index 0, which a boot selects, is 640 x 480 with 8-bit pixels.
const std::vector<ModeConfiguration>& modes() {
    static const std::vector<ModeConfiguration> list = {
        mode(640, 480, 8, 640 * 8),   mode(800, 600, 8, 800 * 8), mode(1024, 768, 8, 1024 * 8),
        mode(640, 480, 16, 640 * 16), mode(512, 480, 32, 0x4000),
    };
    return list;
}

// Relies on board().configuration being a valid index; only selectConfiguration sets it, and only
// after a range check.
const ModeConfiguration& currentMode() {
    return modes()[size_t(board().configuration)];
}

// A bad index changes nothing and gives false. The frame buffer is zeroed only when memory holds
// at least frameBufferBytes. The clip is reset to the new mode's full screen.
bool selectConfiguration(int index) {
    if (index < 0 || index >= int(modes().size())) {
        return false;
    }
    Board& tiga = board();
    tiga.configuration = index;
    if (tiga.memory.size() >= frameBufferBytes) {
        std::fill(tiga.memory.begin(), tiga.memory.begin() + frameBufferBytes, uint8_t(0));
    }
    tiga.draw.clip = screenRect();
    return true;
}

// Offsets not written stay zero. The 32-bit pitch is split into two words: for 640 x 480 x 8, 5120
// bits gives low word 1400h and high word 0.
std::array<uint8_t, configurationRecordBytes> configurationRecord() {
    const ModeConfiguration& current = currentMode();
    std::array<uint8_t, configurationRecordBytes> record{};
    putWord(record, recordModeCount, uint16_t(modes().size()));
    putWord(record, recordPitch, uint16_t(current.pitchBits));
    putWord(record, recordPitch + 2, uint16_t(current.pitchBits >> 16));
    putWord(record, recordHeight, current.height);
    putWord(record, recordWidth, current.width);
    putWord(record, recordPixelSize, current.pixelSize);
    putWord(record, recordPaletteBits, current.modeValue);
    putWord(record, recordPaletteEntries, current.pixelSize == 8 ? 256 : 0);
    putWord(record, recordPages, 1);
    return record;
}

// Bit sizes become bytes: the 32-bit mode gives a pitch of 4000h / 8 = 2048 bytes and 4 bytes per
// pixel.
raster::Surface screenSurface() {
    const ModeConfiguration& current = currentMode();
    raster::Surface surface;
    surface.pixels = board().memory.data();
    surface.width = current.width;
    surface.height = current.height;
    surface.pitchBytes = int(current.pitchBits / 8);
    surface.bytesPerPixel = current.pixelSize / 8;
    return surface;
}

raster::Rect screenRect() {
    return {0, 0, currentMode().width, currentMode().height};
}

} // namespace machine::tiga
