// The opcode table and executing one whole packet by it. Attribute packets set the
// drawing state; the drawing packets go to drawing.cpp and the files beside it. 43h, 85h, E4h,
// 81h's other values, B2h and B3h are accepted and change nothing the screen shows: the board
// always takes 16-bit coordinates and shows the whole frame buffer. Queries reply with the lengths
// of the board's query table; only query 32 (the screen) carries values, the others
// reply zeros.

#include "machine/pc_state.h"

#include <array>

namespace machine::pgl {

namespace {

// Reply lengths of query 51h, by query number 1-40; 0: no reply.
constexpr std::array<uint8_t, 41> queryReplyBytes = {
    0,                          // (no query 0)
    32, 1, 1, 1, 1, 2, 2, 2, 1, // 1-9
    1,  2, 1, 6, 4, 6, 1, 2, 2, // 10-18
    2,  2, 8, 6, 8, 6, 2, 4, 4, // 19-27
    4,  3, 4, 4, 6, 4, 2, 1, 1, // 28-36
    0,  0, 0, 0,                // 37-40
};
constexpr uint8_t queryScreen = 32;

// The program's raster operations reach the board as codes 0-4.
raster::RasterOp boardRasterOp(uint8_t code) {
    switch (code) {
    case 1:
        return raster::RasterOp::NotDest;
    case 2:
        return raster::RasterOp::Xor;
    case 3:
        return raster::RasterOp::SourceAndDest;
    case 4:
        return raster::RasterOp::SourceOrDest;
    default:
        return raster::RasterOp::Source;
    }
}

void query(uint8_t number) {
    if (number >= queryReplyBytes.size() || queryReplyBytes[number] == 0) {
        return;
    }
    std::array<uint8_t, 32> reply{};
    if (number == queryScreen) {
        const Mode& mode = currentMode();
        reply[0] = uint8_t(mode.width);
        reply[1] = uint8_t(mode.width >> 8);
        reply[2] = uint8_t(mode.height);
        reply[3] = uint8_t(mode.height >> 8);
        reply[4] = mode.bitsPerPixel;
        reply[5] = mode.pages;
    }
    queueReply(reply.data(), queryReplyBytes[number]);
}

void readPalette(uint8_t index) {
    const auto colour = paletteColour(index);
    queueReply(colour.data(), colour.size());
}

void writePalette(const std::vector<uint8_t>& bytes) {
    const int count = bytes[1] + 1;
    const int first = bytes[2];
    for (int i = 0; i < count && first + i < 256; ++i) {
        const uint8_t* triplet = bytes.data() + 3 + 3 * i;
        setPaletteEntry(first + i, triplet[0], triplet[1], triplet[2]);
    }
}

void setGraphics(uint8_t value) {
    Board& pgl = board();
    if (value == 1) {
        if (pgl.graphicsMode) {
            keepGraphicsFrame();
        }
        pgl.graphicsMode = false;
    } else {
        pgl.graphicsMode = true;
    }
}

int word(const std::vector<uint8_t>& bytes, size_t offset) {
    return packetWord(bytes, offset);
}

void colour(const std::vector<uint8_t>& bytes) {
    board().draw.colour = bytes[1];
}

void clear(const std::vector<uint8_t>& bytes) {
    clearScreen(bytes[1]);
}

void pixel(const std::vector<uint8_t>&) {
    drawPixel();
}

void moveTo(const std::vector<uint8_t>& bytes) {
    board().currentX = word(bytes, 1);
    board().currentY = word(bytes, 3);
}

void pointerColour(const std::vector<uint8_t>& bytes) {
    board().pointer.colour = bytes[1];
}

void rectangle(const std::vector<uint8_t>& bytes) {
    drawRectangle(word(bytes, 1), word(bytes, 3));
}

void circle(const std::vector<uint8_t>& bytes) {
    drawEllipse(word(bytes, 1), word(bytes, 1));
}

void ellipse(const std::vector<uint8_t>& bytes) {
    drawEllipse(word(bytes, 1), word(bytes, 3));
}

void opened(const std::vector<uint8_t>&) {
    board().graphicsMode = true;
}

void mode(const std::vector<uint8_t>& bytes) {
    selectMode(uint16_t(word(bytes, 1)), uint16_t(word(bytes, 3)), bytes[5]);
}

void queryPacket(const std::vector<uint8_t>& bytes) {
    query(bytes[1]);
}

void readPaletteEntry(const std::vector<uint8_t>& bytes) {
    readPalette(bytes[1]);
}

// Other sizes are accepted and change nothing.
void characterSize(const std::vector<uint8_t>& bytes) {
    if (word(bytes, 1) == 8 || word(bytes, 1) == 12) {
        board().characterSize = word(bytes, 1);
    }
}

void text(const std::vector<uint8_t>& bytes) {
    drawText(bytes.data() + 2, bytes[1]);
}

void clip(const std::vector<uint8_t>& bytes) {
    setClip(word(bytes, 1), word(bytes, 3), word(bytes, 5), word(bytes, 7));
}

void background(const std::vector<uint8_t>& bytes) {
    board().draw.background = bytes[1];
}

void transparency(const std::vector<uint8_t>& bytes) {
    board().draw.transparent = bytes[1] == 0;
}

void fill(const std::vector<uint8_t>&) {
    seedFill();
}

void graphics(const std::vector<uint8_t>& bytes) {
    setGraphics(bytes[1]);
}

void copy(const std::vector<uint8_t>& bytes) {
    copyBlock(word(bytes, 1), word(bytes, 3), word(bytes, 5), word(bytes, 7), word(bytes, 9),
              word(bytes, 11));
}

void pointerPosition(const std::vector<uint8_t>& bytes) {
    setPointerDevicePosition(word(bytes, 1), word(bytes, 3));
}

void paletteEntry(const std::vector<uint8_t>& bytes) {
    setPaletteEntry(bytes[1], bytes[2], bytes[3], bytes[4]);
}

void fillMode(const std::vector<uint8_t>& bytes) {
    board().fillMode = bytes[1];
}

void rasterOp(const std::vector<uint8_t>& bytes) {
    board().draw.op = boardRasterOp(bytes[1]);
}

void save(const std::vector<uint8_t>& bytes) {
    saveArea(word(bytes, 1), word(bytes, 3), word(bytes, 5), word(bytes, 7));
}

void restore(const std::vector<uint8_t>& bytes) {
    restoreArea(word(bytes, 1), word(bytes, 3), word(bytes, 5), word(bytes, 7));
}

void line(const std::vector<uint8_t>& bytes) {
    drawLine(word(bytes, 1), word(bytes, 3), word(bytes, 5), word(bytes, 7));
}

constexpr Opcode table[] = {
    {0x00, "sync", 1, nullptr},                 // an empty packet the host waits behind
    {0x06, "colour", 2, colour},                // b colour
    {0x07, "clear", 2, clear},                  // b colour
    {0x08, "pixel", 1, pixel},                  // at the current point
    {0x10, "move", 5, moveTo},                  // w x, w y: the current point
    {0x1C, "pointer-colour", 2, pointerColour}, // b colour
    {0x35, "rectangle", 5, rectangle}, // w width - 1, w height - 1: up from the current point
    {0x38, "circle", 3, circle},       // w radius, around the current point
    {0x39, "ellipse", 5, ellipse},     // w radius x, w radius y
    {0x43, "open", 3, opened},         // b 58h, b 20h: the host has opened the device
    {0x4E, "mode", 7, mode},           // w width, w height, b bits per pixel, b pages
    {0x51, "query", 2, queryPacket},   // b query number
    {0x53, "read-palette", 2, readPaletteEntry}, // b index: reply red, green, blue
    // b count - 1, b first, then count triplets
    {0x57, "write-palette", 0, writePalette, paletteWriteLength},
    {0x59, "palette-done", 1, nullptr},
    {0x81, "attribute", 3, characterSize},   // w character size: 8 or 12
    {0x85, "options", 3, nullptr},           // b 1, b 3
    {0x88, "text", 0, text, textLength},     // b count, then count characters
    {0xB2, "view", 9, nullptr},              // w x0, w x1, w y0, w y1: the whole screen
    {0xB3, "window", 9, nullptr},            // the same
    {0xB5, "clip", 9, clip},                 // w x0, w x1, w y0, w y1
    {0xBC, "background", 2, background},     // b colour
    {0xBD, "transparency", 2, transparency}, // b 0: transparent, 1: opaque
    {0xC0, "seed-fill", 1, fill},            // from the current point
    {0xD0, "graphics", 2, graphics},         // b 0: in graphics, 1: leaving graphics
    // w x0, w y0, w x1, w y1 [, b bits, b bit offset]
    {0xDA, "read-block", 0, readPixelRows, readBlockLength},
    // w x0, w y0, w x1, w y1, b bits [, b bit offset], pixels
    {0xDB, "write-block", 0, writePixelRows, writeBlockLength},
    {0xDF, "copy", 13, copy}, // w x0, w y0, w x1, w y1, w x, w bottom row
    {0xE2, "pointer", 0, pointerControl, pointerLength}, // b subfunction ...
    {0xE3, "pointer-position", 5, pointerPosition},      // w x, w y
    {0xE4, "coordinates", 2, nullptr},                   // b 1: 16-bit coordinates
    {0xE6, "palette-entry", 5, paletteEntry},            // b index, b red, b green, b blue
    {0xE9, "fill-mode", 2, fillMode},                    // b 0 outlines, 1 filled
    {0xEB, "raster-op", 2, rasterOp},                    // b board code 0-4
    {0xF1, "stretch", 17, stretchBlock}, // w sx, w sy, w sw, w sh, w dx, w dy, w dw, w dh
    {0xF5, "save-area", 9, save},        // w x0, w y0, w x1, w y1
    {0xF6, "restore-area", 9, restore},  // w x0, w y0, w x1, w y1: where it goes
    {0xFF, "line", 9, line},             // w x0, w y0, w x1, w y1
};

} // namespace

const Opcode* findOpcode(uint8_t code) {
    for (const Opcode& opcode : table) {
        if (opcode.code == code) {
            return &opcode;
        }
    }
    return nullptr;
}

std::span<const Opcode> opcodes() {
    return table;
}

void executePacket(const std::vector<uint8_t>& bytes) {
    tracePacket(bytes);
    const Opcode* opcode = findOpcode(bytes[0]);
    if (opcode != nullptr && opcode->execute != nullptr) {
        opcode->execute(bytes);
    }
}

} // namespace machine::pgl
