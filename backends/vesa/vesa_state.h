// The VESA back-end's own state and its internal routines, shared by the files of
// backends/vesa/ and by nothing else. The VBE blocks are laid out as the BIOS
// writes them; everything drawn takes its row addresses from the scan-line table.
//
// Map of the back-end (files that hold each part):
//   vesa_backend.cpp     the fill of the driver table, initialisation, shutdown, the
//                        attribute slots that only store a value, the palette slot
//   vesa_modes.cpp       the modes offered: the BIOS list and the Tseng HiColor modes
//   scan_line_table.cpp  mode set and every row's bank and offset
//   vesa_pixels.cpp      single pixels, columns of pixels, the current colour
//   vesa_lines.cpp       lines and rectangle outlines
//   vesa_fill.cpp        filled rectangles: the byte fill and the Tseng planar fill
//   vesa_blocks.cpp      pixel blocks put and got, the on-screen copy
//   vesa_cursor.cpp      the cross drawn by inverting pixels
//   vesa_text.cpp        text size and width, glyph bitmaps into pixels
//   bitmap_fonts.cpp     the font table and its renderer
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "machine/pc.h"

static_assert(std::endian::native == std::endian::little, "VBE blocks are little-endian");

namespace vesa {

#pragma pack(push, 1)
// VBE function 00h answer (VbeInfoBlock of VBE 1.2: 256 bytes).
struct VbeControllerInfo {
    uint8_t vbeSignature[4]; // 00h "VESA"
    uint16_t vbeVersion;     // 04h BCD, 0102h = 1.2
    uint32_t oemStringPtr;   // 06h far pointer, offset in the low word
    uint8_t capabilities[4]; // 0Ah
    uint32_t videoModePtr;   // 0Eh far pointer to mode numbers, FFFFh ends
    uint16_t totalMemory;    // 12h in 64 KB units
    uint8_t reserved[236];
};
static_assert(sizeof(VbeControllerInfo) == 256);

// VBE function 01h answer (ModeInfoBlock of VBE 1.2: 256 bytes).
struct VbeModeInfo {
    uint16_t modeAttributes;    // 00h bit 0 supported, 1 extended info, 2 BIOS output,
                                //     3 colour, 4 graphics
    uint8_t winAAttributes;     // 02h bit 0 exists, 1 readable, 2 writeable
    uint8_t winBAttributes;     // 03h
    uint16_t winGranularity;    // 04h KB
    uint16_t winSize;           // 06h KB
    uint16_t winASegment;       // 08h
    uint16_t winBSegment;       // 0Ah
    uint32_t winFuncPtr;        // 0Ch far code address of the bank switch
    uint16_t bytesPerScanLine;  // 10h
    uint16_t xResolution;       // 12h pixels
    uint16_t yResolution;       // 14h lines
    uint8_t xCharSize;          // 16h
    uint8_t yCharSize;          // 17h
    uint8_t numberOfPlanes;     // 18h
    uint8_t bitsPerPixel;       // 19h
    uint8_t numberOfBanks;      // 1Ah
    uint8_t memoryModel;        // 1Bh 4 = packed pixel
    uint8_t bankSize;           // 1Ch KB
    uint8_t numberOfImagePages; // 1Dh
    uint8_t reserved[226];
};
static_assert(sizeof(VbeModeInfo) == 256);
#pragma pack(pop)

enum : uint16_t { vbeSuccess = 0x004F };
enum : uint8_t { windowExists = 0x01, windowReadable = 0x02, windowWriteable = 0x04 };
enum : uint16_t { attributeColour = 0x08, attributeGraphics = 0x10 };
enum : uint8_t { memoryModelPackedPixel = 4 };
// BIOS modes of the Tseng HiColor DAC, 15 bits per pixel.
enum : uint16_t { hiColorMode640 = 0x2E, hiColorMode800 = 0x30 };

constexpr int vesaModeCapacity = 20;
constexpr int scanLineTableRows = 1024;
constexpr int rowBufferBytes = 1280;
// Both windows at once: pixels that are read back as well as written.
constexpr int16_t bothWindows = 2;

// One screen row: where its first pixel lies, and whether a bank boundary cuts it.
// Packed addressing is one or two bytes per pixel; planar addressing (chain-4 off)
// is four pixels per byte address and serves only the planar fill.
struct ScanLineEntry {
    uint8_t packedSplit;
    uint8_t packedBank;
    uint16_t packedOffset;
    uint16_t packedCount; // pixels in packedBank; the whole width when not split
    uint8_t planarSplit;
    uint8_t planarBank;
    uint16_t planarOffset;
    uint16_t planarCount;
};

struct VesaModeEntry {
    uint16_t modeNumber; // VBE mode, or a BIOS mode for the HiColor modes
    VbeModeInfo* modeInformation;
    int16_t bytesPerPixel;
};

struct Cursor {
    int16_t x, y;
    bool shown;
    int16_t hideCount;
};

// Until initialisation hands over the real record, the drawing routines clip
// against this empty viewport and draw nothing.
inline DisplayInfo noDisplayInfo{};

struct VesaState {
    VbeControllerInfo controllerInfo;
    VbeModeInfo modeInformation[vesaModeCapacity];
    VesaModeEntry modes[vesaModeCapacity];
    int16_t modeEntryCount;
    // Null until the first mode set: nothing is drawn before it.
    VesaModeEntry* currentEntry;
    ScanLineEntry scanLines[scanLineTableRows];
    // Of the current mode, kept at the mode set.
    int screenWidth, screenHeight, bytesPerPixel, pitch;
    uint32_t windowBytes;
    uint16_t bankStep; // window size in granularity units
    uint16_t windowSegment;
    int16_t readWindow, writeWindow;

