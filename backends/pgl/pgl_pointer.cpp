// The board's cursor as the mouse pointer. Boards of types 14 to 17 take the arrow's
// shape and toggle the cursor with one packet; on types 14, 15 and 17 its position is
// written straight into board memory through the host port. Types 2 and 6 have a cursor
// of their own, switched on and off and placed by packets. These routines fill the
// pointer slots of the driver table.
#include <algorithm>
#include <array>

#include "backends/pgl/pgl_state.h"
#include "machine/pc.h"

namespace pgl {

namespace {

// Board words that the firmware reads the cursor position from: x, y, x, y.
constexpr uint16_t pointerWords[4] = {0xDEE0, 0xDEF0, 0xDF00, 0xDF10};

// Rows 0-19 of both masks; the screen mask is FFFFFFFFh below, the pointer mask 0.
constexpr uint32_t screenMaskRows[20] = {
    0x3FFFFFFF, 0x1FFFFFFF, 0x0FFFFFFF, 0x07FFFFFF, 0x03FFFFFF, 0x01FFFFFF, 0x00FFFFFF,
    0x007FFFFF, 0x003FFFFF, 0x001FFFFF, 0x000FFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x107FFFFF,
    0x387FFFFF, 0x7C3FFFFF, 0xFC3FFFFF, 0xFE1FFFFF, 0xFE1FFFFF, 0xFF3FFFFF,
};
constexpr uint32_t pointerMaskRows[20] = {
    0x00000000, 0x40000000, 0x60000000, 0x70000000, 0x78000000, 0x7C000000, 0x7E000000,
    0x7F000000, 0x7F800000, 0x7FC00000, 0x7E000000, 0x76000000, 0x66000000, 0x43000000,
    0x03000000, 0x01800000, 0x01800000, 0x00C00000, 0x00C00000, 0x00000000,
};

constexpr std::array<uint8_t, 256> buildShape() {
    std::array<uint8_t, 256> shape{};
    for (int row = 0; row < 32; ++row) {
        const uint32_t screen = row < 20 ? screenMaskRows[row] : 0xFFFFFFFF;
        const uint32_t pointer = row < 20 ? pointerMaskRows[row] : 0;
        for (int byte = 0; byte < 4; ++byte) {
            // Most significant bit leftmost: the row's bytes from the top one down.
            shape[size_t(4 * row + byte)] = uint8_t(screen >> (24 - 8 * byte));
            shape[size_t(128 + 4 * row + byte)] = uint8_t(pointer >> (24 - 8 * byte));
        }
    }
    return shape;
}

void writePositionWords(int16_t x, int16_t y) {
    const uint16_t values[4] = {uint16_t(x), uint16_t(y), uint16_t(x), uint16_t(y)};
    const auto base = transport.hostPortBase;
    saveHostPort();
    for (int i = 0; i < 4; ++i) {
        pc::outpw(uint16_t(base + portAddressHigh), boardHighHalf);
        pc::outpw(uint16_t(base + portAddressLow), pointerWords[i]);
        pc::outpw(uint16_t(base + portData), values[i]);
    }
    restoreHostPort();
}

} // namespace

constexpr std::array<uint8_t, 256> pointerShape = buildShape();

namespace {

void movePointer(int16_t x, int16_t y) {
    x = std::clamp<int16_t>(x, 0, std::max<int16_t>(screenMaxX, 0));
    y = std::clamp<int16_t>(y, 0, std::max<int16_t>(screenMaxY, 0));
    pglState.pointerX = x;
    pglState.pointerY = y;
    if (blocksThroughHostPort()) {
        writePositionWords(x, y);
    } else if (transport.boardType == 16) {
        sendCursorPosition(x, y); // this board's cursor counts rows from the top
    } else {
        sendCursorPosition(x, deviceY(y));
    }
}

void pointerOn(int16_t x, int16_t y) {
    if (downloadsPointerShape()) {
        sendCursorShape(pointerShape);
    } else {
        sendCursorOn();
    }
    movePointer(x, y);
    pglState.hideCount = 0;
}

void hidePointer() {
    if (pglState.hideCount == 0) {
        if (downloadsPointerShape()) {
            sendCursorToggle();
        } else {
            sendCursorOff();
        }
    }
    ++pglState.hideCount;
}

void showPointer() {
    if (pglState.hideCount-- != 1) {
        return;
    }
    if (downloadsPointerShape()) {
        sendCursorToggle();
    } else {
        sendCursorOn();
        sendCursorPosition(pglState.pointerX, deviceY(pglState.pointerY));
    }
}

void pointerOff() {
    sendCursorOff();
    pglState.hideCount = 0;
}

void setPointerColour(int16_t colour) {
    if (hasPointerColour()) {
        sendCursorColour(uint8_t(colour));
    }
}

} // namespace

void fillCursorSlots(GraphicsDriver& table) {
    fillPointerSlots(table, pointerOn, movePointer, hidePointer, showPointer, pointerOff,
                     setPointerColour);
}

} // namespace pgl
