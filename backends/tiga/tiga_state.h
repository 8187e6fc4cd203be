// The TIGA back-end's own state and its internal routines, shared by the files of
// backends/tiga/ and by nothing else. The back-end never touches the board: every
// slot becomes requests to the communication driver, through the entries of the
// function table that the driver's software interrupt hands out.
//
// Map of the back-end (files that hold each part):
//   tiga_interface.cpp  the host interface: interrupt number, open and close, entry calls,
//                       plain and typed requests
//   tiga_backend.cpp    the fill of the driver table, initialisation, leaving, attributes
//   tiga_modes.cpp      mode enumeration, set mode, the Elite register, the generic layer
//   tiga_module.cpp     the tigafbit module: loading, fbitSet, its real-time service
//   tiga_drawing.cpp    lines, rectangles, circles, ellipses, copies, fills, clipping
//   tiga_blocks.cpp     pixel blocks and the generic layer's transfer hooks
//   tiga_cursor.cpp     the board's cursor, with the magnifier off while it is hidden
//   tiga_text.cpp       text, text width, font files and font selection
//   tiga_palette.cpp    the palette slots
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "backends/tiga/tiga_backend.h"
#include "gfx/graphics_driver.h"
#include "machine/pc.h"

static_assert(std::endian::native == std::endian::little, "TIGA records are little-endian");

namespace tiga {

// Entries of the driver's function table, by number.
enum Entry : int {
    entryPlainRequest = 1,
    entryOpenClose = 2, // mode 1 opens the host interface, mode 0 closes it
    entryTypedRequest = 11,
    entryTypedLongReply = 12,
    entryTypedBufferReply = 13,
    entryHostToBoard = 17,
    entryBoardToHost = 18,
    entryWaitForBoard = 21,
    entryMoveCursor = 24,
    entrySetVideoMode = 27,
    entryGetVideoMode = 28,
    entrySetConfiguration = 29,
    entryWriteBlock = 31,
    entryReadBlock = 32,
    entryInstallPrimitives = 35,
    entryLoadModule = 37,
    entryCursorSetUp = 42,
    entryVendorName = 67,
    entryPaletteRead = 73,
    entryPaletteWrite = 74,
    entryPaletteEntryRead = 75,
    entryPlainPaletteRequest = 76,
};

// Function codes of plain requests (entry 1, and 76 for the palette entry).
enum : uint16_t {
    codeCopyBlock = 0x3C0B,
    codeLine = 0x3C0C,
    codeEllipseOutline = 0x3C0D,
    codePixel = 0x3C10,
    codeRectangleOutline = 0x3C12,
    codeFilledEllipse = 0x3C14,
    codeFilledRectangle = 0x3C17,
    codeSeedFill = 0x3C2C,
    codeStretchBlock = 0x3C30,
    codeBackColour = 0x3E25,
    codeColour = 0x3E27,
    codePaletteEntry = 0x3E29,
    codeRasterOp = 0x3E2B,
    codeClipRectangle = 0x3E2D,
    codeCursorShown = 0x3E36,
    codeClearScreen = 0x3E3C,
    codeCursorAttributes = 0x3E44,
};

// Function codes of typed requests.
enum : uint16_t {
    codeInstallFont = 0x7C32,
    codeSelectFont = 0x7C33,
    codeTextWidth = 0x7C37,
    codeConfiguration = 0x7E04,
    codeReadPaletteEntry = 0x7E08,
    codeAllocate = 0x7E0F,
    codeModeSelected = 0x7E10,
    codeWritePalette = 0x7E16,
    codeTransparencyOff = 0x7E17,
    codeTransparencyOn = 0x7E18,
    codeReadPalette = 0x7E1D,
    codeRealTimeService = 0x7E28,
    codeServiceValue = 0x7E33,
    codeText = 0x7E40,
    codeFontInformation = 0x7E41,
};

// Argument kinds of typed requests.
enum : uint16_t {
    kindImmediate = 0x00,
    kindData = 0x01,
    kindSignedImmediate = 0x02,
    kindString = 0x41,
    kindReply = 0x81,
};

// Entry 27: the mode value that selects the board's own graphics mode, and the flags
// word sent with every mode.
constexpr int16_t tigaVideoMode = -1;
constexpr uint16_t videoModeFlags = 0x8003;
constexpr uint32_t workAreaBytes = 20000;
// The Elite register: a 16-bit word of board memory; its second byte's low four bits
// select the pixel path, 1110b for 24 and 32 bits per pixel.
constexpr uint32_t eliteRegisterAddress = 0x05180000;
constexpr uint16_t eliteModeMask = 0x0F00;
constexpr uint16_t eliteTrueColourBits = 0x0E00;
// The generic layer's frame buffer in a 512 x 480 mode: 32 bits a pixel, 2048 bytes a row.
constexpr int32_t genericPitch = 0x4000;
constexpr int genericWidth = 512;
constexpr int genericHeight = 480;
inline constexpr char moduleName[] = "tigafbit";

// Configuration record (request 7E04h), 110 bytes; the fields this back-end reads.
struct ConfigurationRecord {
    uint8_t bytes[110];

