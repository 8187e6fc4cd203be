// Ellipses inscribed in a box. A pixel belongs to the filled ellipse when its centre lies
// inside the ellipse that touches the box's four sides; every row of the box keeps at
// least its middle pixel (one, or two for an even width) and the middle row or rows span
// the whole box, so thin boxes give lines and every ellipse touches its box. The outline
// is the border of that fill: its pixels with a 4-neighbour outside, each drawn once.
//
// Offsets are doubled, so that the centre of a box of even size lies on a whole number:
// column c of a box at x, w wide lies at u = 2 (c - x) - (w - 1) from the centre.
#include "machine/raster/raster_internal.h"

#include <algorithm>
#include <cmath>

namespace machine::raster {

namespace {

using Wide = unsigned __int128; // w^2 h^2 reaches 2^124 for the largest boxes

struct Box {
    int64_t x, y, width, height;
};

// Inclusive columns of row j of the filled ellipse; empty (left > right) outside the box.
struct Span {
    int64_t left, right;
};

Span rowSpan(const Box& box, int64_t row) {
    if (row < 0 || row >= box.height) {
        return Span{1, 0};
    }
    const int64_t w = box.width, h = box.height;
    const int64_t v = 2 * row - (h - 1);
    int64_t reach = w - 1; // largest |u| in the row
    if (v < -1 || v > 1) {
        const Wide limit = Wide(uint64_t(w * w)) * Wide(uint64_t(h * h - v * v));
        const Wide hSquared = Wide(uint64_t(h * h));
        auto inside = [&](int64_t u) { return Wide(uint64_t(u * u)) * hSquared <= limit; };
        const long double estimate =
            (long double)w * std::sqrt((long double)(h * h - v * v)) / (long double)h;
        int64_t u = std::clamp<int64_t>(int64_t(estimate), 0, w);
        while (u < w && inside(u + 1)) {
            ++u;
        }
        while (u > 0 && !inside(u)) {
            --u;
        }
        if ((u - (w - 1)) % 2 != 0) {
            --u;
        }
        reach = std::max<int64_t>(u, (w - 1) % 2);
    }
    return Span{box.x + (w - 1 - reach) / 2, box.x + (w - 1 + reach) / 2};
}

// The rows of the box inside the area, or none.
bool visibleRows(const Box& box, const Area& area, int64_t& first, int64_t& last) {
    first = std::max<int64_t>(box.y, area.top) - box.y;
    last = std::min<int64_t>(box.y + box.height - 1, area.bottom - 1) - box.y;
    return first <= last;
}

} // namespace

void fillEllipse(Surface& surface, const DrawState& state, const Rect& rect) {
    const Area area = drawArea(surface, state);
    if (rect.width <= 0 || rect.height <= 0 || area.empty() ||
        drawsNothing(state, surface.bytesPerPixel)) {
        return;
    }
    const Box box{rect.x, rect.y, rect.width, rect.height};
    int64_t first, last;
    if (!visibleRows(box, area, first, last)) {
        return;
    }
    for (int64_t row = first; row <= last; ++row) {
        const Span span = rowSpan(box, row);
        paintSpan(surface, state, area, span.left, span.right, box.y + row);
    }
}

void frameEllipse(Surface& surface, const DrawState& state, const Rect& rect) {
    const Area area = drawArea(surface, state);
    if (rect.width <= 0 || rect.height <= 0 || area.empty() ||
        drawsNothing(state, surface.bytesPerPixel)) {
        return;
    }
    const Box box{rect.x, rect.y, rect.width, rect.height};
    int64_t first, last;
    if (!visibleRows(box, area, first, last)) {
        return;
    }
    for (int64_t row = first; row <= last; ++row) {
        const Span span = rowSpan(box, row);
        const Span above = rowSpan(box, row - 1);
        const Span below = rowSpan(box, row + 1);
        const int64_t y = box.y + row;
        // The pixels of the row whose four neighbours all belong to the fill.
        int64_t innerLeft = span.left + 1, innerRight = span.right - 1;
        if (above.left > above.right || below.left > below.right) {
            innerLeft = 1, innerRight = 0;
        } else {
            innerLeft = std::max({innerLeft, above.left, below.left});
            innerRight = std::min({innerRight, above.right, below.right});
        }
        if (innerLeft > innerRight) {
            paintSpan(surface, state, area, span.left, span.right, y);
        } else {
            paintSpan(surface, state, area, span.left, innerLeft - 1, y);
            paintSpan(surface, state, area, innerRight + 1, span.right, y);
        }
    }
}

} // namespace machine::raster
