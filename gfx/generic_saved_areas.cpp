// Screen areas saved under menus and dialogs when no expanded memory is in use: a
// last-in, first-out stack in host memory, read and written through the hooks.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Only the part on the screen is kept, with its place relative to the area asked for.
struct SavedArea {
    int16_t offsetX, offsetY, width, height;
    std::vector<uint8_t> pixels;
};
std::vector<SavedArea> savedAreas;

} // namespace

void genericSaveArea(int16_t x, int16_t y, int16_t width, int16_t height) {
    const int32_t left = std::max<int32_t>(x, 0), top = std::max<int32_t>(y, 0);
    const int32_t right = std::min<int32_t>(int32_t(x) + width - 1, screenMaxX);
    const int32_t bottom = std::min<int32_t>(int32_t(y) + height - 1, screenMaxY);
    SavedArea area{int16_t(left - x), int16_t(top - y), 0, 0, {}};
    if (right >= left && bottom >= top) {
        area.width = int16_t(right - left + 1);
        area.height = int16_t(bottom - top + 1);
        area.pixels.resize(size_t(area.width) * area.height * genericPixelBytes);
    }
    graphicsDriver->hidePointer();
    genericReadBlock(int16_t(left), int16_t(top), area.width, area.height, area.pixels.data());
    graphicsDriver->showPointer();
    // Pushed even when empty, so that every restore finds its own save.
    savedAreas.push_back(std::move(area));
}

void genericRestoreArea(int16_t x, int16_t y, int16_t, int16_t) {
    if (savedAreas.empty()) {
        return;
    }
    SavedArea area = std::move(savedAreas.back());
    savedAreas.pop_back();
    const BlockClip kept = genericState.blockClip;
    genericState.blockClip = BlockClip::Screen;
    graphicsDriver->hidePointer();
    genericWriteBlock(int16_t(x + area.offsetX), int16_t(y + area.offsetY), area.width, area.height,
                      area.pixels.data());
    graphicsDriver->showPointer();
    genericState.blockClip = kept;
}

void genericDiscardSavedAreas() {
    std::vector<SavedArea>().swap(savedAreas);
}
