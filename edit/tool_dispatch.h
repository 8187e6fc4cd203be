// Choosing the current tool by the value that names it: the values of the draw menu's
// items and of the state menu's "pick color", and the tool that does nothing.
//
// Map of edit/ (the tools and editors; the menus that call them live in ui/):
//   tool_dispatch.cpp       the current tool and the value that names it
//   line_tools.cpp, shape_tools.cpp, single_click_tools.cpp, polygon_tools.cpp,
//   block_tools.cpp, rgb_mesh.cpp                 the draw tools
//   span_table.cpp, mesh_shading.cpp              polygon scan conversion, shaded triangles
//   box_marking.cpp, polygon_marking.cpp, marked_polygon.cpp  the marked box and polygon
//   area_stacks.cpp         boxes and polygons pushed on the area stack
//   fatbits_editor.cpp, fatbits_settings.cpp, antialias_filter.cpp, screen_pixel.cpp
//                           the fatbits editor, its settings and its antialias brush
//   realtime_magnifier.cpp  the TIGA board's real-time magnifier
//   palette_editor.cpp, palette_sliders.cpp, colour_models.cpp  the palette editor
#pragma once

#include <cstdint>

// The current tool: the main loop hands it every left click.
using ToolHandler = int16_t (*)(int16_t x, int16_t y);
extern ToolHandler toolHandler;

// Tool values of the menu items.
enum : int16_t {
    ToolLine = 1,
    ToolArea = 2,
    ToolCircle = 3,
    ToolEllipse = 4,
    ToolPolygon = 5,
    ToolRectangle = 6,
    ToolFlood = 7,
    ToolPoint = 8,
    ToolPickColour = 9,
    ToolBlockMove = 13,
    ToolZoom = 14,
    ToolSketch = 15,
    ToolCopyPolygon = 16,
    ToolClosedLine = 18,
    ToolRgbMesh = 19,
    ToolZoomOut = 40,
};

// Stores the tool the value names into toolHandler; draws nothing.
void selectTool(int16_t value);

// The tool of start-up and of values that name no tool: it leaves the screen alone.
int16_t doNothingTool(int16_t x, int16_t y);