    uint16_t colour; // palette index, or 15-bit RGB in 16-bit modes
    int16_t backColour;
    KeptAttributes kept; // rasterOp, fillMode, transparency, auxAttribute
    int16_t cellWidth, cellHeight;
    int16_t savedBiosMode;
    bool tseng;
    Cursor cursor;
    Palette paletteCopy;
    uint8_t rowBuffer[rowBufferBytes];
    DisplayInfo* info = &noDisplayInfo;
};

extern VesaState vesaState;

// Raster operations that this back-end draws differently from a plain store.
enum : int16_t { rasterOpReplace = 0, rasterOpInvert = 6, rasterOpExclusiveOr = 10 };

// Inclusive drawing limits: the viewport, cut to the screen so that nothing is
// ever written outside the rows and columns the mode has.
struct ClipBox {
    int left, top, right, bottom;
};
ClipBox clipBox();

inline bool modeReady() {
    return vesaState.currentEntry != nullptr;
}

inline uint16_t loadWord(const uint8_t* address) {
    uint16_t value;
    std::memcpy(&value, address, 2);
    return value;
}
inline void storeWord(uint8_t* address, uint16_t value) {
    std::memcpy(address, &value, 2);
}

// vesa_backend.cpp: the fill, initialisation, attributes and palette slots.
// AX = 4F00h + function through INT 10h; true when AX comes back as 004Fh.
bool vbeCall(uint16_t function, pc::Regs& regs);
int16_t initialise(DisplayInfo* info);

// vesa_modes.cpp: mode enumeration, the HiColor test and the verbose dump.
int16_t enumerateModes();
bool hiColorTest();
void printControllerDump();
// Entry `index` of the list that VBE function 00h points at; FFFFh past its end.
uint16_t listedMode(int index);

// scan_line_table.cpp: mode set, the table, bank selection.
void setMode(int16_t index);
void buildScanLineTable(int16_t modeIndex);
// VBE function 05h; window 2 sets window A and then window B. The position is in
// granularity units. 0, or -1 when the BIOS refuses (callers ignore it).
int16_t vbeSetWindow(int16_t window, uint16_t position);
// The bank a routine selected last during one call; -1 before its first.
struct BankSelection {
    int16_t window;
    int bank = -1;
};
void selectBank(BankSelection& selection, int bank);
// Host address of a byte in the window: fetched anew after every bank switch,
// since the window shows the bank selected when it is fetched.
uint8_t* windowAddress(uint32_t offset);
// The write window for plain stores; both windows when pixels are read as well.
int16_t windowForRasterOp();

// vesa_pixels.cpp
void plotPixel(int x, int y);
void fillColumn(int x, int y, int count);
void setColour(int16_t colour);

// vesa_lines.cpp
void drawLine(int x0, int y0, int x1, int y1);
void frameRect(int x, int y, int width, int height);

// vesa_fill.cpp: byte fill, planar fill, clear screen.
void fillRect(int x, int y, int width, int height);
void clearScreen(int16_t colour);

// vesa_blocks.cpp: put, get and copy.
void writeBlock(int x, int y, int width, int height, const uint8_t* pixels);
void readBlock(int x, int y, int width, int height, uint8_t* pixels);
void copyRect(int sourceX, int sourceY, int width, int height, int targetX, int targetBottom);

// vesa_cursor.cpp: the cross drawn by inversion.
void pointerOn(int16_t x, int16_t y);
void movePointer(int16_t x, int16_t y);
void hidePointer();
void showPointer();
void pointerOff();

// vesa_text.cpp: text size and width, the 1-bit bitmap expansion.
int32_t textWidth(const char* text);
int16_t selectFont(int16_t fontId);
// Glyph rows are `glyphRowBytes` apart (bitmap_fonts.h).
void expandBitmap(int x, int y, int width, int rows, const uint8_t* bits);
void expandBits(uint8_t* destination, const uint8_t* bits, uint16_t colour, int width, int rows,
                int pitch, int bytesPerPixel);

} // namespace vesa
