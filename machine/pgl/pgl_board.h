// The PGL board: a graphics processor with memory of its own and firmware that executes
// command packets, owned by a DOS character device ("cgb", or "cgb1"). The program
// reaches it through the device's IOCTLs, the shared-memory window at D000h and the
// processor's host port (four 16-bit registers at 210h). Processor memory counts bits:
// the frame buffer lies at address 0, the queues and their indices at FFFFxxxxh.
//
// The firmware runs in the PC's thread: at every idle point, and whenever the program
// looks at the board's state (the window's count byte 0331h or reply write index 0302h,
// the host-port words at FFFFDFD0h and FFFFDF90h). It takes bytes from the active
// command queue, keeps a packet that arrives in pieces until it is whole, and executes
// it; a reply waits until the reply ring has room. Packets use device coordinates, with
// rows counted from the bottom: screen row = height - 1 - device y.
//
// Map of the board (files that hold each part):
//   board.cpp          boot: memory, modes, palette, the device, the window and the ports
//   device.cpp         the character device and its IOCTL requests
//   window.cpp         the shared-memory window: queue input, reply ring, indices
//   host_port.cpp      the host port: address, data and control registers, word strings
//   processor_memory.cpp  words of processor memory: the frame buffer and the queue area
//   firmware.cpp       the run loop: queue bytes into packets, replies into the ring
//   packets.cpp        packet lengths, the trace line
//   commands.cpp       the opcode table: lengths, names, and executing one packet:
//                      attributes, modes, queries, what is accepted
//   drawing.cpp        the drawing packets, through machine/raster
//   pixel_rows.cpp     rows of pixels to and from the screen (DBh, DAh)
//   text.cpp           text in character cells (88h)
//   saved_areas.cpp    the stack of saved screen areas (F5h, F6h)
//   palette.cpp        the 256-entry palette
//   pointer.cpp        the pointer, drawn over the scanout
//   scanout.cpp        what the board's monitor shows
#pragma once

#include "machine/machine.h"
#include "machine/pc.h"
#include "machine/raster/raster.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace machine::pgl {

// Processor memory: the frame buffer from bit address 0 (1 MB), and the 8 KB queue area
// that the addresses FFFF0000h to FFFFFFFFh reach.
constexpr uint32_t frameBufferBytes = 1024 * 1024;
constexpr uint32_t queueAreaHigh = 0xFFFF; // the high half of every queue area address
constexpr uint32_t queueAreaBytes = 0x10000 / 8;

// Queue area addresses (the low half; the high half is FFFFh).
constexpr uint16_t replyRingAddress = 0x5400;       // 256 bytes
constexpr uint16_t commandQueueAddress = 0x5C00;    // queueBytes bytes
constexpr uint16_t pointerXAddress = 0xDEE0;        // pointer position, screen x
constexpr uint16_t pointerYAddress = 0xDEF0;        //   and screen row
constexpr uint16_t pointerXAgainAddress = 0xDF00;   // written with the same two values
constexpr uint16_t pointerYAgainAddress = 0xDF10;   //
constexpr uint16_t replyWriteIndexAddress = 0xDF90; // board: next reply byte
constexpr uint16_t replyReadIndexAddress = 0xDFA0;  // host: next reply byte it reads
constexpr uint16_t hostWriteIndexAddress = 0xDFC0;  // host: end of what it queued
constexpr uint16_t boardReadIndexAddress = 0xDFD0;  // board: next queued byte it takes
constexpr uint32_t queueBytes = 4096;               // N, a power of two
constexpr uint32_t replyRingBytes = 256;

// The shared-memory window at D000h (offsets).
constexpr uint16_t windowSegment = 0xD000;
constexpr uint16_t windowQueueInput = 0x0000; // bytes written from here on enter the queue
constexpr uint16_t windowQueueInputEnd = 0x0100;
constexpr uint16_t windowReplyRing = 0x0100;       // 256 bytes
constexpr uint16_t windowReplyWriteIndex = 0x0302; // set by the board
constexpr uint16_t windowReplyReadIndex = 0x0303;  // set by the host
constexpr uint16_t windowControl = 0x0330;         // bit 0 held set while the device is open
constexpr uint16_t windowQueueCount = 0x0331;      // bytes waiting in the board's queue
constexpr uint16_t windowBytes = 0x0400;
constexpr uint32_t windowQueueCapacity = 255;

