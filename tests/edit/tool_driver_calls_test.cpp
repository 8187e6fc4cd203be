// Tools whose drawing the VESA back-end leaves out (circles, ellipses, seed fill,
// stretched copies), checked by the driver calls they make: the rubber band in
// exclusive-or, then the shape in the user's drawing state; and the tool dispatch.
#include "edit/block_tools.h"
#include "edit/box_marking.h"
#include "edit/line_tools.h"
#include "edit/polygon_tools.h"
#include "edit/rgb_mesh.h"
#include "edit/shape_tools.h"
#include "edit/single_click_tools.h"
#include "edit/tool_dispatch.h"
#include "edit/tool_fixture.h"
#include "gfx/drawing_state.h"
#include "support/recording_driver.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using machine::MouseButton;

// The band's radius is the horizontal offset plus one for the pointer's pixel: 230 - 200 + 1 = 31,
// starting from 1 at the click. The accepted circle takes the plain offset, 30.
TEST_F(ToolTest, CircleBandFollowsTheHorizontalOffsetAndTheCircleDropsItsExtraPixel) {
    RecordingDriver driver;
    clickedAt(200, 200);
    leftAt(230, 260);
    EXPECT_EQ(circleTool(200, 200), 1);
    // Each band radius appears twice, once to draw it in raster operation 10 and once to erase it.
    // Operation 0 is then set once by the tracking and once by the user's drawing state.
    EXPECT_EQ(driver.named({"setRasterOp", "frameCircle", "fillCircle"}),
              (Calls{"setRasterOp 10", "frameCircle 200 200 1", "frameCircle 200 200 1",
                     "frameCircle 200 200 31", "frameCircle 200 200 31", "setRasterOp 0",
                     "setRasterOp 0", "frameCircle 200 200 30"}));
    // The whole tool runs with the pointer hidden.
    EXPECT_EQ(driver.all().front(), "hidePointer");
    EXPECT_EQ(driver.all().back(), "showPointer");
}

TEST_F(ToolTest, ShapesAcceptedOrCancelled) {
    struct Case {
        const char* what;
        ToolHandler tool;
        int16_t fillMode;
        int endX, endY;
        MouseButton button;
        Calls drawn; // after the band is gone
    };
    const Case cases[] = {
        {"filled circle", circleTool, 1, 230, 260, MouseButton::Left, {"fillCircle 200 200 30"}},
        {"circle dragged left",
         circleTool,
         0,
         170,
         150,
         MouseButton::Left,
         {"frameCircle 200 200 30"}},
        {"circle of radius 0",
         circleTool,
         0,
         200,
         260,
         MouseButton::Left,
         {"frameCircle 200 200 0"}},
        {"ellipse", ellipseTool, 0, 230, 260, MouseButton::Left, {"frameEllipse 200 200 30 60"}},
        {"filled ellipse up-left",
         ellipseTool,
         1,
         190,
         180,
         MouseButton::Left,
         {"fillEllipse 200 200 10 20"}},
        {"cancelled circle", circleTool, 0, 230, 260, MouseButton::Right, {}},
        {"cancelled ellipse", ellipseTool, 1, 230, 260, MouseButton::Right, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // fillMode chooses between the frame and the fill calls. Mode 1 turns the circle into
        // fillCircle.
        drawingState.fillMode = c.fillMode;
        RecordingDriver driver;
        clickedAt(200, 200);
        moveTo(c.endX, c.endY);
        press(c.button);
        EXPECT_EQ(c.tool(200, 200), 1);
        Calls shapes = driver.named(
            {"frameCircle", "fillCircle", "frameEllipse", "fillEllipse", "setRasterOp"});
        // The band: drawn at the start, removed, drawn at the end, removed; then the
        // tracking's raster operation 0 and the user's.
        ASSERT_GE(shapes.size(), 7u);
        EXPECT_EQ(shapes[0], "setRasterOp 10");
        EXPECT_EQ(shapes[1], shapes[2]);
        EXPECT_EQ(shapes[3], shapes[4]);
        EXPECT_EQ(shapes[5], "setRasterOp 0");
        EXPECT_EQ(shapes[6], "setRasterOp 0");
        // Only the calls after the band and the two raster resets are the shape itself. A right
        // press leaves this list empty.
        EXPECT_EQ(Calls(shapes.begin() + 7, shapes.end()), c.drawn);
    }
}

// Dragging to (190, 230) gives a band of -9 and 31: the signed offsets -10 and 30, each plus one.
// The final ellipse uses the absolute offsets 10 and 30. Odd indexes are the erasing copies.
TEST_F(ToolTest, EllipseBandCountsThePointersPixel) {
    RecordingDriver driver;
    clickedAt(200, 200);
    leftAt(190, 230);
    ellipseTool(200, 200);
    const Calls ellipses = driver.named({"frameEllipse"});
    ASSERT_EQ(ellipses.size(), 5u);
    EXPECT_EQ(ellipses[0], "frameEllipse 200 200 1 1");
    EXPECT_EQ(ellipses[2], "frameEllipse 200 200 -9 31");
    EXPECT_EQ(ellipses[4], "frameEllipse 200 200 10 30");
}

TEST_F(ToolTest, AreaSeedsTheFillAtTheClickInTheDriversState) {
    RecordingDriver driver;
    EXPECT_EQ(areaTool(123, 45), 1);
    EXPECT_EQ(driver.all(), (Calls{"hidePointer", "floodFill 123 45", "showPointer"}));
}

class ZoomTest : public ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        // The user's transparency (1) differs from the driver's (0), so the tests can see the tool
        // switch it for the copy and switch it back.
        markedBox.box = Rect16{10, 20, 30, 40};
        blockTransparency.transparency = 1;
        graphicsDriver->setTransparency(0);
    }
};

