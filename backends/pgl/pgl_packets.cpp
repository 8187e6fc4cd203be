// Command packets: an opcode and its arguments (16-bit words little-endian, bytes as
// they are), built one at a time in the packet buffer and handed to the transport
// through the shared descriptor; the raw data that follows some of them, and the
// replies of the queries, palette reads and block reads.
#include <algorithm>
#include <cstring>

#include "backends/pgl/pgl_state.h"

namespace pgl {

// Shared by every packet: each builder writes from byte 0, so only one packet is built at a time,
// and it must be sent before the next builder starts.
uint8_t packetBuffer[packetBufferBytes];

namespace {

// Writes the arguments of one packet into the buffer.
class PacketBuilder {
  public:
    // The opcode is byte 0 and counts towards the length, so a packet with no arguments, such as
    // the pixel or seed fill packet, is one byte long.
    explicit PacketBuilder(Opcode opcode) { add(opcode); }
    // A byte past the buffer's end is dropped, not wrapped, so an overlong packet is sent cut
    // short rather than overrunning memory.
    PacketBuilder& add(uint8_t value) {
        if (length < packetBufferBytes) {
            packetBuffer[length++] = value;
        }
        return *this;
    }
    // Little-endian: -2 (FFFEh) goes out as FEh then FFh.
    PacketBuilder& word(int16_t value) {
        add(uint8_t(value));
        return add(uint8_t(uint16_t(value) >> 8));
    }
    // The count is cut to the room left, so a long block is truncated like add() truncates; the
    // cursor shape needs 4 header bytes plus 256 mask bytes.
    PacketBuilder& bytes(const uint8_t* source, uint16_t count) {
        count = uint16_t(std::min<int>(count, packetBufferBytes - length));
        std::memcpy(packetBuffer + length, source, count);
        length = uint16_t(length + count);
        return *this;
    }
    void send() const { sendPacket(length); }

  private:
    uint16_t length = 0;
};

// The reply length of each query number 1 to 40; 0 when it answers nothing.
constexpr uint8_t queryReplyLengths[41] = {
    0, 32, 1, 1, 1, 1, 2, 2, 2, 1, 1, 2, 1, 6, 4, 6, 1, 2, 2, 2, 2,
    8, 6,  8, 6, 2, 4, 4, 4, 3, 4, 4, 6, 4, 2, 1, 1, 0, 0, 0, 0,
};

constexpr uint8_t textCountLimit = 255;

} // namespace

// The descriptor is pointed back at the packet buffer each time, since sendData and readReply
// leave it elsewhere while they run; the length is clamped to the buffer size.
void sendPacket(uint16_t length) {
    if (transport.write == nullptr) {
        return; // never opened
    }
    descriptor.data = packetBuffer;
    descriptor.length = std::min<uint16_t>(length, packetBufferBytes);
    transport.write(descriptor);
}

// Raw data follows its packet through the same descriptor without being copied into the packet
// buffer; resetting data afterwards keeps the descriptor from pointing at the caller's memory once
// this returns.
void sendData(const void* buffer, uint16_t length) {
    if (transport.write == nullptr) {
        return;
    }
    descriptor.data = const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer));
    descriptor.length = length;
    transport.write(descriptor);
    descriptor.data = packetBuffer;
}

// Fills exactly length bytes: the transport may hand back fewer per call, so the loop reads into
// the unfilled tail until all have arrived.
void readReply(void* buffer, uint16_t length) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    // No board, no reply: a closed device would otherwise be waited for.
    if (transport.openFlag != transportOpen) {
        std::memset(bytes, 0, length);
        return;
    }
    uint16_t arrived = 0;
    uint32_t stalledPolls = 0;
    while (arrived < length) {
        descriptor.data = bytes + arrived;
        descriptor.length = uint16_t(length - arrived);
        transport.read(descriptor);
        if (descriptor.length > 0) {
            // The min guards against a transport that reports more than it was asked for, which
            // would push arrived past length.
            arrived = uint16_t(arrived + std::min<uint16_t>(descriptor.length, length - arrived));
            stalledPolls = 0;
        } else {
            // Only calls that bring nothing count as stalls; any progress above resets the
            // counter.
            pollWithoutProgress(stalledPolls);
        }
    }
    descriptor.data = packetBuffer;
}

// An empty packet carries the wait flag so that the transport's write waits until the board has
// consumed the queue; clearing it afterwards keeps later packets from waiting.
void syncDevice() {
    descriptor.flags = uint16_t(descriptor.flags | flagWaitUntilConsumed);
    sendPacket(0);
    descriptor.flags = uint16_t(descriptor.flags & ~flagWaitUntilConsumed);
}

// Numbers outside 1 to 40 give 0, as do 37 to 40 within it: query 1 answers 32 bytes, query 13
// answers 6.
int queryReplyLength(int number) {
    return number >= 1 && number <= 40 ? queryReplyLengths[number] : 0;
}

