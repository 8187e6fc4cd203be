// The opcode table: each opcode's length and name, and the lengths that depend on the
// packet's own bytes (text after 88h, palette triplets after 57h, pixels after DBh, the
// shape after E2h 03h, the pixel size bytes of DAh and DBh, which board type 2 leaves
// out). Arguments are little-endian words and bytes; coordinates are signed.

#include "machine/pc_state.h"
#include "machine/trace.h"

#include <string>

namespace machine::pgl {

namespace {

struct Opcode {
    uint8_t code;
    uint8_t length; // 0: it depends on the packet's bytes
    const char* name;
};

constexpr Opcode opcodes[] = {
    {0x00, 1, "sync"},             // an empty packet the host waits behind
    {0x06, 2, "colour"},           // b colour
    {0x07, 2, "clear"},            // b colour
    {0x08, 1, "pixel"},            // at the current point
    {0x10, 5, "move"},             // w x, w y: the current point
    {0x1C, 2, "pointer-colour"},   // b colour
    {0x35, 5, "rectangle"},        // w width - 1, w height - 1, from the current point up
    {0x38, 3, "circle"},           // w radius, around the current point
    {0x39, 5, "ellipse"},          // w radius x, w radius y
    {0x43, 3, "open"},             // b 58h, b 20h: the host has opened the device
    {0x4E, 7, "mode"},             // w width, w height, b bits per pixel, b pages
    {0x51, 2, "query"},            // b query number
    {0x53, 2, "read-palette"},     // b index: reply red, green, blue
    {0x57, 0, "write-palette"},    // b count - 1, b first, then count triplets
    {0x59, 1, "palette-done"},     //
    {0x81, 3, "attribute"},        // w character size: 8 or 12
    {0x85, 3, "options"},          // b 1, b 3
    {0x88, 0, "text"},             // b count, then count characters
    {0xB2, 9, "view"},             // w x0, w x1, w y0, w y1: the whole screen
    {0xB3, 9, "window"},           // the same
    {0xB5, 9, "clip"},             // w x0, w x1, w y0, w y1
    {0xBC, 2, "background"},       // b colour
    {0xBD, 2, "transparency"},     // b 0: transparent, 1: opaque
    {0xC0, 1, "seed-fill"},        // from the current point
    {0xD0, 2, "graphics"},         // b 0: in graphics, 1: leaving graphics
    {0xDA, 0, "read-block"},       // w x0, w y0, w x1, w y1 [, b bits, b bit offset]
    {0xDB, 0, "write-block"},      // w x0, w y0, w x1, w y1, b bits [, b bit offset], pixels
    {0xDF, 13, "copy"},            // w x0, w y0, w x1, w y1, w x, w bottom row
    {0xE2, 0, "pointer"},          // b subfunction ...
    {0xE3, 5, "pointer-position"}, // w x, w y
    {0xE4, 2, "coordinates"},      // b 1: 16-bit coordinates
    {0xE6, 5, "palette-entry"},    // b index, b red, b green, b blue
    {0xE9, 2, "fill-mode"},        // b 0 outlines, 1 filled
    {0xEB, 2, "raster-op"},        // b board code 0-4
    {0xF1, 17, "stretch"},         // w sx, w sy, w sw, w sh, w dx, w dy, w dw, w dh
    {0xF5, 9, "save-area"},        // w x0, w y0, w x1, w y1
    {0xF6, 9, "restore-area"},     // w x0, w y0, w x1, w y1: where it goes
    {0xFF, 9, "line"},             // w x0, w y0, w x1, w y1
};

const Opcode* findOpcode(uint8_t code) {
    for (const Opcode& opcode : opcodes) {
        if (opcode.code == code) {
            return &opcode;
        }
    }
    return nullptr;
}

// The most pixel bytes one DBh may carry: a screen's worth. A block beyond it, or an
// empty one, moves no pixels and carries none.
constexpr uint64_t largestBlockBytes = frameBufferBytes;

size_t pointerLength(const std::vector<uint8_t>& bytes) {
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
    if (opcode->length != 0) {
        return opcode->length;
    }
    switch (opcode->code) {
    case 0x57:
        return bytes.size() < 2 ? 3 : 3 + 3 * (size_t(bytes[1]) + 1);
    case 0x88:
        return bytes.size() < 2 ? 2 : 2 + size_t(bytes[1]);
    case 0xDA:
        return pixelBlock(bytes, boardType).headerBytes;
    case 0xDB: {
        const PixelBlock block = pixelBlock(bytes, boardType);
        return bytes.size() < block.headerBytes ? block.headerBytes
                                                : block.headerBytes + block.dataBytes;
    }
    case 0xE2:
        return pointerLength(bytes);
    default:
        return 1;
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