    uint16_t word(int offset) const {
        uint16_t value;
        std::memcpy(&value, bytes + offset, 2);
        return value;
    }
    uint16_t modeCount() const { return word(0x0E); }
    int32_t displayPitch() const { // bits per screen row
        int32_t value;
        std::memcpy(&value, bytes + 0x32, 4);
        return value;
    }
    int16_t height() const { return int16_t(word(0x36)); }
    int16_t width() const { return int16_t(word(0x38)); }
    int16_t pixelSize() const { return int16_t(word(0x3E)); }
    int16_t modeValue() const { return int16_t(word(0x44)); }
    uint16_t paletteEntries() const { return word(0x46); }
    int16_t pages() const { return int16_t(word(0x4C)); }
};
static_assert(sizeof(ConfigurationRecord) == 110);

// Font information record (request 7E41h), 58 bytes.
struct FontInformation {
    uint8_t bytes[58];

    int16_t word(int offset) const {
        int16_t value;
        std::memcpy(&value, bytes + offset, 2);
        return value;
    }
    int16_t maximumWidth() const { return word(0x24); }
    int16_t characterWidth() const { return word(0x2A); } // 0 for a proportional font
    int16_t characterHeight() const { return word(0x2C); }
};
static_assert(sizeof(FontInformation) == 58);

// Until initialisation hands over the real record, the block routines clip against
// this empty viewport and send nothing.
inline DisplayInfo noDisplayInfo{};

constexpr int paletteCapacity = 256;

struct TigaState {
    // The host interface.
    int interruptOption = -1;                     // the -i option; -1 when it was not given
    EnvironmentLookup environmentValue = nullptr; // none: no TIGA variable
    bool interfaceOpen = false;
    uint16_t tableSegment = 0, tableOffset = 0;

    int16_t colour = 255;
    int16_t backColour = 0;
    KeptAttributes kept{0, 0, 0, 12}; // rasterOp, fillMode, transparency, auxAttribute
    int16_t cellHeight = 0, cellWidth = 0;
    int16_t savedVideoMode = 0;
    int16_t boardModeCount = 0; // the configuration record's, whatever the table holds
    bool elite = false;

    bool cursorSetUp = false;
    int16_t cursorHideCount = 0;

    int16_t magnifierValue = 0; // last subfunction 0 value: 0 = magnifier display off
    bool moduleLoaded = false;
    int16_t moduleBase = 0;
    int16_t serviceValue = 0; // the reply of 7E33h
    const int16_t* magnifierOn = nullptr;

    uint32_t lineBuffer = 0; // board addresses; 0 = not allocated
    uint32_t workArea = 0;
    int paletteEntries = paletteCapacity;
    uint8_t paletteBuffer[paletteCapacity * 4];

