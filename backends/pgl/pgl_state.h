// The PGL back-end's own state and its internal routines, shared by the files of
// backends/pgl/ and by nothing else. Every slot becomes command packets for the
// board's firmware; the packets reach the board through the device driver's transport,
// either the board's shared-memory window or the queues in the board processor's
// memory behind its host port.
//
// Map of the back-end (files that hold each part):
//   pgl_transport.cpp      the device: opening under either name, the driver's records
//                          and requests, closing, the wait between polls and the give-up,
//                          the packet write both protocols share
//   pgl_shared_memory.cpp  the shared-memory protocol: the window's queue and reply ring
//   pgl_host_port.cpp      the host-port registers: nested saving, board words
//   pgl_host_queues.cpp    the host-port queue protocol: write allowance, odd positions
//   pgl_packets.cpp        the packet buffer, sending, replies, and one builder per opcode
//   pgl_host_blocks.cpp    pixel blocks straight into board memory through the host port
//   pgl_backend.cpp        the fill of the driver table, initialisation, leaving, attributes
//   pgl_modes.cpp          mode enumeration, set mode, the mode variant, transfer hooks
//   pgl_drawing.cpp        shapes, copies, fills, clipping, text, row blocks
//   pgl_pointer.cpp        the board's cursor: shape, position, hiding
//   pgl_palette.cpp        the palette slots
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "gfx/graphics_driver.h"

static_assert(std::endian::native == std::endian::little, "PGL records are little-endian");

