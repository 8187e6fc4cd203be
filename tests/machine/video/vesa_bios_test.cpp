/*
 * Tests the VESA BIOS functions of int 10h. Controller information must carry its signature,
 * version and memory size, and a mode list that leaves out modes too big for the memory. Mode
 * information must have its fields at their VBE offsets. The tests also cover set and current
 * mode, refusals on cards without VESA, and the hicolor ROM name and DAC type. The fixture keeps
 * one 256-byte block that the BIOS fills, and its helpers return the registers vbe gives back.
 * modeList follows the far pointer that controller information leaves at offset 0Eh, so it needs
 * that call first.
 */
#include "machine/machine_fixture.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using machinetest::PcTest;

class VesaBiosTest : public PcTest {
  protected:
    // The BIOS fills this buffer and each call overwrites it, so fields are checked before the
    // next call.
    std::array<uint8_t, 256> block{};

    pc::Regs controllerInformation() {
        pc::Regs regs;
        regs.buffer = block.data();
        return vbe(0x00, regs);
    }
    pc::Regs modeInformation(uint16_t mode) {
        // Filling with EEh first makes a field the BIOS leaves unwritten show up, instead of
        // passing with an old value.
        block.fill(0xEE);
        pc::Regs regs;
        regs.cx = mode;
        regs.buffer = block.data();
        return vbe(0x01, regs);
    }
    std::vector<uint16_t> modeList() {
        std::vector<uint16_t> modes;
        const auto* list = static_cast<const uint8_t*>(farPointerAt(block.data(), 0x0E));
        // Stops at the FFFFh terminator, or after 64 modes if none is found.
        for (size_t i = 0; modes.size() < 64; i += 2) {
            const uint16_t mode = word(list, i);
            if (mode == 0xFFFF) {
                break;
            }
            modes.push_back(mode);
        }
        return modes;
    }
};

TEST_F(VesaBiosTest, ControllerInformationDescribesTheDefaultCard) {
    machine::boot({});
    ASSERT_EQ(controllerInformation().ax, 0x004F);
    EXPECT_EQ(std::memcmp(block.data(), "VESA", 4), 0);
    // Version 1.2, with the major number in the high byte and the minor number in the low byte.
    EXPECT_EQ(word(block.data(), 0x04), 0x0102);
    EXPECT_EQ(word(block.data(), 0x12), 16); // 1 MB in 64 KB units
    const auto* oem = static_cast<const char*>(farPointerAt(block.data(), 0x06));
    EXPECT_GT(std::strlen(oem), 0u);
    EXPECT_EQ(modeList(), (std::vector<uint16_t>{0x101, 0x100, 0x103, 0x105, 0x102, 0x110, 0x111,
                                                 0x108, 0x13}));
}