// The host port.
constexpr uint16_t hostPortBase = 0x210;
constexpr uint16_t hostAddressLow = 0x210;  // bit address, low half
constexpr uint16_t hostAddressHigh = 0x212; // bit address, high half
constexpr uint16_t hostData = 0x214;        // the word at the address
constexpr uint16_t hostControl = 0x216;
constexpr uint16_t controlIncrementOnWrite = 0x0800; // a data write moves on one word
constexpr uint16_t controlIncrementOnRead = 0x1000;  // a data read moves on one word
constexpr uint32_t wordAddressUnits = 16;

// Records of the device's IOCTL requests.
constexpr uint8_t requestBoardRecord = 0x03;   // 4402h, 36 bytes
constexpr uint8_t requestAddressRecord = 0x04; // 4402h, 20 bytes
constexpr uint8_t requestMode = 0x18;          // 4402h: a mode, 48 bytes; 4403h: interface
constexpr uint8_t requestQueueSize = 0x19;     // 4403h
constexpr size_t boardRecordBytes = 36;
constexpr size_t addressRecordBytes = 20;
constexpr size_t modeRecordBytes = 48;

struct Mode {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bitsPerPixel = 8; // 4 and 8: a byte per pixel; 32: green, red, blue, 0
    uint8_t pages = 1;
    uint16_t refreshRate = 60; // Hz, reported in the mode record
};

struct Pointer {
    bool on = false;
    bool hidden = false; // E2h FFh toggles it on board types 14 to 17
    int x = 0;           // screen position of the hot spot
    int y = 0;
    uint8_t colour = 255;
    // A downloaded shape: two masks of `width` x `height` bits, rows of
    // (width + 7) / 8 bytes, the most significant bit leftmost; the hot spot is the top
    // left corner. Without one the built-in 11 x 11 cross is shown, centred on the spot.
    bool downloaded = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> screenMask;  // 1: the screen shows through
    std::vector<uint8_t> pointerMask; // 1: the pointer's colour
};

struct SavedArea {
    raster::Rect rect; // on the screen, already clipped
    // Where the kept pixels start from the top left corner of the saving packet: more
    // than 0 where the save reached past the screen's left or top edge.
    int offsetX = 0;
    int offsetY = 0;
    int bytesPerPixel = 1;
    std::vector<uint8_t> pixels;
};

struct Board {
    bool present = false;
    int type = 2;
    bool sharedMemory = false; // packets come through the window, else the host-port queue
    std::string deviceName;
    bool graphicsMode = false;
    bool consuming = true;
    bool firmwareRunning = false;

    std::vector<uint8_t> frameBuffer;                // frameBufferBytes
    std::array<uint8_t, queueAreaBytes> queueArea{}; // FFFF0000h onward

    // Host port registers.
    uint32_t address = 0;
    uint16_t control = controlIncrementOnWrite | controlIncrementOnRead;

    // The window's command queue.
    std::vector<uint8_t> windowQueue; // at most windowQueueCapacity bytes

    // Firmware state.
    std::vector<uint8_t> packet;       // the packet being assembled
    std::vector<uint8_t> pendingReply; // bytes still to go into the reply ring
    size_t pendingReplySent = 0;

    std::vector<Mode> modes;
    int mode = 0;
    raster::DrawState draw;
    uint8_t fillMode = 0; // 0 outlines, 1 filled shapes
    int currentX = 0;     // the current point, device coordinates
    int currentY = 0;
    int characterSize = 8; // 8: cells of 8 x 12; 12: cells of 12 x 18
    std::array<uint8_t, 256 * 3> palette{};
    Pointer pointer;
    std::vector<SavedArea> savedAreas;
    size_t savedBytes = 0;
    size_t droppedSaves = 0; // saves past the deepest nesting, above savedAreas
};

// board.cpp
void bootBoard(const Config& config);
Board& board();
// The test hook of the program's give-up path: a board that does not consume keeps
// every queued byte where it is.
void setConsuming(bool consuming);

// device.cpp
void installDevice();

// window.cpp
bool inWindow(uint32_t linearAddress);
void storeWindowByte(uint32_t linearAddress, uint8_t value);
uint8_t loadWindowByte(uint32_t linearAddress);
// The firmware's side: bytes waiting in the window's queue, and its reply ring.
size_t takeWindowBytes(uint8_t* destination, size_t most);
size_t windowReplyRoom();
void putWindowReply(const uint8_t* bytes, size_t count);

