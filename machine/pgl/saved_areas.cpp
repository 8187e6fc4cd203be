// Saved screen areas (F5h saves, F6h restores): a stack in board memory, last in first
// out. A restore puts the newest area back with its top left corner at the top left
// corner of its own packet (the left column and the upper device row), so that an area
// saved in one place can be put down in another; the packet's other corner is not
// looked at. The stack is bounded: when a save finds its memory full it keeps an empty
// entry, and past the deepest nesting the board keeps it only counts the saves it drops,
// so that every restore still pairs with its own save.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::pgl {

namespace {

constexpr size_t deepestNesting = 256;
constexpr size_t savedAreaBytes = 8 * 1024 * 1024;

struct Corner {
    int x, y; // screen column and row
};

Corner topLeft(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), screenRow(std::max(y0, y1))};
}

} // namespace

void saveArea(int x0, int y0, int x1, int y1) {
    Board& pgl = board();
    if (pgl.savedAreas.size() >= deepestNesting) {
        ++pgl.droppedSaves;
        return;
    }
    const raster::Surface surface = screenSurface();
    const Corner corner = topLeft(x0, y0, x1, y1);
    const int left = std::max(corner.x, 0);
    const int right = std::min(std::max(x0, x1), surface.width - 1);
    const int top = std::max(corner.y, 0);
    const int bottom = std::min(screenRow(std::min(y0, y1)), surface.height - 1);
    SavedArea area;
    if (left <= right && top <= bottom) {
        area.rect = {left, top, right - left + 1, bottom - top + 1};
        area.offsetX = left - corner.x;
        area.offsetY = top - corner.y;
        area.bytesPerPixel = surface.bytesPerPixel;
        const size_t rowBytes = size_t(area.rect.width) * size_t(surface.bytesPerPixel);
        const size_t bytes = rowBytes * size_t(area.rect.height);
        if (pgl.savedBytes + bytes <= savedAreaBytes) {
            area.pixels.resize(bytes);
            for (int row = 0; row < area.rect.height; ++row) {
                std::memcpy(area.pixels.data() + size_t(row) * rowBytes,
                            surface.pixels + size_t(top + row) * size_t(surface.pitchBytes) +
                                size_t(left) * size_t(surface.bytesPerPixel),
                            rowBytes);
            }
            pgl.savedBytes += bytes;
        }
    }
    pgl.savedAreas.push_back(std::move(area));
}

void restoreArea(int x0, int y0, int x1, int y1) {
    Board& pgl = board();
    if (pgl.droppedSaves > 0) {
        --pgl.droppedSaves; // the newest save was one of those dropped
        return;
    }
    if (pgl.savedAreas.empty()) {
        return;
    }
    const SavedArea area = std::move(pgl.savedAreas.back());
    pgl.savedAreas.pop_back();
    pgl.savedBytes -= area.pixels.size();
    const raster::Surface surface = screenSurface();
    // An area saved before a change to a mode of another pixel size no longer fits.
    if (area.pixels.empty() || area.bytesPerPixel != surface.bytesPerPixel) {
        return;
    }
    const Corner corner = topLeft(x0, y0, x1, y1);
    const int left = corner.x + area.offsetX;
    const int top = corner.y + area.offsetY;
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(area.rect.width, surface.width - left);
    if (firstColumn >= endColumn) {
        return;
    }
    const size_t bytesPerPixel = size_t(surface.bytesPerPixel);
    const size_t rowBytes = size_t(area.rect.width) * bytesPerPixel;
    for (int row = std::max(0, -top); row < area.rect.height && top + row < surface.height; ++row) {
        std::memcpy(surface.pixels + size_t(top + row) * size_t(surface.pitchBytes) +
                        size_t(left + firstColumn) * bytesPerPixel,
                    area.pixels.data() + size_t(row) * rowBytes +
                        size_t(firstColumn) * bytesPerPixel,
                    size_t(endColumn - firstColumn) * bytesPerPixel);
    }
}

} // namespace machine::pgl
