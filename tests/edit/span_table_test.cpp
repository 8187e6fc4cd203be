/*
 * Tests convertPolygon, which turns a closed list of vertices into per-row linked lists of x
 * crossings in the global spanTable, and walkSpans, which pairs each row's crossings into spans
 * for a callback. The helpers collect the walked spans into a vector and swap in a driver whose
 * drawLine records the rows the fill draws when convertPolygon's draw flag is set. Each test
 * converts a polygon and then checks the drawn spans, the walked spans, the table's firstRow and
 * lastRow, or the nodes directly. spanTable outlives each test, so the last test empties the rows
 * it built by hand.
 */
#include "edit/span_table.h"
#include "gfx/graphics_driver.h"
#include "support/captured_stdout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Span {
    int y, xa, xb;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << "row " << span.y << ": " << span.xa << "-" << span.xb;
}

std::vector<Span> walked;
// The callback's arguments come as xa, xb, y, but Span stores them as y, xa, xb. The context
// pointer is unused.
void collectSpan(int16_t xa, int16_t xb, int16_t y, void*) {
    walked.push_back({y, xa, xb});
}
std::vector<Span> walk() {
    // Clearing first makes each call return only the spans of this walk.
    walked.clear();
    walkSpans(collectSpan, nullptr);
    return walked;
}

std::vector<Span> drawn;
void recordLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    // Fails the test on any line that is not horizontal. The span is stored from x0 to x1 in the
    // order the fill draws them.
    EXPECT_EQ(y0, y1) << "the fill draws rows only";
    drawn.push_back({y0, x0, x1});
}

// The polygon with its closing copy, as the tools hand it over.
std::vector<int16_t> closed(std::vector<int16_t> points) {
    // Repeats the first x and y, so n vertices become n + 1 points.
    points.push_back(points[0]);
    points.push_back(points[1]);
    return points;
}

// Converts and returns what it printed.
std::string convert(const std::vector<int16_t>& points, int16_t draw = 0) {
    CapturedStdout captured;
    // The count excludes the closing copy: a closed square is 10 shorts, and 10 / 2 - 1 = 4.
    convertPolygon(int16_t(points.size() / 2 - 1), points.data(), draw);
    return captured.text();
}

class SpanTableTest : public ::testing::Test {
  protected:
    GraphicsDriver recordingDriver{};
    // Captured when the fixture is built, before SetUp swaps in the recorder, so TearDown can put
    // the real driver back.
    GraphicsDriver* const savedDriver = graphicsDriver;

    void SetUp() override {
        recordingDriver.drawLine = recordLine;
        graphicsDriver = &recordingDriver;
        drawn.clear();
    }
    void TearDown() override { graphicsDriver = savedDriver; }
};

struct PolygonCase {
    const char* name;
    std::vector<int16_t> vertices;
    std::vector<Span> spans;
};

