#include "edit/area_stacks.h"

#include "edit/box_marking.h"
#include "edit/marked_polygon.h"
#include "edit/span_table.h"
#include "ems/ems_stack.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

#include <cstdio>
#include <vector>

BoxStack boxStack{};
SegmentStore segmentStore{};

namespace {

void collectSpan(int16_t xa, int16_t xb, int16_t y, void* context) {
    static_cast<std::vector<Segment>*>(context)->push_back(Segment{xa, y, xb, y});
}

} // namespace

void resetAreaStacks() {
    boxStack = BoxStack{};
    segmentStore = SegmentStore{};
}

// A push that the stack cannot take keeps nothing of itself: a pop must always find the
// area its own push left, never one a menu or another push left.
void pushMarkedBox() {
    if (markedBox.set == 1 && boxStack.count < boxStackCapacity) {
        const Rect16& box = markedBox.box;
        const ScreenArea area{box.x, box.y, box.width, box.height};
        if (areaStackTakes(&area, 1)) {
            graphicsDriver->saveArea(box.x, box.y, box.width, box.height);
            boxStack.entries[boxStack.count++] = box;
        }
    }
}

void popPushedBox() {
    if (boxStack.count > 0) {
        const Rect16 box = boxStack.entries[boxStack.count - 1];
        setInterfaceDrawingState();
        graphicsDriver->hidePointer();
        int16_t x = 0, y = 0;
        // A cancelled pop leaves the box and its pixels on the stack for the next one.
        if (dragBox(box.width, box.height, &x, &y) == 0) {
            --boxStack.count;
            graphicsDriver->restoreArea(x, y, box.width, box.height);
        }
        graphicsDriver->showPointer();
        applyDrawingState();
    }
}

// The polygon goes on the stack whole or not at all, so that "pop poly" finds every span.
void pushMarkedPolygon() {
    convertPolygon(markedPolygon.vertexCount, &markedPolygon.vertices[0][0], 0);
    std::vector<Segment> spans;
    walkSpans(collectSpan, &spans);
    if (spans.size() > size_t(segmentStoreCapacity)) {
        std::printf("Polygon too large to push!\n");
        return;
    }
    std::vector<ScreenArea> areas;
    for (const Segment& span : spans) {
        areas.push_back(ScreenArea{int16_t(markedPolygon.minX + span.xa),
                                   int16_t(markedPolygon.minY + span.ya),
                                   int16_t(span.xb - span.xa + 1), 1});
    }
    if (!areaStackTakes(areas.data(), int(areas.size()))) {
        return;
    }
    segmentStore.count = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        graphicsDriver->saveArea(areas[i].x, areas[i].y, areas[i].width, 1);
        segmentStore.entries[segmentStore.count++] = spans[i];
    }
}

void popPushedPolygon() {
    if (segmentStore.count == 0) {
        return;
    }
    const int16_t width = int16_t(markedPolygon.maxX - markedPolygon.minX + 1);
    const int16_t height = int16_t(markedPolygon.maxY - markedPolygon.minY + 1);
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0;
    if (dragBox(width, height, &x, &y) == 0) {
        x = int16_t(x & ~1);
        while (segmentStore.count > 0) {
            const Segment& segment = segmentStore.entries[--segmentStore.count];
            graphicsDriver->restoreArea(int16_t(x + segment.xa), int16_t(y + segment.ya),
                                        int16_t(segment.xb - segment.xa + 1), 1);
        }
    }
    graphicsDriver->showPointer();
}
