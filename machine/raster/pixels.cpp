// Pixels, horizontal spans and rectangles, and the area every call is cut to.
#include "machine/raster/raster_internal.h"

#include <algorithm>

namespace machine::raster {

// A surface is refused when it has no pixels, no size, a pixel size other than 1, 2 or 4, or a
// pitch shorter than one row. Every other function reaches this test through surfaceArea.
bool drawable(const Surface& surface) {
    if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    if (surface.bytesPerPixel != 1 && surface.bytesPerPixel != 2 && surface.bytesPerPixel != 4) {
        return false;
    }
    // The product is taken in 64 bits, so a width near the int limit times 4 cannot wrap. A
    // negative pitch fails too, because the right side is at least 1 here.
    return int64_t(surface.pitchBytes) >= int64_t(surface.width) * surface.bytesPerPixel;
}

// Gives an empty Area for a surface that cannot be drawn on. Each caller that tests for an empty
// area then stops before touching memory.
Area surfaceArea(const Surface& surface) {
    if (!drawable(surface)) {
        return Area{};
    }
    return Area{0, 0, surface.width, surface.height};
}

Area drawArea(const Surface& surface, const DrawState& state) {
    const Area whole = surfaceArea(surface);
    const Rect& clip = state.clip;
    // A clip with no width or height draws nothing, even on a drawable surface.
    if (whole.empty() || clip.width <= 0 || clip.height <= 0) {
        return Area{};
    }
    Area area;
    area.left = int(std::max<int64_t>(clip.x, whole.left));
    area.top = int(std::max<int64_t>(clip.y, whole.top));
    // The clip's far edge is summed in 64 bits: a clip at x = 2147483600 with width 100 would wrap
    // in int. The min with the surface edge brings the result back into int range.
    area.right = int(std::min<int64_t>(int64_t(clip.x) + clip.width, whole.right));
    area.bottom = int(std::min<int64_t>(int64_t(clip.y) + clip.height, whole.bottom));
    if (area.empty()) {
        return Area{};
    }
    return area;
}

void paintSpan(Surface& surface, const DrawState& state, const Area& area, int64_t x0, int64_t x1,
               int64_t y) {
    if (y < area.top || y >= area.bottom) {
        return;
    }
    // The ends may come in either order. Example: x0 = 5, x1 = -3 on an area with left 0 and right
    // 4 gives left 0 and right 3, so 4 pixels. The casts to int below happen only after this cut,
    // so they are within the surface.
    const int64_t left = std::max<int64_t>(std::min(x0, x1), area.left);
    const int64_t right = std::min<int64_t>(std::max(x0, x1), area.right - 1);
    if (left > right || drawsNothing(state, surface.bytesPerPixel)) {
        return;
    }
    const int bytesPerPixel = surface.bytesPerPixel;
    fillRow(state.op, state.colour & pixelMask(bytesPerPixel),
            pixelAddress(surface, int(left), int(y)), int(right - left + 1), bytesPerPixel);
}

// Only the surface bounds are checked here, not the clip. A point outside the surface, or any
// point on an undrawable surface, reads as 0, the same as a stored 0.
uint32_t readPixel(const Surface& surface, int x, int y) {
    if (!surfaceArea(surface).contains(x, y)) {
        return 0;
    }
    return loadPixel(pixelAddress(surface, x, y), surface.bytesPerPixel);
}

void plotPixel(Surface& surface, const DrawState& state, int x, int y) {
    paintSpan(surface, state, drawArea(surface, state), x, x, y);
}

void frameRect(Surface& surface, const DrawState& state, const Rect& rect) {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const Area area = drawArea(surface, state);
    if (area.empty()) {
        return;
    }
    // The edges are held in 64 bits, so x + width - 1 cannot wrap.
    const int64_t left = rect.x;
    const int64_t right = left + rect.width - 1;
    const int64_t top = rect.y;
    const int64_t bottom = top + rect.height - 1;
    // Every pixel of the outline once, so that an operation such as XOR draws it whole.
    paintSpan(surface, state, area, left, right, top);
    // A rectangle one row high has only its top span. Its side loop also runs zero times, because
    // firstSide is top + 1 and lastSide is top - 1.
    if (bottom != top) {
        paintSpan(surface, state, area, left, right, bottom);
    }
    // The side rows are cut to the area, so a very tall rectangle mostly off the board loops only
    // over visible rows.
    const int64_t firstSide = std::max<int64_t>(top + 1, area.top);
    const int64_t lastSide = std::min<int64_t>(bottom - 1, area.bottom - 1);
    for (int64_t y = firstSide; y <= lastSide; ++y) {
        paintSpan(surface, state, area, left, left, y);
        if (right != left) {
            paintSpan(surface, state, area, right, right, y);
        }
    }
}

void fillRect(Surface& surface, const DrawState& state, const Rect& rect) {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const Area area = drawArea(surface, state);
    if (area.empty()) {
        return;
    }
    const int64_t left = rect.x;
    const int64_t right = left + rect.width - 1;
    // Only the rows inside the area are visited; paintSpan does the horizontal cut.
    const int64_t firstRow = std::max<int64_t>(rect.y, area.top);
    const int64_t lastRow = std::min<int64_t>(int64_t(rect.y) + rect.height - 1, area.bottom - 1);
    for (int64_t y = firstRow; y <= lastRow; ++y) {
        paintSpan(surface, state, area, left, right, y);
    }
}

} // namespace machine::raster
