// The TIGA board and its communication driver. The board is a graphics processor with
// memory of its own: a frame buffer at board address 0 and a heap above it that the
// allocator hands out. Board addresses count bits, as the processor does; the
// program reaches none of it but through the driver's function table behind a
// software interrupt, and every request runs to its end when the driver is called.
//
// Map of the board (files that hold each part):
//   board.cpp              boot: memory, modes, palette, fonts, vendor, driver in place
//   driver.cpp             the interrupt that finds the driver, its function table, the
//                          table of its entries
//   argument_words.cpp     a far call's arguments as the word stream the driver reads
//   plain_requests.cpp     function code, n, n words (entries 1 and 76): the codes' table
//   typed_requests.cpp     function code, count, (kind, size, value)... (entries 11-13,
//                          73-75): the codes' table
//   configurations.cpp     the graphics modes and their 110-byte configuration records
//   video_mode.cpp         text mode or TIGA graphics mode (entries 27, 28)
//   heap.cpp               the board memory allocator (7E0Fh) and what lies in board memory
//   host_transfers.cpp     host memory to and from board memory, the Elite register (17, 18)
//   drawing.cpp            the drawing functions, through machine/raster
//   pixel_blocks.cpp       blocks of host pixels to and from the screen (entries 31, 32)
//   palette.cpp            the 256-entry palette
//   cursor.cpp             the hardware cursor, drawn over the scanout
//   font_format.cpp        the board's font files, validated
//   fonts.cpp              installed fonts, the built-in font, text
//   fbit_module.cpp        the tigafbit module and its real-time service
//   magnifier.cpp          the real-time magnifier, drawn over the scanout
//   scanout.cpp            what the board's monitor shows
//   request_trace.cpp      the display trace of the driver's interrupt and entries: the
//                          argument layouts the tables name
#pragma once

#include "machine/machine.h"
#include "machine/pc.h"
#include "machine/raster/raster.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace machine::tiga {

constexpr uint32_t frameBufferBytes = 2 * 1024 * 1024;
constexpr uint32_t heapBytes = 2 * 1024 * 1024;
constexpr uint32_t boardMemoryBytes = frameBufferBytes + heapBytes;
constexpr uint32_t eliteRegisterAddress = 0x05180000; // a bit address, far above the memory

// Answers of the driver's interrupt (AH = 1, BX = 0).
constexpr uint16_t driverSignature = 0x1234;
// Entries of the function table; the table holds this many far pointers.
constexpr int functionTableEntries = 128;

struct ModeConfiguration {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t pixelSize = 8; // bits
    uint32_t pitchBits = 0; // display pitch: bits from one screen row to the next
    uint16_t modeValue = 0; // what the configuration record carries at 44h
};

// A font as the board keeps it once installed: validated, in its own storage.
struct Font {
    int first = 0; // character codes first..last have glyphs
    int last = 0;
    int cellWidth = 0; // the widest glyph
    int height = 0;
    int bytesPerRow = 0;
    bool proportional = false;
    std::vector<uint8_t> widths; // per character, first..last
    std::vector<uint8_t> glyphs; // per character: height rows of bytesPerRow bytes
};

struct Cursor {
    bool shown = false;
    int x = 0;
    int y = 0;
    uint32_t colour = 255;
    uint32_t mask = 255;
    int size = 8;
    int shape = 1;
};

// The settings of the tigafbit module's real-time magnifier.
struct Magnifier {
    bool displayOn = false; // subfunction 0
    int x = 0;              // subfunction 1: the view's top left corner on the screen
    int y = 0;
    int zoomX = 16; // subfunction 2
    int zoomY = 16;
    int columns = 16; // subfunction 3: source pixels shown
    int rows = 16;
    int centreX = 8; // subfunction 5: where the cursor's pixel lies in the view
    int centreY = 8;
};

// The screen's pixel values as the scanout composes them, before colours are looked up.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> values; // row after row
};

struct Allocation {
    uint32_t byteAddress = 0;
    uint32_t bytes = 0;
};

struct Board {
    bool present = false;
    bool hostInterfaceOpen = false;
    bool graphicsMode = false;  // TIGA graphics mode, else the PC's text screen
    uint16_t textMode = 0x0003; // the mode number given when the board left graphics
    int interruptNumber = 0x7F;

    std::vector<uint8_t> memory; // boardMemoryBytes: the frame buffer, then the heap
    std::vector<Allocation> allocations;
    uint32_t heapNext = frameBufferBytes; // byte address of the next free heap byte

    int configuration = 0; // index into modes()
    raster::DrawState draw;
    std::array<uint8_t, 256 * 4> palette{}; // R, G, B and a fourth byte per entry
    Cursor cursor;

