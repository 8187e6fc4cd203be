// The card's ROM at C000h: the option ROM signature, the OEM string (which names the
// maker on Tseng cards, where the program looks for it), the VESA mode list, the bank
// window function and the entry of the video BIOS.

#include "machine/pc_state.h"

#include <array>
#include <cstring>

namespace machine::video {

namespace {

constexpr uint8_t farReturn = 0xCB;
constexpr uint8_t interruptReturn = 0xCF;

void put(std::array<uint8_t, 0x200>& rom, size_t offset, const char* text) {
    std::memcpy(rom.data() + offset, text, std::strlen(text) + 1);
}

} // namespace

void buildVideoRom() {
    const Card& card = pcState().video;
    std::array<uint8_t, 0x200> rom{};
    rom[0] = 0x55; // option ROM signature
    rom[1] = 0xAA;
    rom[2] = 0x40; // 32 KB in 512-byte blocks
    rom[3] = farReturn;
    put(rom, romOemStringOffset, card.hiColor ? "Tseng Labs HiColor SVGA" : "Super VGA");

    size_t offset = romModeListOffset;
    for (const DisplayMode& mode : listedModes()) {
        rom[offset++] = uint8_t(mode.number);
        rom[offset++] = uint8_t(mode.number >> 8);
    }
    rom[offset++] = 0xFF;
    rom[offset++] = 0xFF;

    rom[romWindowFunctionOffset] = farReturn;
    rom[romBiosEntryOffset] = interruptReturn;
    writeConventional(layout::videoRomSegment, 0, rom.data(), uint32_t(rom.size()));
}

} // namespace machine::video
