// Rows of pixels to and from the screen (DBh writes, DAh reads): the block between two
// device corners, rows from the first corner's towards the second's, pixels left to
// right. Pixels move when the packet's pixel size is the screen's (8 bits on 4- and
// 8-bit screens, 32 on 32-bit ones); a write leaves pixels of value 0 alone while the
// board is transparent, as any drawing does. Pixels off the screen are not written and
// read as 0. Blocks are clipped to the screen, not to the clipping rectangle: they
// carry pictures, not drawing.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::pgl {

namespace {

struct RowWalk {
    int rows = 0;
    int step = 1;
    int width = 0;
    int bytesPerPixel = 1;
    bool moves = false;
};

RowWalk walk(const PixelBlock& block) {
    RowWalk rows;
    rows.step = block.y1 >= block.y0 ? 1 : -1;
    rows.rows = (block.y1 - block.y0) * rows.step + 1;
    rows.width = block.x1 - block.x0 + 1;
    const raster::Surface surface = screenSurface();
    rows.bytesPerPixel = (block.bitsPerPixel + 7) / 8;
    rows.moves = block.bitsPerPixel == surface.bytesPerPixel * 8;
    return rows;
}

uint8_t* screenPixel(const raster::Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
        return nullptr;
    }
    return surface.pixels + size_t(y) * size_t(surface.pitchBytes) +
           size_t(x) * size_t(surface.bytesPerPixel);
}

// A transparent row: pixels of value 0 keep the screen's. Written as a select over whole
// pixels so that the compiler can take many pixels at a time.
template <typename Pixel>
void keepUnderZeros(uint8_t* target, const uint8_t* source, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        Pixel value, under;
        std::memcpy(&value, source + i * sizeof(Pixel), sizeof(Pixel));
        std::memcpy(&under, target + i * sizeof(Pixel), sizeof(Pixel));
        const Pixel result = value != 0 ? value : under;
        std::memcpy(target + i * sizeof(Pixel), &result, sizeof(Pixel));
    }
}

} // namespace

void writePixelRows(const std::vector<uint8_t>& bytes) {
    const PixelBlock block = pixelBlock(bytes, board().type);
    const RowWalk rows = walk(block);
    if (block.dataBytes == 0 || !rows.moves) {
        return;
    }
    const raster::Surface surface = screenSurface();
    const bool transparent = board().draw.transparent;
    const size_t pixelBytes = size_t(rows.bytesPerPixel);
    // The columns that lie on the screen are the same in every row.
    const int firstColumn = std::max(0, -block.x0);
    const int endColumn = std::min(rows.width, surface.width - block.x0);
    const uint8_t* data = bytes.data() + block.headerBytes;
    for (int row = 0; row < rows.rows; ++row, data += size_t(rows.width) * pixelBytes) {
        const int y = screenRow(block.y0 + row * rows.step);
        if (y < 0 || y >= surface.height || firstColumn >= endColumn) {
            continue;
        }
        const uint8_t* source = data + size_t(firstColumn) * pixelBytes;
        uint8_t* target = screenPixel(surface, block.x0 + firstColumn, y);
        const size_t count = size_t(endColumn - firstColumn);
        if (!transparent) {
            std::memcpy(target, source, count * pixelBytes);
            continue;
        }
        if (pixelBytes == 1) {
            keepUnderZeros<uint8_t>(target, source, count);
        } else {
            keepUnderZeros<uint32_t>(target, source, count);
        }
    }
}

void readPixelRows(const std::vector<uint8_t>& bytes) {
    const PixelBlock block = pixelBlock(bytes, board().type);
    if (block.dataBytes == 0) {
        return;
    }
    const RowWalk rows = walk(block);
    std::vector<uint8_t> reply(block.dataBytes, 0);
    if (rows.moves) {
        const raster::Surface surface = screenSurface();
        uint8_t* out = reply.data();
        for (int row = 0; row < rows.rows; ++row) {
            const int y = screenRow(block.y0 + row * rows.step);
            for (int column = 0; column < rows.width; ++column, out += rows.bytesPerPixel) {
                if (const uint8_t* pixel = screenPixel(surface, block.x0 + column, y)) {
                    std::memcpy(out, pixel, size_t(rows.bytesPerPixel));
                }
            }
        }
    }
    queueReply(reply.data(), reply.size());
}

} // namespace machine::pgl
