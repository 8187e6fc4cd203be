// Marking polygons click by click and by a stroke: the stored outline, its bounds, and
// what happens when the outline has more points than the marked polygon holds.
#include "edit/marked_polygon.h"
#include "edit/marking_screen.h"
#include "edit/polygon_marking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << "(" << point.x << "," << point.y << ")";
}

// A path that goes round a small square again and again.
std::vector<Point> squareRounds(int points) {
    const Point corners[] = {{200, 200}, {203, 200}, {203, 203}, {200, 203}};
    std::vector<Point> path;
    for (int i = 0; i < points; ++i) {
        path.push_back(corners[i % 4]);
    }
    return path;
}

enum class Marking { Lines, Sketch };

struct MarkingCase {
    const char* name;
    Marking marking;
    std::vector<Point> path;
    std::vector<std::string> printed;
    int vertexCount;
    std::vector<Point> firstVertices; // relative to the bounds' corner
};

class PolygonMarkingTest : public MarkingScreenTest {
  protected:
    // Lines: a click at every point, then the right button. Sketch: a click at the
    // first point, motion through the others, then a press.
    void queuePath(Marking marking, const std::vector<Point>& path) {
        clickAt(path[0].x, path[0].y);
        for (size_t i = 1; i < path.size(); ++i) {
            if (marking == Marking::Lines) {
                clickAt(path[i].x, path[i].y);
            } else {
                moveTo(path[i].x, path[i].y);
            }
        }
        press(marking == Marking::Lines ? machine::MouseButton::Right : machine::MouseButton::Left);
    }
};

TEST_F(PolygonMarkingTest, StoresTheOutlineRelativeToItsEvenBounds) {
    const MarkingCase cases[] = {
        {"lines",
         Marking::Lines,
         {{3, 5}, {8, 5}, {8, 9}},
         {"Bounding box is 2,5 to 8,9\nwere 3 vertices\n"},
         3,
         {{1, 0}, {6, 0}, {6, 4}, {1, 0}}},
        {"sketch",
         Marking::Sketch,
         {{101, 100}, {130, 100}, {151, 140}, {110, 150}},
         {"count is 4\nBounding box is 100,100 to 152,150\nwere 4 vertices\n"},
         4,
         {{1, 0}, {30, 0}, {51, 40}, {10, 50}, {1, 0}}},
        // Both keep the last place for the closing copy.
        {"lines beyond the capacity",
         Marking::Lines,
         squareRounds(markedPolygonCapacity + 3),
         {"Polygon full: closed at 4095 vertices\nBounding box is 200,200 to 204,203\n"},
         markedPolygonCapacity - 1,
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}},
        {"sketch beyond the capacity",
         Marking::Sketch,
         squareRounds(markedPolygonCapacity + 3),
         {"Polygon full: closed at 4095 vertices\ncount is 4095\n"},
         markedPolygonCapacity - 1,
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}},
    };
    for (const MarkingCase& c : cases) {
        SCOPED_TRACE(c.name);
        input.actions.clear();
        queuePath(c.marking, c.path);
        const std::vector<uint8_t> before = readIndices(0, 0, 640, 480);
        const std::string printed =
            printedBy(c.marking == Marking::Lines ? markLinePolygon : markSketchPolygon);
        for (const std::string& text : c.printed) {
            EXPECT_NE(printed.find(text), std::string::npos) << printed;
        }
        const MarkedPolygon& polygon = markedPolygon;
        ASSERT_EQ(polygon.vertexCount, c.vertexCount);
        for (size_t i = 0; i < c.firstVertices.size(); ++i) {
            EXPECT_EQ((Point{polygon.vertices[i][0], polygon.vertices[i][1]}), c.firstVertices[i])
                << "vertex " << i;
        }
        const Point closingCopy{polygon.vertices[c.vertexCount][0],
                                polygon.vertices[c.vertexCount][1]};
        EXPECT_EQ(closingCopy, (Point{polygon.vertices[0][0], polygon.vertices[0][1]}));
        if (c.marking == Marking::Sketch) {
            // The stroke is inverted twice, its starting dot and the pointer included.
            EXPECT_TRUE(readIndices(0, 0, 640, 480) == before) << "the screen changed";
        }
    }
}

} // namespace
