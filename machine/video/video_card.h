// The super-VGA card: video memory behind bank windows, the DAC, the sequencer, the
// input status register, the video ROM, its BIOS with the VESA BIOS Extension, the
// HiColor DAC of Tseng cards, and the scanout of what its monitor shows.
#pragma once

#include "machine/machine.h"
#include "machine/pc.h"

#include <array>
#include <cstdint>
#include <vector>

namespace machine::video {

// Memory models as the VESA BIOS reports them.
enum class MemoryModel : uint8_t {
    Text = 0,
    Planar = 3,       // 4 planes, 1 bit per plane and pixel
    PackedPixel = 4,  // 1 byte per pixel
    DirectColour = 6, // 15- and 16-bit RGB words
};

struct DisplayMode {
    uint16_t number = 0x03;
    uint16_t width = 80; // pixels; characters in a text mode
    uint16_t height = 25;
    uint8_t bitsPerPixel = 4;
    uint16_t pitch = 160; // bytes per scan line
    MemoryModel model = MemoryModel::Text;
    uint8_t planes = 1;
    uint8_t characterWidth = 8;
    uint8_t characterHeight = 16;

    bool graphics() const { return model != MemoryModel::Text; }
    uint32_t bytes() const { return uint32_t(pitch) * height; }
};

struct Card {
    bool present = false; // a VESA card at all (--display=vesa)
    bool hiColor = false; // the Tseng ROM and the HiColor DAC
    uint32_t memoryBytes = 0;
    uint32_t windowBytes = 0;
    uint32_t granularityBytes = 0;
    // Video memory with one window of padding behind it, so that a pointer to any
    // offset of the window stays inside the allocation.
    std::vector<uint8_t> memory;
    std::array<uint16_t, 2> windowPosition{}; // windows A and B, in granularity units

    DisplayMode mode;

    // DAC: 6-bit components, R G B per entry.
    std::array<uint8_t, 768> dac{};
    uint8_t dacWriteIndex = 0;
    uint8_t dacWriteComponent = 0;
    uint8_t dacReadIndex = 0;
    uint8_t dacReadComponent = 0;
    bool dacLastAccessRead = false;
    uint8_t pelMask = 0xFF;

    uint8_t sequencerIndex = 0;
    std::array<uint8_t, 8> sequencer{};

    uint8_t inputStatus = 0;

    uint8_t cursorRow = 0;
    uint8_t cursorColumn = 0;
};

// video_card.cpp
void bootCard(const Config& config);
// Switches the card to `mode`; video memory is cleared unless told otherwise.
void setMode(const DisplayMode& mode, bool clearMemory);

// mode_list.cpp
// The modes the VESA BIOS lists, in the order of its list (those that fit the memory).
std::vector<DisplayMode> listedModes();
// A VESA mode or one of the BIOS modes the card sets (03h, 13h, and 2Eh/30h with HiColor).
bool findMode(uint16_t number, DisplayMode& mode);
bool modeFits(const DisplayMode& mode);

// bank_window.cpp
bool inWindow(uint32_t linearAddress);
uint8_t* windowPointer(uint32_t linearAddress);
void storeWindowByte(uint32_t linearAddress, uint8_t value);
// Bytes of the window from this address to its end.
uint32_t windowBytesFrom(uint32_t linearAddress);
// `count` stores of one value from this address on, all inside the window: what as
// many storeWindowByte calls would do.
void fillWindow(uint32_t linearAddress, uint8_t value, uint32_t count);
uint8_t loadWindowByte(uint32_t linearAddress);
bool setWindowPosition(int window, uint16_t position);

// sequencer.cpp: index 02h map mask, 04h memory mode
void resetSequencer();
void mapSequencerPorts();
bool chainFour();
uint8_t mapMask();

// dac.cpp
void mapDacPorts();
std::array<uint8_t, 3> dacColour(uint8_t index); // 8-bit components

// input_status.cpp
void mapInputStatusPort();

// video_rom.cpp: offsets in the ROM segment
constexpr uint16_t romOemStringOffset = 0x0040;
constexpr uint16_t romModeListOffset = 0x0100;
constexpr uint16_t romWindowFunctionOffset = 0x0180;
constexpr uint16_t romBiosEntryOffset = 0x0190;
void buildVideoRom();

// video_bios.cpp
void videoBios(pc::Regs& regs);

// vesa_bios.cpp
void vesaBios(pc::Regs& regs);

// hicolor.cpp
void hiColorDac(pc::Regs& regs);

// vesa_trace.cpp: a line of the display trace per call, from the registers before and after.
void traceVesaCall(const pc::Regs& before, const pc::Regs& after);
void traceHiColorCall(const pc::Regs& before, const pc::Regs& after);

// scanout.cpp
bool cardScanout(Frame& frame);

} // namespace machine::video
