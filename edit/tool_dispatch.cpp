/*
 * Keeps the current tool as a function pointer and sets it from a tool value through one switch.
 * The value picks the handler, and values that name no tool get doNothingTool.
 */
#include "edit/tool_dispatch.h"

#include "edit/block_tools.h"
#include "edit/line_tools.h"
#include "edit/polygon_tools.h"
#include "edit/rgb_mesh.h"
#include "edit/shape_tools.h"
#include "edit/single_click_tools.h"

// Stays null until selectTool is first called.
ToolHandler toolHandler = nullptr;

namespace {

ToolHandler toolFor(int16_t value) {
    switch (value) {
    case ToolLine:
        return lineTool;
    case ToolClosedLine:
        return closedLineTool;
    case ToolSketch:
        return sketchTool;
    case ToolArea:
        return areaTool;
    case ToolCircle:
        return circleTool;
    case ToolEllipse:
        return ellipseTool;
    case ToolRectangle:
        return rectangleTool;
    case ToolFlood:
        return floodTool;
    case ToolPoint:
        return pointTool;
    case ToolBlockMove:
        return blockMoveTool;
    case ToolZoom:
        return zoomTool;
    case ToolZoomOut:
        return zoomOutTool;
    case ToolPolygon:
        return polygonTool;
    case ToolCopyPolygon:
        return copyPolygonTool;
    case ToolPickColour:
        return pickColourTool;
    case ToolRgbMesh:
        return rgbMeshTool;
    // Values 10 to 12, 17 and any others outside the enum end up here.
    default:
        return doNothingTool;
    }
}

} // namespace

int16_t doNothingTool(int16_t, int16_t) {
    // Returns 1 without touching the screen or the driver's state.
    return 1;
}

void selectTool(int16_t value) {
    toolHandler = toolFor(value);
}