namespace pgl {

// ---- The transport ----

// The one packet descriptor, shared by every sender.
struct PacketDescriptor {
    int16_t identifier; // -2 while the device is open
    uint16_t length;    // bytes to send, or room for a reply; after a read, bytes read
    uint8_t* data;
    uint16_t flags;
};
constexpr uint16_t flagWaitUntilConsumed = 0x0002;

using TransportOperation = void (*)(PacketDescriptor& descriptor);
using CloseHook = void (*)();

// The write of every queue protocol, through the protocol's own routines that queue
// bytes and wait until the board has taken all of them: the packet, then for a packet
// the host waits behind, an empty packet (00h) and the wait.
void writePacket(PacketDescriptor& packet, void (*sendBytes)(const uint8_t* bytes, uint32_t count),
                 void (*waitUntilConsumed)());

// The operations of one queue protocol.
struct Protocol {
    TransportOperation write;
    TransportOperation read;
    void (*open)(); // after the device answered: the protocol's own set-up
    CloseHook close;
};
enum ProtocolKind { protocolSharedMemory, protocolHostQueues, protocolCount };
// The protocols that opening chooses from, by kind. Tests put recording operations here.
extern Protocol protocols[protocolCount];

constexpr int16_t transportOpen = -2;
constexpr int16_t transportClosed = -1;

struct Transport {
    int16_t openFlag = transportClosed;
    uint16_t handle = 0;
    int16_t boardType = 0;
    uint16_t windowSegment = 0; // S
    uint16_t hostPortBase = 0;  // P
    TransportOperation write = nullptr;
    TransportOperation read = nullptr;
    CloseHook close = nullptr;
    uint8_t savedControlByte = 0;
    uint16_t queueSize = 0;      // N, a power of two
    uint16_t writeAllowance = 0; // bytes the host may write before it looks again
    // The host-port registers as the outermost save found them.
    int saveDepth = 0;
    uint16_t savedAddressLow = 0, savedAddressHigh = 0, savedControl = 0;
};
extern Transport transport;
extern PacketDescriptor descriptor;

// Driver requests: the first byte of the control buffer; FFh when the driver accepts.
enum : uint8_t {
    requestBoardRecord = 0x03,
    requestAddressRecord = 0x04,
    requestMode = 0x18, // read: a mode of type 17; write with FFh: type 14's interface mode
    requestQueueSize = 0x19,
    requestAccepted = 0xFF,
};
constexpr uint16_t boardRecordBytes = 36;
constexpr uint16_t addressRecordBytes = 20;
constexpr uint16_t modeRecordBytes = 48;

// The shared-memory window.
enum : uint16_t {
    windowQueueInput = 0x0000,
    windowReplyRing = 0x0100,
    windowReplyWriteIndex = 0x0302,
    windowReplyReadIndex = 0x0303,
    windowControl = 0x0330, // bit 0 held set while the device is open
    windowQueueCount = 0x0331,
};
constexpr int windowQueueCapacity = 255;
constexpr int replyRingBytes = 256;

// Board processor memory behind the host port; bit addresses, high half FFFFh.
constexpr uint16_t boardHighHalf = 0xFFFF;
enum : uint16_t {
    commandQueueLow = 0x5C00,
    hostWriteIndexLow = 0xDFC0,
    boardReadIndexLow = 0xDFD0,
    replyRingLow = 0x5400,
    boardReplyWriteIndexLow = 0xDF90,
    hostReplyReadIndexLow = 0xDFA0,
};
constexpr uint16_t bitsPerByte = 8;
constexpr uint16_t bitsPerWord = 16;
// Host-port registers, as offsets from P.
enum : uint16_t { portAddressLow = 0, portAddressHigh = 2, portData = 4, portControl = 6 };
constexpr uint16_t controlKeepMask = 0xC7FF;
constexpr uint16_t controlAutoIncrement = 0x1800; // increment on reads and writes
constexpr uint16_t controlHighHalfFirst = 0x2000;

// pgl_transport.cpp
// -2 when open, -1 on failure; the name is a DOS device name such as "cgb ".
int16_t openDevice(const char* name);
void closeDevice();
// The driver's mode record of a type 17 board: false after the last mode or when the
// driver refuses.
bool readModeRecord(uint16_t number, uint8_t (&record)[modeRecordBytes]);
void pollDelay();
// A poll loop that has seen no progress for this many polls gives up: a few seconds
// of a real busy-wait.
constexpr uint32_t stalledPollLimit = 100000;
// Counts one poll without progress: waits (pollDelay and an idle point), and ends the
// run when the board has not moved for stalledPollLimit polls in a row.
void pollWithoutProgress(uint32_t& stalledPolls);

// pgl_shared_memory.cpp
void sharedMemoryWrite(PacketDescriptor& descriptor);
void sharedMemoryRead(PacketDescriptor& descriptor);
void sharedMemoryOpen();
void sharedMemoryClose();

// pgl_host_port.cpp: the registers at P. Saves nest: only the outermost save reads the
// registers and only the outermost restore writes them back.
void saveHostPort();
void restoreHostPort();
void setBoardAddress(uint16_t low, uint16_t high = boardHighHalf);
uint16_t readBoardWord(uint16_t low, uint16_t high = boardHighHalf);
void writeBoardWord(uint16_t low, uint16_t value, uint16_t high = boardHighHalf);

// pgl_host_queues.cpp
void hostQueueWrite(PacketDescriptor& descriptor);
void hostQueueRead(PacketDescriptor& descriptor);
void hostQueueOpen();
void hostQueueClose();

// ---- Packets (pgl_packets.cpp) ----

// Opcodes of the command packets; the arguments follow the opcode, words (w)
// little-endian, bytes (b) as they are. Coordinates count rows from the bottom.
enum Opcode : uint8_t {
    opcodeSync = 0x00,             // an empty packet: the host waits until the board has taken it
    opcodeColour = 0x06,           // b colour: the drawing colour
    opcodeClearScreen = 0x07,      // b colour: the whole screen in it
    opcodePixel = 0x08,            // a pixel at the current point
    opcodeMoveTo = 0x10,           // w x, w y: the current point
    opcodePointerColour = 0x1C,    // b colour of the cursor
    opcodeRectangle = 0x35,        // w width - 1, w height - 1: from the current point up
    opcodeCircle = 0x38,           // w radius: around the current point
    opcodeEllipse = 0x39,          // w radius x, w radius y: around the current point
    opcodeOpened = 0x43,           // b 58h, b 20h: the host has opened the device
    opcodeSetMode = 0x4E,          // w width, w height, b bits per pixel, b pages
    opcodeQuery = 0x51,            // b query number: replies as many bytes as the query has
    opcodeReadPaletteEntry = 0x53, // b index: replies red, green, blue
    opcodeWritePalette = 0x57,     // b count - 1, b first, then the triplets as data
    opcodePaletteWritten = 0x59,   // ends a palette write
    opcodeAuxAttribute = 0x81,     // w character size
    opcodeStartUp = 0x85,          // b 1, b 3: the options the host starts with
    opcodeText = 0x88,             // b count, then the characters as data, at the current point
    opcodeScreenArea = 0xB2,       // w x0, w x1, w y0, w y1: the whole screen
    opcodeDisplayArea = 0xB3,      // w x0, w x1, w y0, w y1: the whole screen
    opcodeClipRectangle = 0xB5,    // w x0, w x1, w y0, w y1
    opcodeBackColour = 0xBC,       // b colour: the background
    opcodeTransparency = 0xBD,     // b 1 opaque, 0 transparent
    opcodeSeedFill = 0xC0,         // the area around the current point
    opcodeGraphics = 0xD0,         // b 0 after initialisation, 1 when leaving
    opcodeReadBlock = 0xDA,  // w x0, w y0, w x1, w y1 [b bits, b bit offset]: replies the pixels
    opcodeWriteBlock = 0xDB, // w x0, w y0, w x1, w y1, b bits [b bit offset], then the pixels
    opcodeCopyBlock = 0xDF,  // w x0, w y0, w x1, w y1, w target x, w target bottom row
    opcodePointer = 0xE2,    // b subfunction: 0 off, 1 on, 3 the shape, FFh toggles
    opcodePointerPosition = 0xE3, // w x, w y
    opcodeCoordinateSize = 0xE4,  // b 1: 16-bit coordinates
    opcodePaletteEntry = 0xE6,    // b index, b red, b green, b blue
    opcodeFillMode = 0xE9,        // b 0 outlines, 1 filled
    opcodeRasterOp = 0xEB,        // b the board's raster code 0-4
    opcodeStretchBlock = 0xF1,    // w source x, y, width, height, w target x, y, width, height
    opcodeSaveArea = 0xF5,        // w x0, w y0, w x1, w y1: into the board's own memory
    opcodeRestoreArea = 0xF6,     // w x0, w y0, w x1, w y1: where the last saved area goes
    opcodeLine = 0xFF,            // w x0, w y0, w x1, w y1
};

constexpr int packetBufferBytes = 260;
extern uint8_t packetBuffer[packetBufferBytes];

void sendPacket(uint16_t length);
void sendData(const void* buffer, uint16_t length);
void readReply(void* buffer, uint16_t length);
void syncDevice();

// Query 51h: the reply length of each query number; 0 when it answers nothing.
int queryReplyLength(int query);
// Sends query 51h and stores its reply after a first byte that receives the reply
// length, at most `size` bytes in all. False when the query number is refused.
bool query(int number, uint8_t* out, int size);
constexpr int queryScreen = 32;

// The program's raster codes as the board's.
uint8_t boardRasterCode(int16_t code);

void sendColour(uint8_t colour);                   // 06h
void sendClearScreen(uint8_t colour);              // 07h
void sendPixel();                                  // 08h
void sendMoveTo(int16_t x, int16_t y);             // 10h
void sendCursorColour(uint8_t colour);             // 1Ch
void sendRectangle(int16_t width, int16_t height); // 35h: the size less one each
void sendCircle(int16_t size);                     // 38h
void sendEllipse(int16_t width, int16_t height);   // 39h
void sendOpened();                                 // 43h 58h 20h
void sendSetMode(int16_t width, int16_t height, uint8_t bitsPerPixel, uint8_t pages); // 4Eh
void sendReadPaletteEntry(uint8_t index, uint8_t* rgb);                               // 53h
void sendWritePalette(int16_t count, uint8_t first, const uint8_t* triplets);         // 57h, 59h
void sendPaletteWritten();                                                            // 59h
void sendAuxAttribute(int16_t value);                                                 // 81h
void sendStartUp();                                                                   // 85h 1 3
// 88h: count -1 sends the whole zero-terminated text; a text never passes its zero.
void sendText(int16_t count, const char* text);
void sendScreenArea(int16_t x0, int16_t x1, int16_t y0, int16_t y1);    // B2h
void sendDisplayArea(int16_t x0, int16_t x1, int16_t y0, int16_t y1);   // B3h
void sendClipRectangle(int16_t x0, int16_t x1, int16_t y0, int16_t y1); // B5h
void sendBackColour(uint8_t colour);                                    // BCh
void sendTransparency(int16_t transparency);                            // BDh
void sendSeedFill();                                                    // C0h
void sendGraphics(uint8_t value); // D0h: 0 after initialisation, 1 when leaving
// DAh and DBh, one row of 8-bit pixels; width = x1 - x0 + 1 bytes of pixels.
void sendReadBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t* pixels);
void sendWriteBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* pixels);
void sendCopyBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t targetX,
                   int16_t targetLastRow); // DFh
