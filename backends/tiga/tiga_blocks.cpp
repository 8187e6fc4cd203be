// Pixel blocks between host buffers and the screen (entries 31 and 32), and the
// generic layer's two transfer hooks (entries 17 and 18).
#include <algorithm>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

// Pixels travel as bytes in 8-bit modes and as words in 16-bit modes.
uint16_t transferPixelSize() {
    // Only a mode of exactly 16 bits a pixel gives 16; every other depth gives 8.
    return currentModeEntry->bitsPerPixel == 16 ? 16 : 8;
}

// Entry 17 and 18 count bytes in a word: longer spans go in pieces.
constexpr uint32_t transferPiece = 0x8000;

} // namespace

// Splits a span into pieces of at most 0x8000 bytes and sends each through entry 17 at the bit
// address of its offset. A byte is 8 bits, so each piece starts done * 8 bits further on. Example:
// 0x18000 bytes go as three pieces at a, a + 0x40000 and a + 0x80000. A zero count sends nothing.
void writeSpanToBoard(const void* source, uint32_t bitAddress, uint32_t byteCount) {
    const auto* bytes = static_cast<const uint8_t*>(source);
    for (uint32_t done = 0; done < byteCount;) {
        const uint32_t piece = std::min(transferPiece, byteCount - done);
        // A piece never exceeds 0x8000, so the cast to 16 bits keeps its value.
        hostToBoard(bytes + done, bitAddress + done * 8, uint16_t(piece));
        done += piece;
    }
}

// The same piece size and bit-address stepping as writeSpanToBoard, through entry 18.
void readSpanFromBoard(uint32_t bitAddress, void* destination, uint32_t byteCount) {
    auto* bytes = static_cast<uint8_t*>(destination);
    for (uint32_t done = 0; done < byteCount;) {
        const uint32_t piece = std::min(transferPiece, byteCount - done);
        boardToHost(bitAddress + done * 8, bytes + done, uint16_t(piece));
        done += piece;
    }
}

// Clips the block to the viewport in the display record and sends only the visible part. The whole
// block stays the source, with the first visible column and row as the offset into it. Example:
// for a viewport of 0,0 and 640 x 480 and a block at x = -10 with width 100, sourceColumn is 10,
// targetX is 0 and copiedWidth is 90.
void writeBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    const DisplayInfo& view = *tigaState.info;
    const int left = view.viewX, top = view.viewY;
    const int right = left + view.viewWidth, bottom = top + view.viewHeight; // exclusive
    // Nothing is sent for a null buffer, an empty size, or a block wholly outside the viewport.
    if (pixels == nullptr || width <= 0 || height <= 0 || x >= right || y >= bottom ||
        x + width <= left || y + height <= top) {
        return;
    }
    const int sourceColumn = std::max(0, left - x);
    const int sourceRow = std::max(0, top - y);
    const int targetX = x + sourceColumn, targetY = y + sourceRow;
    const int copiedWidth = std::min(x + width, right) - targetX;
    const int copiedHeight = std::min(y + height, bottom) - targetY;
    // In order: the caller's buffer with its full width, the mode's line pitch, the offset into
    // the block, the clipped target position and size, then the pixel size.
    callEntry(entryWriteBlock,
              {pc::farBuffer(const_cast<void*>(pixels)), pc::farLong(uint32_t(width)),
               pc::farWord(0), pc::farWord(0), pc::farLong(uint32_t(currentModeEntry->linePitch)),
               pc::farWord(uint16_t(sourceColumn)), pc::farWord(uint16_t(sourceRow)),
               pc::farWord(uint16_t(targetX)), pc::farWord(uint16_t(targetY)),
               pc::farWord(uint16_t(copiedWidth)), pc::farWord(uint16_t(copiedHeight)),
               pc::farWord(transferPixelSize()), pc::farWord(0)});
}

// The position and size go to entry 32 as given; only a null buffer is refused.
void readBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
    if (pixels == nullptr) {
        return;
    }
    callEntry(entryReadBlock,
              {pc::farWord(0), pc::farWord(0), pc::farLong(uint32_t(currentModeEntry->linePitch)),
               pc::farBuffer(pixels), pc::farLong(uint32_t(int32_t(width))),
               pc::farWord(uint16_t(x)), pc::farWord(uint16_t(y)), pc::farWord(0), pc::farWord(0),
               pc::farWord(uint16_t(width)), pc::farWord(uint16_t(height)),
               pc::farWord(transferPixelSize()), pc::farWord(0)});
}

} // namespace tiga
