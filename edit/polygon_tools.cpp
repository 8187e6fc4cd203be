#include "edit/polygon_tools.h"

#include "edit/line_tools.h"
#include "edit/marked_polygon.h"
#include "edit/span_table.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

// The clicked vertices leave room for the closing copy.
constexpr int16_t polygonVertexLimit = polygonBufferPoints - 1;

struct CopyPlace {
    int16_t x, y;
};

// One row of a span, a block whose bottom row is its top row.
void copySpan(int16_t xa, int16_t xb, int16_t y, void* context) {
    const CopyPlace& place = *static_cast<const CopyPlace*>(context);
    const MarkedPolygon& polygon = markedPolygon;
    graphicsDriver->copyRect(int16_t(polygon.minX + xa), int16_t(polygon.minY + y),
                             int16_t(xb - xa + 1), 1, int16_t(place.x + xa), int16_t(place.y + y));
}

} // namespace

// The closing edge is drawn by the fill alone, and the polygon is filled whatever the
// fill mode says. A buffer that cannot be had draws nothing.
int16_t polygonTool(int16_t x, int16_t y) {
    graphicsDriver->hidePointer();
    std::unique_ptr<int16_t[]> vertices(new (std::nothrow) int16_t[2 * polygonBufferPoints]);
    if (!vertices) {
        std::printf("Can't malloc polygon vertices\n");
        graphicsDriver->showPointer();
        return 1;
    }
    vertices[0] = x;
    vertices[1] = y;
    int16_t count = 1;
    for (;;) {
        if (count == polygonVertexLimit) {
            std::printf("Polygon full: closed at %d vertices\n", count);
            break;
        }
        const int16_t lastX = vertices[2 * (count - 1)], lastY = vertices[2 * (count - 1) + 1];
        int16_t nextX = 0, nextY = 0;
        const int16_t cancelled = trackObject(lastX, lastY, &nextX, &nextY, lineBand);
        applyDrawingState();
        if (cancelled) {
            break;
        }
        graphicsDriver->drawLine(lastX, lastY, nextX, nextY);
        vertices[2 * count] = nextX;
        vertices[2 * count + 1] = nextY;
        ++count;
    }
    vertices[2 * count] = vertices[0];
    vertices[2 * count + 1] = vertices[1];
    convertPolygon(count, vertices.get(), 1);
    applyDrawingState();
    vertices.reset();
    graphicsDriver->showPointer();
    return 1;
}

// The crossing lists are taken as the last conversion left them, relative to the
// marked polygon's corner when that conversion was the marking's.
int16_t copyPolygonTool(int16_t, int16_t) {
    graphicsDriver->hidePointer();
    const MarkedPolygon& polygon = markedPolygon;
    const auto width = int16_t(polygon.maxX - polygon.minX + 1);
    const auto height = int16_t(polygon.maxY - polygon.minY + 1);
    const int16_t savedPlacement = placementByTool;
    placementByTool = 1;
    CopyPlace place{0, 0};
    if (dragBox(width, height, &place.x, &place.y) == 0) {
        walkSpans(copySpan, &place);
    }
    graphicsDriver->showPointer();
    placementByTool = savedPlacement;
    return 1;
}
