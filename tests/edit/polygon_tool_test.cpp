// The filled polygon's vertex buffer: at 49 clicked vertices (50 points with the
// closing copy) the tool stops taking points and fills what it has.
#include "edit/polygon_tools.h"
#include "edit/tool_fixture.h"
#include "support/captured_stdout.h"

#include <string>

namespace {

TEST_F(ToolTest, PolygonFullClosesAtFortyNineVerticesAndTakesNoMorePoints) {
    // A rectangle's top edge in steps of 10, then its bottom edge back: vertex 48 is
    // (110, 200), and the closing edge runs from there to the click.
    clickedAt(100, 100);
    for (int k = 1; k <= 24; ++k) {
        leftAt(100 + 10 * k, 100);
    }
    leftAt(340, 200);
    for (int k = 1; k <= 23; ++k) {
        leftAt(340 - 10 * k, 200);
    }
    // Points the full buffer must not take.
    leftAt(400, 300);
    leftAt(420, 300);
    rightAt(420, 320);
    // The last release may take the first move with it; the presses stay queued.
    const size_t pressesLeftOver = 5;

    CapturedStdout captured;
    EXPECT_EQ(polygonTool(100, 100), 1);
    const std::string printed = captured.text();
    EXPECT_NE(printed.find("Polygon full: closed at 49 vertices\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("were 49 vertices\n"), std::string::npos) << printed;
    EXPECT_GE(input.actions.size(), pressesLeftOver);
    EXPECT_EQ(readPixel(220, 150), 255); // filled
    EXPECT_EQ(readPixel(339, 199), 255);
    EXPECT_EQ(readPixel(360, 150), 0);
    EXPECT_EQ(readPixel(410, 300), 0); // no edge towards the points beyond
}

} // namespace