// E2h.
void sendCursorOff();
void sendCursorToggle(); // FFh: hides a shown cursor, shows a hidden one
void sendCursorOn();
void sendCursorShape(const std::array<uint8_t, 256>& masks);                    // subfunction 3
void sendCursorPosition(int16_t x, int16_t y);                                  // E3h
void sendCoordinateSize();                                                      // E4h 1
void sendPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue); // E6h
void sendFillMode(uint8_t mode);                                                // E9h
void sendRasterOp(uint8_t boardCode);                                           // EBh
void sendStretchBlock(int16_t sourceX, int16_t sourceY, int16_t sourceWidth, int16_t sourceHeight,
                      int16_t targetX, int16_t targetY, int16_t targetWidth,
                      int16_t targetHeight);                          // F1h
void sendSaveArea(int16_t x0, int16_t y0, int16_t x1, int16_t y1);    // F5h
void sendRestoreArea(int16_t x0, int16_t y0, int16_t x1, int16_t y1); // F6h
void sendLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1);        // FFh

// ---- Host-port pixel blocks (pgl_host_blocks.cpp) ----

// The fixed ports of the block routines, whatever P the driver reports.
enum : uint16_t {
    blockPortAddressLow = 0x210,
    blockPortAddressHigh = 0x212,
    blockPortData = 0x214,
};
// 8 bits per pixel, 1024 bytes per row, row 0 at the top.
constexpr int32_t blockRowBits = 8192;
void writeWords(uint16_t port, uint32_t count, const uint8_t* source);
void readWords(uint16_t port, uint32_t count, uint8_t* destination);
void hostPutBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* data);
void hostGetBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t* buffer);