    std::vector<Font> fonts; // font 0 is the built-in font
    int currentFont = 0;

    std::string vendor;
    bool elite = false;
    uint16_t eliteRegister = 0;

    bool moduleLoadable = true;
    bool moduleLoaded = false;
    bool realTimeServiceRunning = false;
    Magnifier magnifier;
};

// board.cpp
void bootBoard(const Config& config);
Board& board();

// driver.cpp
void installDriver();

// argument_words.cpp. Arguments flattened as a far C call pushes them; a far pointer
// fills two word slots. Reads outside the list fail instead of inventing words.
constexpr size_t maximumTextBytes = 1024;
class ArgumentWords {
  public:
    ArgumentWords(const pc::FarArgument* arguments, int count);
    int size() const { return int(slots.size()); }
    bool word(int index, uint16_t& value) const;
    bool signedWord(int index, int& value) const;
    bool longValue(int index, uint32_t& value) const; // two words, low first
    void* pointer(int index) const;                   // nullptr unless a pointer starts there
    // The zero-terminated string a pointer argument names, cut at maximumTextBytes.
    bool text(int index, std::string& value) const;

  private:
    struct Slot {
        uint16_t word = 0;
        void* pointer = nullptr;
        bool pointerStart = false;
        bool pointerEnd = false;
    };
    std::vector<Slot> slots;
};

// The driver's protocol, one table per level: the entries of the function table
// (driver.cpp), the plain requests' function codes (plain_requests.cpp) and the typed
// requests' (typed_requests.cpp). A row names what its code does, how its arguments
// show in the display trace and the routine that executes it, so that a code the
// driver serves is always traced and the other way round.

// How a call's arguments show in the trace: the whole line but the answer. `name` is
// the row's; a request whose code cannot be read shows by it.
using TraceArguments = std::string (*)(const char* name, const ArgumentWords& words);

struct DriverEntry {
    int entry;
    const char* name;
    TraceArguments trace;
    uint32_t (*serve)(const ArgumentWords& words); // the answer, as DX:AX
};
// The entry's row, nullptr for an entry the board does not know: it answers 0.
const DriverEntry* findEntry(int entry);
std::span<const DriverEntry> driverEntries();

// plain_requests.cpp: function code, n, then n words. The layout tells how the trace
// groups the words the code takes: w a word, l a 32-bit value (two words).
class PlainArguments;
struct PlainRequest {
    uint16_t code;
    const char* name;
    const char* layout;
    void (*execute)(const PlainArguments& arguments);
};
const PlainRequest* findPlainRequest(uint16_t code); // nullptr: nothing is done
std::span<const PlainRequest> plainRequests();
// Entries 1 and 76.
uint32_t plainRequest(const ArgumentWords& words);

// typed_requests.cpp: function code, count, then (kind, size, value) per argument.
class TypedArguments;
struct TypedRequest {
    uint16_t code;
    const char* name;
    uint32_t (*execute)(const TypedArguments& arguments); // the reply, as DX:AX
};
// The code's row; the loaded module's request codes share one. nullptr: answers 0.
const TypedRequest* findTypedRequest(uint16_t code);
std::span<const TypedRequest> typedRequests();
// Entries 11-13 and 73-75.
uint32_t typedRequest(const ArgumentWords& words);
// Argument kinds: 0 and 2 an immediate of 2 or 4 bytes (2 sign-extends a word), 1 host
// data sent to the board, 41h a zero-terminated string, 81h a host buffer for the reply.
constexpr uint16_t kindImmediate = 0x00;
constexpr uint16_t kindSignedImmediate = 0x02;
constexpr uint16_t kindHostData = 0x01;
constexpr uint16_t kindString = 0x41;
constexpr uint16_t kindReply = 0x81;
struct TypedArgument {
    uint16_t kind = 0;
    uint16_t size = 0;
    uint32_t value = 0;
    void* pointer = nullptr;
    int wordIndex = 0; // where a pointer argument lies in the word stream
};
// The list after the function code; false when it breaks the encoding anywhere.
bool parseTypedArguments(const ArgumentWords& words, std::vector<TypedArgument>& arguments);

// configurations.cpp
const std::vector<ModeConfiguration>& modes();
const ModeConfiguration& currentMode();
bool selectConfiguration(int index);
constexpr int configurationRecordBytes = 110;
std::array<uint8_t, configurationRecordBytes> configurationRecord();
raster::Surface screenSurface();
raster::Rect screenRect();