// out receives the reply length byte followed by the reply, cut to size bytes: query 13 with size
// 4 gives the length 6 and the first three reply bytes. Only out-of-range numbers return false; 37
// to 40 send the query and yield just a 0 length byte.
bool query(int number, uint8_t* out, int size) {
    if (number < 1 || number > 40) {
        return false;
    }
    PacketBuilder(opcodeQuery).add(uint8_t(number)).send();
    uint8_t reply[1 + 32] = {};
    const int length = queryReplyLength(number);
    reply[0] = uint8_t(length);
    if (length > 0) {
        readReply(reply + 1, uint16_t(length));
    }
    // A negative size copies nothing; the reply array holds 33 bytes, enough for the 32-byte
    // answer plus its length byte.
    std::memcpy(out, reply, size_t(std::clamp(size, 0, 1 + length)));
    return true;
}

// Codes other than 1, 6, 8 and 10 all map to 0.
uint8_t boardRasterCode(int16_t code) {
    switch (code) {
    case 1:
        return 3;
    case 6:
        return 1;
    case 8:
        return 4;
    case 10:
        return 2;
    default:
        return 0;
    }
}

void sendColour(uint8_t colour) {
    PacketBuilder(opcodeColour).add(colour).send();
}

void sendClearScreen(uint8_t colour) {
    PacketBuilder(opcodeClearScreen).add(colour).send();
}

void sendPixel() {
    PacketBuilder(opcodePixel).send();
}

void sendMoveTo(int16_t x, int16_t y) {
    PacketBuilder(opcodeMoveTo).word(x).word(y).send();
}

void sendCursorColour(uint8_t colour) {
    PacketBuilder(opcodePointerColour).add(colour).send();
}

// The board takes the last offset, not the extent: a 10 by 5 rectangle is sent as 9 and 4.
void sendRectangle(int16_t width, int16_t height) {
    PacketBuilder(opcodeRectangle).word(int16_t(width - 1)).word(int16_t(height - 1)).send();
}

void sendCircle(int16_t size) {
    PacketBuilder(opcodeCircle).word(size).send();
}

void sendEllipse(int16_t width, int16_t height) {
    PacketBuilder(opcodeEllipse).word(width).word(height).send();
}

void sendOpened() {
    PacketBuilder(opcodeOpened).add(0x58).add(0x20).send();
}

void sendSetMode(int16_t width, int16_t height, uint8_t bitsPerPixel, uint8_t pages) {
    PacketBuilder(opcodeSetMode).word(width).word(height).add(bitsPerPixel).add(pages).send();
}

void sendReadPaletteEntry(uint8_t index, uint8_t* rgb) {
    PacketBuilder(opcodeReadPaletteEntry).add(index).send();
    readReply(rgb, 3);
}

void sendWritePalette(int16_t count, uint8_t first, const uint8_t* triplets) {
    // The count travels less one in a byte: more than 256 entries would leave triplets
    // that the board takes for commands.
    if (count <= 0 || triplets == nullptr) {
        return;
    }
    // The clamp makes the count byte at most 255 and the data at most 768 bytes; the
    // palette-written packet always follows the data.
    count = std::min<int16_t>(count, 256);
    PacketBuilder(opcodeWritePalette).add(uint8_t(count - 1)).add(first).send();
    sendData(triplets, uint16_t(count * 3));
    sendPaletteWritten();
}

void sendPaletteWritten() {
    PacketBuilder(opcodePaletteWritten).send();
}

void sendAuxAttribute(int16_t value) {
    PacketBuilder(opcodeAuxAttribute).word(value).send();
}

void sendStartUp() {
    PacketBuilder(opcodeStartUp).add(1).add(3).send();
}

// A count of -1 sends up to 255 characters up to the first NUL; a count of 300 is cut to 255; a
// null or empty text sends the length byte 0 and no data.
void sendText(int16_t count, const char* text) {
    if (count < -1) {
        return;
    }
    // The count is a byte: a longer text is cut here; the text slot sends it in pieces.
    const size_t limit =
        count == -1 ? textCountLimit : std::min<size_t>(size_t(count), textCountLimit);
    const size_t length = text != nullptr ? strnlen(text, limit) : 0;
    PacketBuilder(opcodeText).add(uint8_t(length)).send();
    if (length > 0) {
        sendData(text, uint16_t(length));
    }
}

void sendScreenArea(int16_t x0, int16_t x1, int16_t y0, int16_t y1) {
    PacketBuilder(opcodeScreenArea).word(x0).word(x1).word(y0).word(y1).send();
}

void sendDisplayArea(int16_t x0, int16_t x1, int16_t y0, int16_t y1) {
    PacketBuilder(opcodeDisplayArea).word(x0).word(x1).word(y0).word(y1).send();
}

