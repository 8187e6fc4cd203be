// Packet lengths by the opcode table, and the lengths that depend on the packet's own
// bytes (text after 88h, palette triplets after 57h, pixels after DBh, the shape after
// E2h 03h, the pixel size bytes of DAh and DBh, which board type 2 leaves out); the
// trace line. Arguments are little-endian words and bytes; coordinates are signed.

#include "machine/pc_state.h"
#include "machine/trace.h"

#include <string>

namespace machine::pgl {

namespace {

// The most pixel bytes one DBh may carry: a screen's worth. A block beyond it, or an
// empty one, moves no pixels and carries none.
constexpr uint64_t largestBlockBytes = frameBufferBytes;

} // namespace

int16_t packetWord(const std::vector<uint8_t>& bytes, size_t offset) {
    if (offset + 1 >= bytes.size()) {
        return 0;
    }
    return int16_t(bytes[offset] | bytes[offset + 1] << 8);
}

PixelBlock pixelBlock(const std::vector<uint8_t>& bytes, int boardType) {
    PixelBlock block;
    const bool write = !bytes.empty() && bytes[0] == 0xDB;
    const bool sizeBytes = boardType != 2;
    block.headerBytes = write ? (sizeBytes ? 11 : 10) : (sizeBytes ? 11 : 9);
    if (bytes.size() < block.headerBytes) {
        return block;
    }
    block.x0 = packetWord(bytes, 1);
    block.y0 = packetWord(bytes, 3);
    block.x1 = packetWord(bytes, 5);
    block.y1 = packetWord(bytes, 7);
    if (write || sizeBytes) {
        block.bitsPerPixel = bytes[9];
    }
    const int64_t width = int64_t(block.x1) - block.x0 + 1;
    const int64_t rows =
        (block.y1 >= block.y0 ? int64_t(block.y1) - block.y0 : int64_t(block.y0) - block.y1) + 1;
    const int64_t bits = block.bitsPerPixel;
    if (width < 1 || bits < 1 || bits > 32) {
        return block;
    }
    const uint64_t bytesNeeded = uint64_t((width * bits + 7) / 8) * uint64_t(rows);
    if (bytesNeeded <= largestBlockBytes) {
        block.dataBytes = size_t(bytesNeeded);
    }
    return block;
}

size_t packetLength(const std::vector<uint8_t>& bytes, int boardType) {
    const Opcode* opcode = findOpcode(bytes[0]);
    if (opcode == nullptr) {
        return 0;
    }
    return opcode->length != 0 ? opcode->length : opcode->variableLength(bytes, boardType);
}

size_t paletteWriteLength(const std::vector<uint8_t>& bytes, int) {
    return bytes.size() < 2 ? 3 : 3 + 3 * (size_t(bytes[1]) + 1);
}

size_t textLength(const std::vector<uint8_t>& bytes, int) {
    return bytes.size() < 2 ? 2 : 2 + size_t(bytes[1]);
}

size_t readBlockLength(const std::vector<uint8_t>& bytes, int boardType) {
    return pixelBlock(bytes, boardType).headerBytes;
}

size_t writeBlockLength(const std::vector<uint8_t>& bytes, int boardType) {
    const PixelBlock block = pixelBlock(bytes, boardType);
    return bytes.size() < block.headerBytes ? block.headerBytes
                                            : block.headerBytes + block.dataBytes;
}

size_t pointerLength(const std::vector<uint8_t>& bytes, int) {
    if (bytes.size() < 2) {
        return 2;
    }
    switch (bytes[1]) {
    case 0x01:
        return 6; // w width, w height of the built-in shape
    case 0x03: {
        if (bytes.size() < 4) {
            return 4;
        }
        const size_t maskBytes = size_t((bytes[2] + 7) / 8) * bytes[3];
        return 4 + 2 * maskBytes;
    }
    default:
        return 2;
    }
}

const char* packetName(uint8_t code) {
    const Opcode* opcode = findOpcode(code);
    return opcode ? opcode->name : "unknown";
}

void tracePacket(const std::vector<uint8_t>& bytes) {
    if (!trace::active() || bytes.empty()) {
        return;
    }
    trace::line(std::string("pgl ") + packetName(bytes[0]) + " " +
                trace::hexBytes(bytes.data(), bytes.size()));
}

} // namespace machine::pgl