    DisplayInfo* info = &noDisplayInfo;
};

extern TigaState tigaState;

// tiga_interface.cpp
// Decimal, or hexadecimal after 0x; -1 unless the text is a number of 0 to 255.
int parseInterruptNumber(const char* text);
int interruptNumber();
// Finds the driver and opens the host interface: true on success.
bool openInterface();
void closeInterface();
uint32_t callEntry(int entry, const pc::FarArgument* arguments, int count);
inline uint32_t callEntry(int entry, std::initializer_list<pc::FarArgument> arguments) {
    return callEntry(entry, arguments.begin(), int(arguments.size()));
}

// A plain request: function code, the number of argument words, then the words (a
// 32-bit value counts two).
struct PlainArgument {
    uint32_t value;
    bool isLong;
};
inline PlainArgument word(int value) {
    return {uint16_t(value), false};
}
inline PlainArgument longWord(int32_t value) {
    return {uint32_t(value), true};
}
void plainRequest(uint16_t code, std::initializer_list<PlainArgument> arguments,
                  int entry = entryPlainRequest);

// A typed request: function code, the number of arguments, then per argument its
// kind, its size in bytes and its value.
class TypedRequest {
  public:
    explicit TypedRequest(uint16_t code);
    TypedRequest& immediate16(int16_t value);
    TypedRequest& immediate32(uint32_t value);
    TypedRequest& signed16(int16_t value);
    TypedRequest& string(const char* text);
    TypedRequest& data(const void* bytes, uint16_t size);
    TypedRequest& reply(void* buffer, uint16_t size);
    uint32_t send(int entry);

  private:
    static constexpr int capacity = 2 + 3 * 6;
    TypedRequest& add(uint16_t kind, uint16_t size, pc::FarArgument value);
    pc::FarArgument arguments[capacity];
    int count = 2;
};

// Board memory from the allocator (7E0Fh): a bit address, 0 when refused.
uint32_t allocateBoardMemory(uint32_t bytes);
void hostToBoard(const void* source, uint32_t boardAddress, uint16_t bytes);
void boardToHost(uint32_t boardAddress, void* destination, uint16_t bytes);

// tiga_backend.cpp
int16_t initialise(DisplayInfo* info);
void leave();
void fillTable(GraphicsDriver& table);
// A colour index as the board takes it: the index itself in palette modes, the pixel
// of its palette entry in the 16-bit mode, which has no palette.
int32_t boardColour(int16_t index);
// The pixel with every bit set: combined by AND, it keeps the screen as it is.
int32_t everyPixelBit();
void setColour(int16_t colour);
void setBackColour(int16_t colour);
void setRasterOp(int16_t code);
void setTransparency(int16_t flag);

// tiga_modes.cpp
inline bool isTrueColour(int bitsPerPixel) {
    return bitsPerPixel == 24 || bitsPerPixel == 32;
}
int16_t enumerateModes();
// Whether the board's configuration `index` is the row as a configuration file gives
// it; the board is left in that configuration.
bool offersMode(int16_t index, const VideoModeEntry& row);
// The generic layer's fill with this back-end's transfer hooks.
void installGenericLayer();
// -1 when the board refuses the row (the mode in use stays, with its table row and
// screen size), or when the primitives or the module fail.
int16_t setMode(int16_t index);
// Entry 35; the error code, negative, when the board refuses.
int16_t installPrimitives();
void readConfiguration(ConfigurationRecord& record);

// tiga_module.cpp
bool loadModule();
// The module's request without keeping the value (the cursor's own use of it).
void moduleRequest(int16_t subfunction, int16_t a, int16_t b);
void startRealTimeService(bool start);

// tiga_drawing.cpp: the shapes, pixels, copies, clear, seed fill and clipping slots.
void fillDrawingSlots(GraphicsDriver& table);

// tiga_blocks.cpp
void writeBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels);
void readBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels);
// The generic layer's transfer hooks: entries 17 and 18.
void writeSpanToBoard(const void* source, uint32_t bitAddress, uint32_t byteCount);
void readSpanFromBoard(uint32_t bitAddress, void* destination, uint32_t byteCount);

// tiga_cursor.cpp: the pointer slots.
void fillCursorSlots(GraphicsDriver& table);

// tiga_text.cpp
int16_t drawText(int16_t x, int16_t y, int16_t count, const char* text);
int32_t textWidth(const char* text);
int16_t loadFont(const char* fileName);
int16_t selectFont(int16_t fontNumber);
// The character size of a font record: a proportional font gives its widest character.
void takeCharacterSize(const FontInformation& font);
void readFontInformation(int16_t fontNumber, FontInformation& font);

// tiga_palette.cpp
void setPaletteEntry(int16_t index, int16_t red, int16_t green, int16_t blue);
void setPaletteRange(int16_t count, int16_t first, const uint8_t* triplets);
void getPaletteEntry(int16_t index, uint8_t* rgb);
void getPaletteRange(int16_t count, int16_t first, uint8_t* triplets);

} // namespace tiga