// ---- The back-end ----

// Until initialisation hands over the real record, the slots write into this one.
inline DisplayInfo noDisplayInfo{};

struct PglState {
    int16_t colour = 255;
    int16_t backColour = 0;
    KeptAttributes kept{0, 0, 1, 8}; // rasterOp, fillMode, transparency, auxAttribute
    int16_t cellWidth = 8;
    int16_t cellHeight = 14;
    int16_t hideCount = 0;
    int16_t pointerX = 0, pointerY = 0;
    // The screen as query 32 found it at initialisation.
    int16_t foundWidth = 0, foundHeight = 0, foundBitsPerPixel = 0, foundPages = 0;
    DisplayInfo* info = &noDisplayInfo;
};
extern PglState pglState;

inline bool isTrueColour(int bitsPerPixel) {
    return bitsPerPixel == 24 || bitsPerPixel == 32;
}
// Board types with the variants that set them apart.
inline bool blocksThroughHostPort() {
    return transport.boardType == 14 || transport.boardType == 15 || transport.boardType == 17;
}
inline bool downloadsPointerShape() {
    return transport.boardType >= 14 && transport.boardType <= 17;
}
inline bool writesPaletteRanges() {
    return transport.boardType >= 14 && transport.boardType <= 17;
}
inline bool hasPointerColour() {
    return transport.boardType == 14 || transport.boardType == 17;
}
inline bool largeCharacterCell() {
    return transport.boardType == 16;
}
// Device rows count from the bottom.
inline int16_t deviceY(int y) {
    return int16_t(screenMaxY - y);
}

// pgl_backend.cpp
int16_t initialise(DisplayInfo* info);
void leave();
void fillTable(GraphicsDriver& table);
void setColour(int16_t colour);
void setBackColour(int16_t colour);
void setRasterOp(int16_t code);
void setFillMode(int16_t mode);
void setTransparency(int16_t flag);
void setAuxAttribute(int16_t value);

// pgl_modes.cpp
int16_t enumerateModes();
void setMode(int16_t index);
// This back-end's routines, or the generic layer's for 24 and 32 bits per pixel.
void installModeVariant();
void writeSpanToBoard(const void* source, uint32_t bitAddress, uint32_t byteCount);
void readSpanFromBoard(uint32_t bitAddress, void* destination, uint32_t byteCount);

// pgl_drawing.cpp: the shapes, text, copies, clear, seed fill, clipping, saved areas and
// pixel blocks slots.
void fillDrawingSlots(GraphicsDriver& table);
void setViewport(int16_t x, int16_t y, int16_t width, int16_t height);
void saveArea(int16_t x, int16_t y, int16_t width, int16_t height);
void restoreArea(int16_t x, int16_t y, int16_t width, int16_t height);
// Pixel blocks as rows of packets, or through the host port.
void writeRows(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels);
void readRows(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels);
void writeHostBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels);
void readHostBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels);

// pgl_pointer.cpp
// The arrow: the screen mask (1 keeps the screen), then the pointer mask.
extern const std::array<uint8_t, 256> pointerShape;
// The pointer slots.
void fillCursorSlots(GraphicsDriver& table);

// pgl_palette.cpp
void setPaletteEntry(int16_t index, int16_t red, int16_t green, int16_t blue);
void setPaletteRange(int16_t count, int16_t first, const uint8_t* triplets);
void getPaletteEntry(int16_t index, uint8_t* rgb);
// Returns the number of entries read: the low byte of count as a signed number, never
// more than count.
int16_t getPaletteRange(int16_t count, int16_t first, uint8_t* triplets);

} // namespace pgl
