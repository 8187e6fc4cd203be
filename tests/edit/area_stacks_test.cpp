// What the mark menu records of the areas it pushes: every pushed area is one that a
// pop takes back, in the order the area stack gives them.
#include "edit/area_stacks.h"
#include "edit/box_marking.h"
#include "edit/marked_polygon.h"
#include "edit/marking_screen.h"
#include "gfx/drawing_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Area {
    int x, y, width, height;
};
std::vector<Area> savedAreas;
std::vector<Area> restoredAreas;
void recordSave(int16_t x, int16_t y, int16_t width, int16_t height) {
    savedAreas.push_back({x, y, width, height});
}
void recordRestore(int16_t x, int16_t y, int16_t width, int16_t height) {
    restoredAreas.push_back({x, y, width, height});
}

class AreaStacksTest : public MarkingScreenTest {
  protected:
    void SetUp() override {
        MarkingScreenTest::SetUp();
        driverTable.saveArea = recordSave;
        driverTable.restoreArea = recordRestore;
        savedAreas.clear();
        restoredAreas.clear();
        boxStack.count = 0;
        segmentStore.count = 0;
    }

    void setMarkedPolygon(const std::vector<int16_t>& points) {
        MarkedPolygon& polygon = markedPolygon;
        polygon.vertexCount = int16_t(points.size() / 2);
        polygon.minX = polygon.minY = 32767;
        polygon.maxX = polygon.maxY = -1;
        for (int i = 0; i <= polygon.vertexCount; ++i) {
            const int from = i % polygon.vertexCount;
            polygon.vertices[i][0] = points[2 * from];
            polygon.vertices[i][1] = points[2 * from + 1];
            polygon.maxX = std::max(polygon.maxX, points[2 * from]);
            polygon.maxY = std::max(polygon.maxY, points[2 * from + 1]);
        }
        polygon.minX = polygon.minY = 0;
    }
};

TEST_F(AreaStacksTest, BoxStackKeepsThirtyTwoBoxes) {
    markedBox.set = 0;
    pushMarkedBox();
    EXPECT_TRUE(savedAreas.empty()) << "nothing is pushed without a marked box";

    markedBox.set = 1;
    for (int i = 0; i < 33; ++i) {
        markedBox.box = Rect16{int16_t(i), 20, int16_t(10 + i), 5};
        pushMarkedBox();
    }
    ASSERT_EQ(savedAreas.size(), 32u);
    EXPECT_EQ(boxStack.count, 32);

    // Each pop drags a box of the size pushed last; the 33rd finds the stack empty and
    // waits for nothing.
    for (int i = 0; i < 32; ++i) {
        press(machine::MouseButton::Left);
    }
    for (int i = 0; i < 33; ++i) {
        printedBy(popPushedBox);
    }
    ASSERT_EQ(restoredAreas.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(restoredAreas[i].width, savedAreas[31 - i].width) << i;
        EXPECT_EQ(restoredAreas[i].height, 5);
    }
    EXPECT_EQ(boxStack.count, 0);
}

TEST_F(AreaStacksTest, CancelledPopLeavesItsBoxForTheNext) {
    markedBox.set = 1;
    markedBox.box = Rect16{10, 20, 16, 8};
    pushMarkedBox();
    markedBox.box = Rect16{40, 50, 8, 12};
    pushMarkedBox();

    press(machine::MouseButton::Right);
    printedBy(popPushedBox);
    EXPECT_TRUE(restoredAreas.empty());
    EXPECT_EQ(boxStack.count, 2);

    press(machine::MouseButton::Left);
    press(machine::MouseButton::Left);
    printedBy(popPushedBox);
    printedBy(popPushedBox);
    ASSERT_EQ(restoredAreas.size(), 2u);
    EXPECT_EQ(restoredAreas[0].width, 8);
    EXPECT_EQ(restoredAreas[0].height, 12);
    EXPECT_EQ(restoredAreas[1].width, 16);
    EXPECT_EQ(boxStack.count, 0);
}

TEST_F(AreaStacksTest, PolygonIsPushedWholeOrNotAtAll) {
    // Two spans a row down to row 400, one below: 1202 spans, more than can be recorded.
    setMarkedPolygon({0, 0, 400, 400, 800, 0, 400, 800});
    segmentStore.count = 3;
    EXPECT_EQ(printedBy(pushMarkedPolygon), "were 4 vertices\nPolygon too large to push!\n");
    EXPECT_TRUE(savedAreas.empty());
    EXPECT_EQ(segmentStore.count, 3) << "the last pushed polygon is still the one to pop";

    // The same shape at half the size: 602 spans, all pushed.
    setMarkedPolygon({0, 0, 200, 200, 400, 0, 200, 400});
    printedBy(pushMarkedPolygon);
    ASSERT_GT(segmentStore.count, 600);
    ASSERT_EQ(savedAreas.size(), size_t(segmentStore.count));

    moveTo(201, 301);
    press(machine::MouseButton::Left);
    printedBy(popPushedPolygon);
    ASSERT_EQ(restoredAreas.size(), savedAreas.size());
    // Newest first, each at the same offset from where it was saved; the offset keeps
    // the columns even.
    const int offsetX = restoredAreas[0].x - savedAreas.back().x;
    const int offsetY = restoredAreas[0].y - savedAreas.back().y;
    EXPECT_EQ(offsetX % 2, 0);
    for (size_t i = 0; i < restoredAreas.size(); ++i) {
        const Area& saved = savedAreas[savedAreas.size() - 1 - i];
        const Area& restored = restoredAreas[i];
        ASSERT_EQ(restored.x - saved.x, offsetX) << i;
        ASSERT_EQ(restored.y - saved.y, offsetY) << i;
        ASSERT_EQ(restored.width, saved.width) << i;
        ASSERT_EQ(restored.height, 1) << i;
    }
    EXPECT_EQ(segmentStore.count, 0);

    restoredAreas.clear();
    printedBy(popPushedPolygon);
    EXPECT_TRUE(restoredAreas.empty()) << "a second pop finds nothing";
}

} // namespace
