// The generic layer's pixel blocks: rows written and read through the hooks, and
// copies from one place of the screen to another.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

struct Bounds {
    int32_t left, top, right, bottom; // inclusive
};

Bounds screenBounds() {
    return Bounds{0, 0, screenMaxX, screenMaxY};
}

// The viewport, never reaching past the screen: a row past the line's end would land
// on the next line of the frame buffer.
Bounds blockBounds() {
    Bounds bounds = screenBounds();
    if (genericState.blockClip == BlockClip::Viewport) {
        const DisplayInfo& view = *displayInfo;
        bounds.left = std::max<int32_t>(bounds.left, view.viewX);
        bounds.top = std::max<int32_t>(bounds.top, view.viewY);
        bounds.right = std::min<int32_t>(bounds.right, int32_t(view.viewX) + view.viewWidth - 1);
        bounds.bottom = std::min<int32_t>(bounds.bottom, int32_t(view.viewY) + view.viewHeight - 1);
    }
    return bounds;
}

// Rows of a copy, grown to the widest row asked for. A row is read whole before it
// is written, so a copy along its own row does not smear.
std::vector<uint8_t> copyBuffer;

} // namespace

void genericWriteBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return;
    }
    const Bounds bounds = blockBounds();
    const int32_t left = std::max<int32_t>(x, bounds.left);
    const int32_t right = std::min<int32_t>(int32_t(x) + width - 1, bounds.right);
    if (right < left) {
        return;
    }
    const auto* data = static_cast<const uint8_t*>(pixels);
    const size_t rowBytes = size_t(width) * genericPixelBytes;
    const size_t skipped = size_t(left - x) * genericPixelBytes;
    const uint32_t bytes = uint32_t(right - left + 1) * genericPixelBytes;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t line = int32_t(y) + row;
        if (line > bounds.bottom) {
            break;
        }
        if (line >= bounds.top) {
            writeSpan(data + size_t(row) * rowBytes + skipped,
                      genericBitAddress(int16_t(left), int16_t(line)), bytes);
        }
    }
}

// Not clipped: the hooks answer for addresses off the screen.
void genericReadBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return;
    }
    auto* data = static_cast<uint8_t*>(pixels);
    const uint32_t rowBytes = uint32_t(width) * genericPixelBytes;
    for (int32_t row = 0; row < height; ++row) {
        readSpan(genericBitAddress(x, int16_t(y + row)), data + size_t(row) * rowBytes, rowBytes);
    }
}

// Rows and columns whose source or target lies off the screen are left out. When the
// target lies lower than an overlapping source, the rows go from the bottom up, so
// that no row is read after it has been written over.
void genericCopyRect(int16_t sourceX, int16_t sourceY, int16_t width, int16_t height,
                     int16_t targetX, int16_t targetBottom) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const int32_t targetY = std::max<int32_t>(int32_t(targetBottom) - (height - 1), 0);
    // Columns c and rows r with both source and target on the screen.
    const int32_t firstColumn = std::max({0, -int32_t(sourceX), -int32_t(targetX)});
    const int32_t lastColumn = std::min(
        {int32_t(width) - 1, screenMaxX - int32_t(sourceX), screenMaxX - int32_t(targetX)});
    const int32_t firstRow = std::max({0, -int32_t(sourceY), -targetY});
    const int32_t lastRow =
        std::min({int32_t(height) - 1, screenMaxY - int32_t(sourceY), screenMaxY - targetY});
    if (lastColumn < firstColumn || lastRow < firstRow) {
        return;
    }
    const uint32_t bytes = uint32_t(lastColumn - firstColumn + 1) * genericPixelBytes;
    if (copyBuffer.size() < bytes) {
        copyBuffer.resize(bytes);
    }
    const bool bottomUp = targetY > sourceY;
    for (int32_t step = 0; step <= lastRow - firstRow; ++step) {
        const int32_t row = bottomUp ? lastRow - step : firstRow + step;
        readSpan(genericBitAddress(int16_t(sourceX + firstColumn), int16_t(sourceY + row)),
                 copyBuffer.data(), bytes);
        writeSpan(copyBuffer.data(),
                  genericBitAddress(int16_t(targetX + firstColumn), int16_t(targetY + row)), bytes);
    }
}