TEST_F(ZoomTest, StretchesTheMarkedBoxIntoTheDraggedBoxWithTheUsersTransparency) {
    RecordingDriver driver;
    clickedAt(300, 200);
    // Dragging from (300, 200) to (279, 215) gives a target 300 - 279 + 1 = 22 wide and 215 - 200
    // + 1 = 16 high.
    leftAt(279, 215); // dragged to the left: the box starts at the pointer's column
    EXPECT_EQ(zoomTool(300, 200), 1);
    EXPECT_EQ(
        driver.named({"stretchRect", "setTransparency"}),
        (Calls{"setTransparency 1", "stretchRect 10 20 30 40 279 200 22 16", "setTransparency 0"}));
    EXPECT_EQ(graphicsDriver->getTransparency(), 0);
}

TEST_F(ZoomTest, CancelledZoomLeavesScreenAndTransparency) {
    graphicsDriver->setColour(77);
    graphicsDriver->fillRect(250, 150, 100, 100);
    const std::vector<uint8_t> before = readIndices(200, 100, 200, 200);
    RecordingDriver driver;
    clickedAt(300, 200);
    rightAt(279, 215);
    EXPECT_EQ(zoomTool(300, 200), 1);
    // A cancelled zoom still sets and restores the transparency, but never stretches.
    EXPECT_EQ(driver.named({"stretchRect", "setTransparency"}),
              (Calls{"setTransparency 1", "setTransparency 0"}));
    EXPECT_FALSE(driver.named({"frameRect"}).empty()); // the band ran
    EXPECT_EQ(graphicsDriver->getTransparency(), 0);
    // The exclusive-or band erases itself, so the filled square reads back unchanged.
    EXPECT_EQ(readIndices(200, 100, 200, 200), before);
}

TEST_F(ZoomTest, ZoomOutGrowsInHeightThenInWidth) {
    struct Case {
        int endX, endY;
        Calls frames;
    };
    const Case cases[] = {
        // A 1 x 1 target: one frame 4 wide, then one of the target's size two rows up.
        {300, 200, {"stretchRect 10 20 30 40 300 200 4 1", "stretchRect 10 20 30 40 300 198 1 1"}},
        // 10 x 6 from (300, 200): from the centre (305, 203) up two rows a frame, then
        // left two columns a frame.
        {309,
         205,
         {"stretchRect 10 20 30 40 305 203 4 4", "stretchRect 10 20 30 40 305 201 4 6",
          "stretchRect 10 20 30 40 305 199 4 6", "stretchRect 10 20 30 40 303 199 8 6",
          "stretchRect 10 20 30 40 301 199 10 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endX);
        RecordingDriver driver;
        clickedAt(300, 200);
        leftAt(c.endX, c.endY);
        EXPECT_EQ(zoomOutTool(300, 200), 1);
        // Every frame of the animation is compared in order, and the transparency bracket happens
        // once around all of them.
        EXPECT_EQ(driver.named({"stretchRect"}), c.frames);
        EXPECT_EQ(driver.named({"setTransparency"}),
                  (Calls{"setTransparency 1", "setTransparency 0"}));
    }
}

TEST_F(ToolTest, DispatchInstallsTheToolOfTheItemsValueAndDrawsNothing) {
    struct Case {
        int16_t value;
        ToolHandler tool;
    };
    const Case cases[] = {
        {1, lineTool},       {18, closedLineTool},  {15, sketchTool},    {2, areaTool},
        {3, circleTool},     {4, ellipseTool},      {6, rectangleTool},  {7, floodTool},
        {8, pointTool},      {13, blockMoveTool},   {14, zoomTool},      {40, zoomOutTool},
        {5, polygonTool},    {16, copyPolygonTool}, {9, pickColourTool}, {19, rgbMeshTool},
        {10, doNothingTool}, {-1, doNothingTool},
    };
    RecordingDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Resetting first proves that selectTool assigned the handler, rather than leaving one
        // from the previous case.
        toolHandler = nullptr;
        selectTool(c.value);
        EXPECT_EQ(toolHandler, c.tool);
    }
    // Selecting a tool makes no driver calls at all.
    EXPECT_TRUE(driver.all().empty());
}

TEST_F(ToolTest, PickColourToolOnlyBracketsThePointerAndTheDoNothingToolTouchesNothing) {
    RecordingDriver driver;
    EXPECT_EQ(pickColourTool(10, 10), 1);
    EXPECT_EQ(driver.all(), (Calls{"hidePointer", "showPointer"}));
    driver.clear();
    EXPECT_EQ(doNothingTool(10, 10), 1);
    EXPECT_TRUE(driver.all().empty());
}

} // namespace