void sendClipRectangle(int16_t x0, int16_t x1, int16_t y0, int16_t y1) {
    PacketBuilder(opcodeClipRectangle).word(x0).word(x1).word(y0).word(y1).send();
}

void sendBackColour(uint8_t colour) {
    PacketBuilder(opcodeBackColour).add(colour).send();
}

// The byte is inverted: a transparency of 0 sends 1, any other value sends 0.
void sendTransparency(int16_t transparency) {
    PacketBuilder(opcodeTransparency).add(transparency == 0 ? 1 : 0).send();
}

void sendSeedFill() {
    PacketBuilder(opcodeSeedFill).send();
}

void sendGraphics(uint8_t value) {
    PacketBuilder(opcodeGraphics).add(value).send();
}

namespace {

// DAh and DBh: type 2 knows neither bit count nor offset on a read, nor the offset on
// a write.
void blockPacket(Opcode opcode, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    // Other types get 11 bytes: opcode, four words, bit count 8 and offset 0; type 2 gets 9 bytes
    // on a read and 10 on a write.
    PacketBuilder packet(opcode);
    packet.word(x0).word(y0).word(x1).word(y1);
    const bool shortForm = transport.boardType == 2;
    if (opcode == opcodeWriteBlock || !shortForm) {
        packet.add(8);
    }
    if (!shortForm) {
        packet.add(0);
    }
    packet.send();
}

} // namespace

// The reply length counts only the x span, one byte per pixel: x0 10 and x1 19 read 10 bytes
// whatever the y values; a reversed span sends nothing.
void sendReadBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t* pixels) {
    const int width = x1 - x0 + 1;
    if (width <= 0) {
        return;
    }
    blockPacket(opcodeReadBlock, x0, y0, x1, y1);
    readReply(pixels, uint16_t(width));
}

// As with the read, only x1 - x0 + 1 bytes of pixels follow the packet, and a reversed span sends
// neither packet nor data.
void sendWriteBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* pixels) {
    const int width = x1 - x0 + 1;
    if (width <= 0) {
        return;
    }
    blockPacket(opcodeWriteBlock, x0, y0, x1, y1);
    sendData(pixels, uint16_t(width));
}

void sendCopyBlock(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t targetX,
                   int16_t targetLastRow) {
    PacketBuilder(opcodeCopyBlock)
        .word(x0)
        .word(y0)
        .word(x1)
        .word(y1)
        .word(targetX)
        .word(targetLastRow)
        .send();
}

void sendCursorOff() {
    PacketBuilder(opcodePointer).add(0).send();
}

// The same pointer opcode serves off (0), on (1), toggle (FFh) and shape (3), told apart by its
// first argument byte.
void sendCursorToggle() {
    PacketBuilder(opcodePointer).add(0xFF).send();
}

void sendCursorOn() {
    PacketBuilder(opcodePointer).add(1).word(11).word(11).send();
}

// The two 20h bytes are 32, matching the 32 rows of 32 bits in each of the two 128-byte masks.
void sendCursorShape(const std::array<uint8_t, 256>& masks) {
    PacketBuilder(opcodePointer)
        .add(3)
        .add(0x20)
        .add(0x20)
        .bytes(masks.data(), uint16_t(masks.size()))
        .send();
}

void sendCursorPosition(int16_t x, int16_t y) {
    PacketBuilder(opcodePointerPosition).word(x).word(y).send();
}

void sendCoordinateSize() {
    PacketBuilder(opcodeCoordinateSize).add(1).send();
}

void sendPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    PacketBuilder(opcodePaletteEntry).add(index).add(red).add(green).add(blue).send();
}

void sendFillMode(uint8_t mode) {
    PacketBuilder(opcodeFillMode).add(mode).send();
}

void sendRasterOp(uint8_t boardCode) {
    PacketBuilder(opcodeRasterOp).add(boardCode).send();
}

void sendStretchBlock(int16_t sourceX, int16_t sourceY, int16_t sourceWidth, int16_t sourceHeight,
                      int16_t targetX, int16_t targetY, int16_t targetWidth, int16_t targetHeight) {
    PacketBuilder(opcodeStretchBlock)
        .word(sourceX)
        .word(sourceY)
        .word(sourceWidth)
        .word(sourceHeight)
        .word(targetX)
        .word(targetY)
        .word(targetWidth)
        .word(targetHeight)
        .send();
}

void sendSaveArea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    PacketBuilder(opcodeSaveArea).word(x0).word(y0).word(x1).word(y1).send();
}

void sendRestoreArea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    PacketBuilder(opcodeRestoreArea).word(x0).word(y0).word(x1).word(y1).send();
}

void sendLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    PacketBuilder(opcodeLine).word(x0).word(y0).word(x1).word(y1).send();
}

} // namespace pgl
