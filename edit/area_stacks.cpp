#include "edit/area_stacks.h"

#include "edit/marked_polygon.h"
#include "edit/span_table.h"
#include "gfx/graphics_driver.h"
#include "ui/mouse.h"

BoxStack boxStack{};
SegmentStore segmentStore{};

namespace {

// A span that cannot be recorded is not pushed either: every area pushed here must be
// one that "pop poly" takes back, or each later pop would take the wrong area.
void pushSpan(int16_t xa, int16_t xb, int16_t y, void*) {
    if (segmentStore.count >= segmentStoreCapacity) {
        return;
    }
    graphicsDriver->saveArea(int16_t(markedPolygon.minX + xa), int16_t(markedPolygon.minY + y),
                             int16_t(xb - xa + 1), 1);
    segmentStore.entries[segmentStore.count++] = Segment{xa, y, xb, y};
}

} // namespace

int16_t pushBoxItem(MenuItem*) {
    if (editorState.markBoxSet == 1 && boxStack.count < boxStackCapacity) {
        const Rect16& box = editorState.markBox;
        graphicsDriver->saveArea(box.x, box.y, box.width, box.height);
        // Recorded even when the area stack refuses the push: its messages say so.
        boxStack.entries[boxStack.count++] = box;
    }
    return 1;
}

int16_t popBoxItem(MenuItem*) {
    if (boxStack.count > 0) {
        const Rect16 box = boxStack.entries[--boxStack.count];
        setInterfaceDrawingState();
        graphicsDriver->hidePointer();
        int16_t x = 0, y = 0;
        if (dragBox(box.width, box.height, &x, &y) == 0) {
            graphicsDriver->restoreArea(x, y, box.width, box.height);
        }
        graphicsDriver->showPointer();
        applyDrawingState();
    }
    return 1;
}

int16_t pushPolygonItem(MenuItem*) {
    convertPolygon(markedPolygon.vertexCount, &markedPolygon.vertices[0][0], 0);
    segmentStore.count = 0;
    walkSpans(pushSpan, nullptr);
    return 1;
}

int16_t popPolygonItem(MenuItem*) {
    if (segmentStore.count == 0) {
        return 1;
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
    return 1;
}
