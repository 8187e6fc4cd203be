// Blocks of host pixels to the screen (entry 31) and from it (entry 32). Both carry a
// host buffer with its pitch in pixels, a screen given by its board address and its
// display pitch in bits, the block's corner on each side, its size and the pixel size
// (8, 16 or 32 bits). Pixels that would fall outside the frame buffer, left of the
// screen's first column or beyond its pitch are not written; read from there, they are 0.
// Written under transparency, host pixels of 0 leave the screen as it is.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::tiga {

namespace {

struct BlockTransfer {
    uint8_t* host = nullptr;
    uint32_t hostPitch = 0; // pixels
    uint32_t boardAddress = 0;
    uint32_t displayPitch = 0; // bits
    int hostColumn = 0;
    int hostRow = 0;
    int screenX = 0;
    int screenY = 0;
    int width = 0;
    int height = 0;
    int pixelBytes = 1;
};

bool valid(const BlockTransfer& block, uint16_t pixelSize) {
    return block.host != nullptr && (pixelSize == 8 || pixelSize == 16 || pixelSize == 32) &&
           block.boardAddress % 8 == 0 && block.displayPitch % pixelSize == 0 &&
           block.displayPitch > 0 && block.width > 0 && block.height > 0 && block.hostColumn >= 0 &&
           block.hostRow >= 0 && block.hostPitch > 0;
}

// Row by row, only the run of columns that lies on the screen inside the frame buffer
// is copied; the host's side of a read is zero elsewhere.
enum class Direction { ToBoard, ToHost };
void transfer(const BlockTransfer& block, Direction direction) {
    uint8_t* frameBuffer = board().memory.data();
    // Host pixels land as they are, but for transparency: the board drops pixels of 0
    // from a block as from anything else it draws.
    raster::DrawState state;
    state.transparent = board().draw.transparent;
    const int64_t pb = block.pixelBytes;
    const int64_t screenColumns = int64_t(block.displayPitch) / (pb * 8);
    const int64_t pitchBytes = int64_t(block.displayPitch) / 8;
    for (int row = 0; row < block.height; ++row) {
        uint8_t* hostRow = block.host + (int64_t(block.hostRow) + row) * block.hostPitch * pb +
                           int64_t(block.hostColumn) * pb;
        const int64_t screenRow = int64_t(block.screenY) + row;
        int64_t first = std::max<int64_t>(0, -int64_t(block.screenX));
        int64_t last = std::min<int64_t>(block.width, screenColumns - block.screenX);
        int64_t rowStart = int64_t(block.boardAddress / 8) + screenRow * pitchBytes;
        if (screenRow < 0) {
            last = first; // nothing of this row is on the screen
        } else if (last > first) {
            // Cut the run where it leaves the frame buffer.
            const int64_t end = rowStart + (block.screenX + last) * pb;
            if (end > int64_t(frameBufferBytes)) {
                last = (int64_t(frameBufferBytes) - rowStart) / pb - block.screenX;
            }
        }
        if (direction == Direction::ToHost) {
            std::memset(hostRow, 0, size_t(block.width * pb));
        }
        if (last <= first) {
            continue;
        }
        uint8_t* screen = frameBuffer + rowStart + (block.screenX + first) * pb;
        const size_t bytes = size_t((last - first) * pb);
        if (direction == Direction::ToBoard) {
            raster::Surface run{screen, int(last - first), 1, int(bytes), int(pb)};
            state.clip = {0, 0, run.width, 1};
            raster::writeRow(run, state, 0, 0, hostRow + first * pb, run.width);
        } else {
            std::memcpy(hostRow + first * pb, screen, bytes);
        }
    }
}

} // namespace

uint32_t writePixelBlock(const ArgumentWords& words) {
    BlockTransfer block;
    uint16_t pixelSize = 0;
    block.host = static_cast<uint8_t*>(words.pointer(0));
    if (!words.longValue(2, block.hostPitch) || !words.longValue(4, block.boardAddress) ||
        !words.longValue(6, block.displayPitch) || !words.signedWord(8, block.hostColumn) ||
        !words.signedWord(9, block.hostRow) || !words.signedWord(10, block.screenX) ||
        !words.signedWord(11, block.screenY) || !words.signedWord(12, block.width) ||
        !words.signedWord(13, block.height) || !words.word(14, pixelSize) ||
        !valid(block, pixelSize)) {
        return 0;
    }
    block.pixelBytes = pixelSize / 8;
    transfer(block, Direction::ToBoard);
    return 0;
}

uint32_t readPixelBlock(const ArgumentWords& words) {
    BlockTransfer block;
    uint16_t pixelSize = 0;
    block.host = static_cast<uint8_t*>(words.pointer(4));
    if (!words.longValue(0, block.boardAddress) || !words.longValue(2, block.displayPitch) ||
        !words.longValue(6, block.hostPitch) || !words.signedWord(8, block.screenX) ||
        !words.signedWord(9, block.screenY) || !words.signedWord(10, block.hostColumn) ||
        !words.signedWord(11, block.hostRow) || !words.signedWord(12, block.width) ||
        !words.signedWord(13, block.height) || !words.word(14, pixelSize) ||
        !valid(block, pixelSize)) {
        return 0;
    }
    block.pixelBytes = pixelSize / 8;
    transfer(block, Direction::ToHost);
    return 0;
}

} // namespace machine::tiga
