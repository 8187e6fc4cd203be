// The modes of the card: those its VESA BIOS lists, in the order of its list, and the
// BIOS modes it sets besides (text mode 03h, and on Tseng cards 2Eh and 30h, which the
// HiColor DAC can turn into 15-bit modes).

#include "machine/pc_state.h"

namespace machine::video {

namespace {

constexpr DisplayMode packed(uint16_t number, uint16_t width, uint16_t height) {
    return {number, width, height, 8, width, MemoryModel::PackedPixel, 1, 8, 16};
}

// The order is the card's: the program takes the first mode it accepts as its start
// mode, and must turn down the last five.
const DisplayMode vesaModes[] = {
    packed(0x101, 640, 480),
    packed(0x100, 640, 400),
    packed(0x103, 800, 600),
    packed(0x105, 1024, 768),
    {0x102, 800, 600, 4, 100, MemoryModel::Planar, 4, 8, 16}, // pitch: bytes of one plane
    {0x110, 640, 480, 15, 1280, MemoryModel::DirectColour, 1, 8, 16},
    {0x111, 640, 480, 16, 1280, MemoryModel::DirectColour, 1, 8, 16},
    {0x108, 80, 60, 4, 160, MemoryModel::Text, 1, 8, 8}, // 80 x 60 characters
    packed(0x013, 320, 200),
};

const DisplayMode textMode{};

const DisplayMode tsengModes[] = {
    packed(0x2E, 640, 480),
    packed(0x30, 800, 600),
};

} // namespace

bool modeFits(const DisplayMode& mode) {
    // Four planes share every byte address of a planar mode.
    const uint32_t planes = mode.model == MemoryModel::Planar ? 4 : 1;
    return mode.bytes() * planes <= pcState().video.memoryBytes;
}

std::vector<DisplayMode> listedModes() {
    std::vector<DisplayMode> modes;
    for (const DisplayMode& mode : vesaModes) {
        if (modeFits(mode)) {
            modes.push_back(mode);
        }
    }
    return modes;
}

bool findMode(uint16_t number, DisplayMode& found) {
    const Card& card = pcState().video;
    if (number == textMode.number) {
        found = textMode;
        return true;
    }
    for (const DisplayMode& mode : vesaModes) {
        if (mode.number == number && modeFits(mode)) {
            found = mode;
            return true;
        }
    }
    if (card.hiColor) {
        for (const DisplayMode& mode : tsengModes) {
            if (mode.number == number && modeFits(mode)) {
                found = mode;
                return true;
            }
        }
    }
    return false;
}

} // namespace machine::video