TEST_F(SpanTableTest, FillsByTheEvenOddRuleRowByRow) {
    const PolygonCase cases[] = {
        {"rectangle", {0, 0, 4, 0, 4, 3, 0, 3}, {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}}},
        // The shortened edges take their slope from the shortened end points, so the
        // rows next to the left and right points already reach x = 10 and x = 0.
        {"diamond",
         {5, 0, 10, 5, 5, 10, 0, 5},
         {{0, 5, 5},
          {1, 4, 6},
          {2, 3, 7},
          {3, 2, 8},
          {4, 1, 10},
          {5, 0, 10},
          {6, 0, 9},
          {7, 1, 8},
          {8, 2, 7},
          {9, 3, 6},
          {10, 5, 5}}},
        // Concave: the notch at the top gives two spans down to row 4.
        {"arrow",
         {0, 0, 4, 4, 8, 0, 4, 8},
         {{0, 0, 0},
          {0, 8, 8},
          {1, 0, 1},
          {1, 7, 8},
          {2, 1, 2},
          {2, 6, 7},
          {3, 1, 3},
          {3, 5, 7},
          {4, 2, 4},
          {4, 4, 6},
          {5, 2, 6},
          {6, 3, 5},
          {7, 3, 5},
          {8, 4, 4}}},
    };
    for (const PolygonCase& polygon : cases) {
        SCOPED_TRACE(polygon.name);
        drawn.clear();
        const std::vector<int16_t> points = closed(polygon.vertices);
        EXPECT_EQ(convert(points, 1), "were 4 vertices\n");
        EXPECT_EQ(drawn, polygon.spans);
        // The row lists stay in the table after drawing, so a later walk yields the same spans
        // again.
        EXPECT_EQ(walk(), polygon.spans) << "the lists stay for the walkers";
        EXPECT_EQ(spanTable.firstRow, polygon.spans.front().y);
        EXPECT_EQ(spanTable.lastRow, polygon.spans.back().y);

        drawn.clear();
        // With draw 0 the table is still rebuilt and still printed about, but drawLine is never
        // called.
        EXPECT_EQ(convert(points, 0), "were 4 vertices\n");
        EXPECT_TRUE(drawn.empty()) << "nothing drawn when not asked";
        EXPECT_EQ(walk(), polygon.spans);
    }
}

TEST_F(SpanTableTest, DegeneratePolygonsHaveNoCrossings) {
    const PolygonCase cases[] = {
        {"all on one row", {2, 7, 9, 7, 5, 7}, {}},
        {"one vertex", {3, 4}, {}},
    };
    for (const PolygonCase& polygon : cases) {
        SCOPED_TRACE(polygon.name);
        const std::vector<int16_t> points = closed(polygon.vertices);
        EXPECT_EQ(convert(points, 1),
                  "were " + std::to_string(polygon.vertices.size() / 2) + " vertices\n");
        EXPECT_TRUE(walk().empty());
        EXPECT_TRUE(drawn.empty());
        // If no row was filled, the range stays empty (firstRow 32767, lastRow -1) and this loop
        // checks nothing. Otherwise every row head in the range must be null.
        for (int y = spanTable.firstRow; y <= spanTable.lastRow; ++y) {
            EXPECT_EQ(spanTable.rowHead[y], nullptr) << "row " << y;
        }
    }
}

TEST_F(SpanTableTest, SecondConversionLeavesOnlyItsOwnLists) {
    // This rectangle fills rows 100 to 300. The second, smaller conversion must clear all of those
    // rows, not just rows 0 to 2.
    convert(closed({0, 100, 40, 100, 40, 300, 0, 300}));
    convert(closed({10, 0, 14, 0, 14, 2, 10, 2}));
    EXPECT_EQ(walk(), (std::vector<Span>{{0, 10, 14}, {1, 10, 14}, {2, 10, 14}}));
    EXPECT_EQ(spanTable.lastRow, 2);
    for (int y = 3; y < spanTableRows; ++y) {
        ASSERT_EQ(spanTable.rowHead[y], nullptr) << "row " << y;
    }
}

// Rows beyond 0-1023 lie outside every mode: their crossings are dropped and the
// table's row range stays inside it.
TEST_F(SpanTableTest, RowsOutsideTheTableAreDropped) {
    struct RangeCase {
        const char* name;
        std::vector<int16_t> vertices;
        int firstRow, lastRow;
        size_t spanCount;
        Span firstSpan;
    };
    const RangeCase cases[] = {
        {"taller than the table", {0, -5, 4, -5, 4, 1030, 0, 1030}, 0, 1023, 1024, {0, 0, 4}},
        {"from the 16-bit extremes",
         {-32768, -32768, 32767, -32768, 32767, 32767, -32768, 32767},
         0,
         1023,
         1024,
         {0, -32768, 32767}},
        {"above the table", {0, -40, 9, -40, 9, -2}, 32767, -1, 0, {}},
        {"below the table", {0, 1024, 9, 1024, 9, 2000}, 32767, -1, 0, {}},
        {"crossing the last row", {0, 1020, 6, 1020, 6, 1100}, 1020, 1023, 4, {1020, 0, 6}},
    };
    for (const RangeCase& polygon : cases) {
        SCOPED_TRACE(polygon.name);
        convert(closed(polygon.vertices), 1);
        EXPECT_EQ(spanTable.firstRow, polygon.firstRow);
        EXPECT_EQ(spanTable.lastRow, polygon.lastRow);
        const std::vector<Span> spans = walk();
        ASSERT_EQ(spans.size(), polygon.spanCount);
        EXPECT_EQ(drawn.size(), polygon.spanCount);
        // drawn is only cleared in SetUp, so it has to be cleared here between cases.
        drawn.clear();
        if (!spans.empty()) {
            EXPECT_EQ(spans.front(), polygon.firstSpan);
            EXPECT_EQ(spans.back().y, polygon.lastRow);
        }
    }
}

