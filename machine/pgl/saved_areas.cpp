// Saved screen areas (F5h saves, F6h restores): a stack in board memory, last in first
// out. A restore puts the pixels back where they were saved, whatever corners its own
// packet gives. The stack is bounded: when a save finds it full it keeps an empty entry,
// so that every restore still pairs with its own save; past the deepest nesting the
// board keeps, saves are dropped.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::pgl {

namespace {

constexpr size_t deepestNesting = 256;
constexpr size_t savedAreaBytes = 8 * 1024 * 1024;

} // namespace

void saveArea(int x0, int y0, int x1, int y1) {
    Board& pgl = board();
    if (pgl.savedAreas.size() >= deepestNesting) {
        return;
    }
    const raster::Surface surface = screenSurface();
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), surface.width - 1);
    const int top = std::max(screenRow(std::max(y0, y1)), 0);
    const int bottom = std::min(screenRow(std::min(y0, y1)), surface.height - 1);
    SavedArea area;
    if (left <= right && top <= bottom) {
        area.rect = {left, top, right - left + 1, bottom - top + 1};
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

void restoreArea() {
    Board& pgl = board();
    if (pgl.savedAreas.empty()) {
        return;
    }
    const SavedArea area = std::move(pgl.savedAreas.back());
    pgl.savedAreas.pop_back();
    pgl.savedBytes -= area.pixels.size();
    if (area.pixels.empty()) {
        return;
    }
    const raster::Surface surface = screenSurface();
    const size_t rowBytes = size_t(area.rect.width) * size_t(surface.bytesPerPixel);
    for (int row = 0; row < area.rect.height; ++row) {
        std::memcpy(surface.pixels + size_t(area.rect.y + row) * size_t(surface.pitchBytes) +
                        size_t(area.rect.x) * size_t(surface.bytesPerPixel),
                    area.pixels.data() + size_t(row) * rowBytes, rowBytes);
    }
}

} // namespace machine::pgl