// video_mode.cpp
constexpr uint16_t tigaVideoMode = 0xFFFF;
constexpr uint16_t textVideoMode = 0x0003;
uint16_t setVideoMode(uint16_t mode, uint16_t style);
uint16_t currentVideoMode();

// heap.cpp
uint32_t allocate(uint32_t bytes); // a bit address, 0 when refused
// Whether `bytes` bytes at bit address `address` lie in one block the allocator handed out.
bool insideAllocation(uint32_t address, uint32_t bytes);

// host_transfers.cpp
void hostToBoard(const uint8_t* host, uint32_t address, uint32_t bytes);
void boardToHost(uint32_t address, uint8_t* host, uint32_t bytes);

// drawing.cpp
void setClip(int width, int height, int x, int y);
void drawLine(int x0, int y0, int x1, int y1);
void drawPixel(int x, int y);
enum class Outline { Frame, Fill };
void drawRectangle(Outline outline, int width, int height, int left, int top);
void drawEllipse(Outline outline, int width, int height, int left, int top);
void copyBlock(int width, int height, int sourceX, int sourceY, int destinationX, int destinationY);
void stretchBlock(const raster::Rect& source, const raster::Rect& destination, uint32_t lineBuffer);
void seedFill(int x, int y, uint32_t workArea, uint32_t workBytes);
void clearScreen(uint32_t colour);

// pixel_blocks.cpp (entries 31 and 32)
uint32_t writePixelBlock(const ArgumentWords& words);
uint32_t readPixelBlock(const ArgumentWords& words);

// palette.cpp
void resetPalette();
void setPaletteEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue, uint8_t fourth);
void writePalette(uint32_t start, uint32_t count, const uint8_t* entries, uint32_t bytes);
std::array<uint8_t, 3> paletteColour(uint8_t index);

// cursor.cpp
void resetCursor();
void setCursorAttributes(uint32_t colour, uint32_t mask, int size, int shape);
void drawCursor(ScreenPixels& screen);

// font_format.cpp. A font file: the word 8040h, its length (32 bits), then
//   6: first character  7: last character  8: cell width (1-32)  9: height (1-64)
//  10: flags (bit 0: a table of widths follows)  11: 0
//  12: widths, one byte per character (proportional fonts only)
//   then per character `height` rows of (cell width + 7) / 8 bytes, leftmost pixel in
//   the most significant bit.
constexpr uint16_t fontMagic = 0x8040;
constexpr uint32_t fontHeaderBytes = 12;
constexpr uint8_t fontProportional = 0x01;
// Reads a font from untrusted bytes; false (and the font untouched) when anything is wrong.
bool parseFont(const uint8_t* bytes, size_t available, Font& font);

// fonts.cpp
void resetFonts();
uint32_t installFont(uint32_t address); // the font's number, 0 when refused
bool selectFont(int number);
constexpr int fontInfoBytes = 58;
bool fontInfo(int number, std::array<uint8_t, fontInfoBytes>& record);
uint32_t textWidth(const std::string& text);
void drawText(int x, int y, const std::string& text);

// fbit_module.cpp
int16_t loadModule(const std::string& name); // the request base, negative on failure
bool isModuleRequest(uint16_t code);
void moduleRequest(int subfunction, int a, int b);
uint16_t realTimeServiceHandle();
bool setRealTimeService(uint16_t handle, bool running);

// magnifier.cpp
void drawMagnifier(ScreenPixels& screen);

// request_trace.cpp: a line of the display trace per call, once the driver has answered
// (`row` nullptr for an entry the board does not know), and the argument layouts the
// tables name.
void traceEntry(int entry, const DriverEntry* row, const ArgumentWords& words, uint32_t answer);
void traceInterrupt(int number, const pc::Regs& before, const pc::Regs& after);
namespace traced {
std::string noArguments(const char* name, const ArgumentWords& words);
std::string oneWord(const char* name, const ArgumentWords& words);
std::string twoWords(const char* name, const ArgumentWords& words);
std::string threeWords(const char* name, const ArgumentWords& words);
std::string text(const char* name, const ArgumentWords& words);
std::string hostToBoard(const char* name, const ArgumentWords& words);
std::string boardToHost(const char* name, const ArgumentWords& words);
std::string writeBlock(const char* name, const ArgumentWords& words);
std::string readBlock(const char* name, const ArgumentWords& words);
// By the request's own row: its code, its name and its arguments.
std::string plainRequest(const char* name, const ArgumentWords& words);
std::string typedRequest(const char* name, const ArgumentWords& words);
} // namespace traced

// scanout.cpp
bool boardInGraphicsMode();
bool boardScanout(Frame& frame);

} // namespace machine::tiga