// Crossings of a row arrive in the order of the edges, from anywhere along the row: the
// lists must come out sorted and linked both ways whatever the order.
TEST_F(SpanTableTest, ListsOfAJaggedPolygonAreSortedAndLinkedBothWays) {
    std::vector<int16_t> points;
    // A fixed linear congruential seed makes the jagged polygon the same on every run. x takes
    // bits from 8 upward modulo 600, and y takes bits from 20 upward modulo 200.
    uint32_t seed = 7;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        points.push_back(int16_t((seed >> 8) % 600));
        points.push_back(int16_t((seed >> 20) % 200));
    }
    convert(closed(points));
    int crossings = 0;
    for (int y = spanTable.firstRow; y <= spanTable.lastRow; ++y) {
        const CrossingNode* previous = nullptr;
        int inRow = 0;
        for (const CrossingNode* node = spanTable.rowHead[y]; node != nullptr; node = node->next) {
            ASSERT_EQ(node->previous, previous) << "row " << y;
            if (previous != nullptr) {
                ASSERT_LE(previous->x, node->x) << "row " << y;
            }
            previous = node;
            ++inRow;
        }
        // A closed outline crosses each row an even number of times, so an odd count means a
        // crossing was lost or duplicated.
        EXPECT_EQ(inRow % 2, 0) << "row " << y;
        crossings += inRow;
    }
    // 500 random vertices over 200 rows should give many crossings per row. This keeps the sort
    // and link checks from passing on nearly empty lists.
    EXPECT_GT(crossings, 20000);
}

TEST_F(SpanTableTest, WalkerReportsARowWithAnUnpairedCrossing) {
    // A single-point polygon leaves the table empty before the rows are filled in by hand.
    convert(closed({0, 0, 0, 0}));
    // A hand-built row 5 of three crossings between two good rows.
    CrossingNode row5[3] = {
        {1, &row5[1], nullptr}, {3, &row5[2], &row5[0]}, {7, nullptr, &row5[1]}};
    CrossingNode row4[2] = {{2, &row4[1], nullptr}, {9, nullptr, &row4[0]}};
    CrossingNode row6[2] = {{0, &row6[1], nullptr}, {4, nullptr, &row6[0]}};
    spanTable.rowHead[4] = row4;
    spanTable.rowHead[5] = row5;
    spanTable.rowHead[6] = row6;
    spanTable.firstRow = 4;
    spanTable.lastRow = 6;

    CapturedStdout captured;
    const std::vector<Span> spans = walk();
    EXPECT_EQ(captured.text(), "error\n");
    // The unpaired third crossing of row 5 (x = 7) is dropped. Pairing goes on in row 6, so one
    // bad row does not stop the walk.
    EXPECT_EQ(spans, (std::vector<Span>{{4, 2, 9}, {5, 1, 3}, {6, 0, 4}}));

    // These nodes are local arrays, so the heads and the range must be reset to the empty state
    // before they go out of scope. Otherwise later tests would walk dangling pointers.
    for (int y = 4; y <= 6; ++y) {
        spanTable.rowHead[y] = nullptr;
    }
    spanTable.firstRow = 32767;
    spanTable.lastRow = -1;
}

} // namespace