TEST_F(VesaBiosTest, ModesThatDoNotFitVideoMemoryAreNotListed) {
    struct Case {
        int vramKb;
        std::vector<uint16_t> modes;
    };
    // With 512 KB, 1024 x 768 (786432 bytes) and 640 x 480 at two bytes per pixel (614400) no
    // longer fit. With 256 KB, neither do 640 x 480 x 8 (307200) nor 800 x 600 x 8 (480000).
    const Case cases[] = {
        {512, {0x101, 0x100, 0x103, 0x102, 0x108, 0x13}},
        {256, {0x100, 0x102, 0x108, 0x13}},
        {2048, {0x101, 0x100, 0x103, 0x105, 0x102, 0x110, 0x111, 0x108, 0x13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vramKb);
        machine::Config config;
        config.vramKb = c.vramKb;
        machine::boot(config);
        ASSERT_EQ(controllerInformation().ax, 0x004F);
        // Memory size is in 64 KB units, so 512 KB gives 8.
        EXPECT_EQ(word(block.data(), 0x12), c.vramKb / 64);
        EXPECT_EQ(modeList(), c.modes);
    }
}

TEST_F(VesaBiosTest, ModeInformationCarriesWhatTheProgramChecks) {
    struct Case {
        uint16_t mode;
        uint16_t attributes;
        uint16_t pitch, width, height;
        uint8_t planes, bitsPerPixel, memoryModel;
    };
    // Pitch is bytes per line: 100 for the planar 800-pixel mode, 1280 for 640 pixels at two
    // bytes, and 160 for 80 text cells.
    const Case cases[] = {
        {0x101, 0x1F, 640, 640, 480, 1, 8, 4},
        {0x100, 0x1F, 640, 640, 400, 1, 8, 4},
        {0x103, 0x1F, 800, 800, 600, 1, 8, 4},
        {0x105, 0x1F, 1024, 1024, 768, 1, 8, 4},
        // Those the program turns down: planar, direct colour, text, a BIOS number.
        {0x102, 0x1F, 100, 800, 600, 4, 4, 3},
        {0x110, 0x1F, 1280, 640, 480, 1, 15, 6},
        {0x111, 0x1F, 1280, 640, 480, 1, 16, 6},
        {0x108, 0x0F, 160, 80, 60, 1, 4, 0},
        {0x013, 0x1F, 320, 320, 200, 1, 8, 4},
    };
    machine::Config config;
    config.windowKb = 64;
    config.granularityKb = 16;
    machine::boot(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(modeInformation(c.mode).ax, 0x004F);
        EXPECT_EQ(word(block.data(), 0x00), c.attributes);
        EXPECT_EQ(block[0x02], 0x07); // window A readable and writeable
        EXPECT_EQ(block[0x03], 0x00); // no window B
        // Granularity, then window size, both in KB as configured.
        EXPECT_EQ(word(block.data(), 0x04), 16);
        EXPECT_EQ(word(block.data(), 0x06), 64);
        EXPECT_EQ(word(block.data(), 0x08), 0xA000);
        EXPECT_EQ(word(block.data(), 0x0A), 0x0000);
        EXPECT_EQ(word(block.data(), 0x10), c.pitch);
        EXPECT_EQ(word(block.data(), 0x12), c.width);
        EXPECT_EQ(word(block.data(), 0x14), c.height);
        EXPECT_EQ(block[0x18], c.planes);
        EXPECT_EQ(block[0x19], c.bitsPerPixel);
        EXPECT_EQ(block[0x1B], c.memoryModel);
        // One bank, with a bank size of 0.
        EXPECT_EQ(block[0x1A], 1);
        EXPECT_EQ(block[0x1C], 0);
        // The window function is far code in the card's ROM.
        EXPECT_EQ(word(block.data(), 0x0E), 0xC000);
        // The first byte at the window function's far pointer is CBh, a far return.
        EXPECT_EQ(*static_cast<uint8_t*>(farPointerAt(block.data(), 0x0C)), 0xCB);
    }
    modeInformation(0x101);
    // Character cells are 8 x 16.
    EXPECT_EQ(block[0x16], 8);
    EXPECT_EQ(block[0x17], 16);
    // 1048576 / 307200 rounds down to three pages, and the field holds one less.
    EXPECT_EQ(block[0x1D], 2); // three 640 x 480 pages in 1 MB
}

TEST_F(VesaBiosTest, ModeInformationFailsForUnknownModes) {
    machine::boot({});
    // 2Eh is refused here even though set mode accepts it with the hicolor DAC.
    for (const uint16_t mode : {0x0003, 0x0107, 0x2E, 0xFFFF}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(modeInformation(mode).ax, 0x014F);
    }
}

TEST_F(VesaBiosTest, SetModeAcceptsWhatTheCardCanShow) {
    struct Case {
        bool hiColor;
        int vramKb;
        uint16_t mode;
        uint16_t result;
    };
    const Case cases[] = {
        {true, 1024, 0x101, 0x004F},   {true, 1024, 0x105, 0x004F},
        {true, 1024, 0x8101, 0x004F}, // keep memory
        {true, 1024, 0x4101, 0x014F}, // no linear frame buffer on this card
        {true, 1024, 0x0003, 0x004F},  {true, 1024, 0x002E, 0x004F},
        {true, 1024, 0x0030, 0x004F},  {false, 1024, 0x002E, 0x014F},
        {false, 1024, 0x0030, 0x014F}, {true, 1024, 0x0107, 0x014F},
        {true, 512, 0x105, 0x014F},    {true, 1024, 0xFFFF, 0x014F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode << " hiColor " << c.hiColor);
        machine::Config config;
        config.hiColor = c.hiColor;
        config.vramKb = c.vramKb;
        machine::boot(config);
        pc::Regs regs;
        regs.bx = c.mode;
        EXPECT_EQ(vbe(0x02, regs).ax, c.result);
        // On success the current mode drops bits 14 and 15, so 8101h reads back as 101h; a refused
        // mode leaves text mode 0003h.
        const uint16_t expectedMode = c.result == 0x004F ? (c.mode & 0x3FFF) : 0x0003;
        EXPECT_EQ(vbe(0x03).bx, expectedMode);
    }
}

TEST_F(VesaBiosTest, CurrentModeIsTextAtBoot) {
    machine::boot({});
    const pc::Regs regs = vbe(0x03);
    EXPECT_EQ(regs.ax, 0x004F);
    EXPECT_EQ(regs.bx, 0x0003);
    EXPECT_FALSE(machine::inGraphicsMode());
}

TEST_F(VesaBiosTest, WithoutAVesaCardNoVbeCallSucceeds) {
    for (const auto display :
         {machine::DisplayKind::None, machine::DisplayKind::Tiga, machine::DisplayKind::Pgl}) {
        machine::Config config;
        config.display = display;
        machine::boot(config);
        for (const uint16_t function : {0x00, 0x01, 0x02, 0x03, 0x05}) {
            SCOPED_TRACE(function);
            pc::Regs regs;
            regs.buffer = block.data();
            regs.bx = 0x101;
            regs.cx = 0x101;
            // Every function is refused with AX returned as it went in, such as 4F05h.
            EXPECT_EQ(vbe(function, regs).ax, 0x4F00 | function);
        }
    }
}

TEST_F(VesaBiosTest, OnlyTheHiColorRomNamesTseng) {
    for (const bool hiColor : {true, false}) {
        SCOPED_TRACE(hiColor);
        machine::Config config;
        config.hiColor = hiColor;
        machine::boot(config);
        // The first 256 bytes of the ROM at C000h, upper-cased so the name matches in either case.
        std::string rom(static_cast<const char*>(pc::farPointer(0xC000, 0)), 256);
        for (char& c : rom) {
            c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(rom.find("TSENG") != std::string::npos, hiColor);
        // The first ROM byte is 55h with either DAC.
        EXPECT_EQ(*static_cast<uint8_t*>(pc::farPointer(0xC000, 0)), 0x55);
    }
}

TEST_F(VesaBiosTest, DacTypeAnswersOnlyWithTheHiColorDac) {
    for (const bool hiColor : {true, false}) {
        SCOPED_TRACE(hiColor);
        machine::Config config;
        config.hiColor = hiColor;
        machine::boot(config);
        pc::Regs regs;
        regs.ax = 0x10F1;
        regs = call(0x10, regs);
        // Without the hicolor DAC, AX comes back unchanged and BL is 0.
        EXPECT_EQ(regs.ax, hiColor ? 0x0010 : 0x10F1);
        EXPECT_EQ(regs.bl(), hiColor ? 1 : 0);
    }
}

} // namespace