// host_port.cpp
void installHostPort();

// processor_memory.cpp
uint16_t readProcessorWord(uint32_t address);
void writeProcessorWord(uint32_t address, uint16_t value);
uint16_t queueWord(uint16_t address); // a word of the queue area, by its low half
void setQueueWord(uint16_t address, uint16_t value);
// The firmware's side of the host-port queues.
size_t takeQueueBytes(uint8_t* destination, size_t most);
size_t queueReplyRoom();
void putQueueReply(const uint8_t* bytes, size_t count);

// firmware.cpp
void runFirmware();
void queueReply(const uint8_t* bytes, size_t count);

// commands.cpp: the opcode table, one row per opcode the firmware knows: its length,
// its name in the display trace and what executes it. A packet of an opcode without a
// row is traced as its byte alone and executes nothing.
// The length of a packet that depends on its bytes, as far as they tell.
using PacketLength = size_t (*)(const std::vector<uint8_t>& bytes, int boardType);
struct Opcode {
    uint8_t code;
    const char* name;
    uint8_t length;                                     // 0: `variableLength` tells
    void (*execute)(const std::vector<uint8_t>& bytes); // nullptr: accepted, changes nothing
    PacketLength variableLength = nullptr;
};
const Opcode* findOpcode(uint8_t code);
std::span<const Opcode> opcodes();
void executePacket(const std::vector<uint8_t>& bytes);

// packets.cpp. The whole length of the packet whose first bytes these are, as far as
// they tell: more than `bytes.size()` while bytes are missing; 0 for an unknown opcode.
size_t packetLength(const std::vector<uint8_t>& bytes, int boardType);
// The lengths of the opcodes whose length depends on their bytes.
size_t paletteWriteLength(const std::vector<uint8_t>& bytes, int boardType); // 57h
size_t textLength(const std::vector<uint8_t>& bytes, int boardType);         // 88h
size_t readBlockLength(const std::vector<uint8_t>& bytes, int boardType);    // DAh
size_t writeBlockLength(const std::vector<uint8_t>& bytes, int boardType);   // DBh
size_t pointerLength(const std::vector<uint8_t>& bytes, int boardType);      // E2h
const char* packetName(uint8_t opcode);
void tracePacket(const std::vector<uint8_t>& bytes);
int16_t packetWord(const std::vector<uint8_t>& bytes, size_t offset);
// A pixel block of DBh or DAh: its corners, pixel size and data offset in the packet.
struct PixelBlock {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int bitsPerPixel = 8;
    size_t headerBytes = 0;
    size_t dataBytes = 0; // 0: a block the board does not move (empty or far too large)
};
PixelBlock pixelBlock(const std::vector<uint8_t>& bytes, int boardType);

// drawing.cpp
const Mode& currentMode();
raster::Surface screenSurface();
int screenRow(int deviceY);
void setClip(int x0, int x1, int y0, int y1);
void resetClip();
void drawLine(int x0, int y0, int x1, int y1);
void drawPixel();
void drawRectangle(int widthLess1, int heightLess1);
void drawEllipse(int radiusX, int radiusY);
void seedFill();
void copyBlock(int x0, int y0, int x1, int y1, int destinationX, int destinationLastY);
void stretchBlock(const std::vector<uint8_t>& bytes);
void clearScreen(uint8_t colour);
bool selectMode(int width, int height, int bitsPerPixel);

// pixel_rows.cpp
void writePixelRows(const std::vector<uint8_t>& bytes);
void readPixelRows(const std::vector<uint8_t>& bytes);

// text.cpp
void drawText(const uint8_t* text, size_t count);

// saved_areas.cpp
void saveArea(int x0, int y0, int x1, int y1);
void restoreArea(int x0, int y0, int x1, int y1);

// palette.cpp
void resetPalette();
void setPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
std::array<uint8_t, 3> paletteColour(uint8_t index);

// pointer.cpp
void pointerControl(const std::vector<uint8_t>& bytes);
void setPointerDevicePosition(int x, int y);
void drawPointer(Frame& frame);

// scanout.cpp
bool boardInGraphicsMode();
bool boardScanout(Frame& frame);

} // namespace machine::pgl
