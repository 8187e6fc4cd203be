// The pointer: laid over the scanout, never drawn into the frame buffer. E2h controls it:
//   00h        off
//   01h w w    on, with the built-in shape: an 11 x 11 cross centred on the position
//   03h b w, b h, then two masks of h rows of (w + 7) / 8 bytes: the downloaded shape,
//              hot spot at its top left; on
//   FFh        hide when shown, show when hidden (board types 14 to 17)
// Of the two masks the first is 1 where the screen shows through, the second 1 where
// the pointer's colour is drawn; where both are 0 the pointer is black, where both are
// 1 the screen shows inverted. The position comes from E3h (device coordinates; on board
// type 16 the row is a screen row) or from the pointer words in processor memory
// (screen coordinates, processor_memory.cpp).

#include "machine/pc_state.h"

namespace machine::pgl {

namespace {

constexpr int builtInReach = 5; // arms from the centre of the 11 x 11 cross

bool maskBit(const std::vector<uint8_t>& mask, int rowBytes, int x, int y) {
    return (mask[size_t(y) * size_t(rowBytes) + size_t(x / 8)] & (0x80 >> (x % 8))) != 0;
}

void downloadShape(const std::vector<uint8_t>& bytes) {
    Pointer& pointer = board().pointer;
    pointer.width = bytes[2];
    pointer.height = bytes[3];
    const size_t maskBytes = size_t((pointer.width + 7) / 8) * size_t(pointer.height);
    pointer.screenMask.assign(bytes.begin() + 4, bytes.begin() + 4 + std::ptrdiff_t(maskBytes));
    pointer.pointerMask.assign(bytes.begin() + 4 + std::ptrdiff_t(maskBytes),
                               bytes.begin() + 4 + std::ptrdiff_t(2 * maskBytes));
    pointer.downloaded = true;
}

void putPixel(Frame& frame, int x, int y, const uint8_t* colour, bool invert) {
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
        return;
    }
    uint8_t* out = frame.rgb.data() + (size_t(y) * size_t(frame.width) + size_t(x)) * 3;
    for (int component = 0; component < 3; ++component) {
        out[component] = invert ? uint8_t(~out[component]) : colour[component];
    }
}

} // namespace

void pointerControl(const std::vector<uint8_t>& bytes) {
    Board& pgl = board();
    Pointer& pointer = pgl.pointer;
    switch (bytes[1]) {
    case 0x00:
        pointer.on = false;
        pointer.hidden = false;
        break;
    case 0x01:
        pointer.downloaded = false;
        pointer.on = true;
        pointer.hidden = false;
        break;
    case 0x03:
        downloadShape(bytes);
        pointer.on = true;
        pointer.hidden = false;
        break;
    case 0xFF:
        if (pgl.type >= 14) {
            pointer.hidden = !pointer.hidden;
        }
        break;
    default:
        break;
    }
}

void setPointerDevicePosition(int x, int y) {
    Board& pgl = board();
    pgl.pointer.x = x;
    pgl.pointer.y = pgl.type == 16 ? y : screenRow(y);
}

void drawPointer(Frame& frame) {
    const Pointer& pointer = board().pointer;
    if (!pointer.on || pointer.hidden) {
        return;
    }
    const auto colour = paletteColour(pointer.colour);
    static constexpr uint8_t black[3] = {0, 0, 0};
    if (!pointer.downloaded) {
        for (int arm = -builtInReach; arm <= builtInReach; ++arm) {
            putPixel(frame, pointer.x + arm, pointer.y, colour.data(), false);
            putPixel(frame, pointer.x, pointer.y + arm, colour.data(), false);
        }
        return;
    }
    const int rowBytes = (pointer.width + 7) / 8;
    for (int row = 0; row < pointer.height; ++row) {
        for (int column = 0; column < pointer.width; ++column) {
            const bool screen = maskBit(pointer.screenMask, rowBytes, column, row);
            const bool drawn = maskBit(pointer.pointerMask, rowBytes, column, row);
            if (screen && !drawn) {
                continue;
            }
            putPixel(frame, pointer.x + column, pointer.y + row, drawn ? colour.data() : black,
                     screen && drawn);
        }
    }
}

} // namespace machine::pgl
