// Executing one whole packet. Attribute packets set the drawing state; the drawing
// packets go to drawing.cpp and the files beside it. 43h, 85h, E4h, 81h's other values,
// B2h and B3h are accepted and change nothing the screen shows: the board always takes
// 16-bit coordinates and shows the whole frame buffer. Queries reply with the lengths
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

} // namespace

void executePacket(const std::vector<uint8_t>& bytes) {
    tracePacket(bytes);
    Board& pgl = board();
    auto word = [&](size_t offset) { return int(packetWord(bytes, offset)); };
    switch (bytes[0]) {
    case 0x06:
        pgl.draw.colour = bytes[1];
        break;
    case 0x07:
        clearScreen(bytes[1]);
        break;
    case 0x08:
        drawPixel();
        break;
    case 0x10:
        pgl.currentX = word(1);
        pgl.currentY = word(3);
        break;
    case 0x1C:
        pgl.pointer.colour = bytes[1];
        break;
    case 0x35:
        drawRectangle(word(1), word(3));
        break;
    case 0x38:
        drawEllipse(word(1), word(1));
        break;
    case 0x39:
        drawEllipse(word(1), word(3));
        break;
    case 0x43:
        pgl.graphicsMode = true;
        break;
    case 0x4E:
        selectMode(uint16_t(word(1)), uint16_t(word(3)), bytes[5]);
        break;
    case 0x51:
        query(bytes[1]);
        break;
    case 0x53:
        readPalette(bytes[1]);
        break;
    case 0x57:
        writePalette(bytes);
        break;
    case 0x81:
        if (word(1) == 8 || word(1) == 12) {
            pgl.characterSize = word(1);
        }
        break;
    case 0x88:
        drawText(bytes.data() + 2, bytes[1]);
        break;
    case 0xB5:
        setClip(word(1), word(3), word(5), word(7));
        break;
    case 0xBC:
        pgl.draw.background = bytes[1];
        break;
    case 0xBD:
        pgl.draw.transparent = bytes[1] == 0;
        break;
    case 0xC0:
        seedFill();
        break;
    case 0xD0:
        setGraphics(bytes[1]);
        break;
    case 0xDA:
        readPixelRows(bytes);
        break;
    case 0xDB:
        writePixelRows(bytes);
        break;
    case 0xDF:
        copyBlock(word(1), word(3), word(5), word(7), word(9), word(11));
        break;
    case 0xE2:
        pointerControl(bytes);
        break;
    case 0xE3:
        setPointerDevicePosition(word(1), word(3));
        break;
    case 0xE6:
        setPaletteEntry(bytes[1], bytes[2], bytes[3], bytes[4]);
        break;
    case 0xE9:
        pgl.fillMode = bytes[1];
        break;
    case 0xEB:
        pgl.draw.op = boardRasterOp(bytes[1]);
        break;
    case 0xF1:
        stretchBlock(bytes);
        break;
    case 0xF5:
        saveArea(word(1), word(3), word(5), word(7));
        break;
    case 0xF6:
        restoreArea(word(1), word(3), word(5), word(7));
        break;
    case 0xFF:
        drawLine(word(1), word(3), word(5), word(7));
        break;
    default: // 00h, 59h, 85h, B2h, B3h, E4h
        break;
    }
}

} // namespace machine::pgl
