/*
 * Lets the user mark a polygon on the screen, either vertex by vertex with a rubber band line or
 * by one freehand stroke, and leaves it in the shared markedPolygon. Both paths store the vertices
 * with a closing copy of vertex 0 after the last one. They then invert every edge while gathering
 * the bounding box, widen the box's columns to even values, shift the vertices to the box's corner
 * and convert them into the span table without drawing. The pointer stays hidden for the whole
 * run.
 */
#include "edit/polygon_marking.h"

#include "edit/line_tools.h"
#include "edit/marked_polygon.h"
#include "edit/span_table.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int16_t rasterInvert = 6;

// The last point stays free for the closing copy of vertex 0.
constexpr int16_t vertexLimit = markedPolygonCapacity - 1;

// Start values that the first vertex's coordinates always replace in the min and max comparisons.
void resetBounds() {
    markedPolygon.minX = markedPolygon.minY = 32767;
    markedPolygon.maxX = markedPolygon.maxY = -1;
}

void storeVertex(int16_t index, int16_t x, int16_t y) {
    markedPolygon.vertices[index][0] = x;
    markedPolygon.vertices[index][1] = y;
}

// Draws in whatever raster op the driver holds; callers pass `to` as `from + 1`, so index
// `vertexCount` must hold the closing copy.
void drawEdge(int16_t from, int16_t to) {
    const int16_t(*vertices)[2] = markedPolygon.vertices;
    graphicsDriver->drawLine(vertices[from][0], vertices[from][1], vertices[to][0],
                             vertices[to][1]);
}

// Inverting every edge once more takes a traced outline off the screen again, and
// leaves a clicked one, drawn in the drawing colour, inverted.
void invertOutlineTakingBounds() {
    graphicsDriver->setRasterOp(rasterInvert);
    MarkedPolygon& polygon = markedPolygon;
    // The bounds come from vertices 0 to vertexCount - 1 only, since the closing copy equals
    // vertex 0, but the last edge reads that copy as its end.
    for (int16_t i = 0; i < polygon.vertexCount; ++i) {
        const int16_t x = polygon.vertices[i][0], y = polygon.vertices[i][1];
        polygon.minX = std::min(polygon.minX, x);
        polygon.minY = std::min(polygon.minY, y);
        polygon.maxX = std::max(polygon.maxX, x);
        polygon.maxY = std::max(polygon.maxY, y);
        drawEdge(i, int16_t(i + 1));
    }
    graphicsDriver->setRasterOp(0);
}

// The bounds go to even columns, as the area stack saves from even columns; the
// vertices become relative to the bounds' corner.
void finishMarkedPolygon() {
    MarkedPolygon& polygon = markedPolygon;
    // For example, minX 13 becomes 12, maxX 20 stays 20 ((21) & ~1), and maxX 21 becomes 22.
    polygon.minX = int16_t(polygon.minX & ~1);
    polygon.maxX = int16_t((polygon.maxX + 1) & ~1);
    std::printf("Bounding box is %d,%d to %d,%d\n", polygon.minX, polygon.minY, polygon.maxX,
                polygon.maxY);
    // `<=` also moves the closing copy, which convertPolygon reads as the end of the last edge.
    for (int16_t i = 0; i <= polygon.vertexCount; ++i) {
        polygon.vertices[i][0] = int16_t(polygon.vertices[i][0] - polygon.minX);
        polygon.vertices[i][1] = int16_t(polygon.vertices[i][1] - polygon.minY);
    }
    convertPolygon(polygon.vertexCount, &polygon.vertices[0][0], 0);
}

} // namespace

void markLinePolygon() {
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0;
    // When getPoint gives a non-zero result nothing is marked, but the drawing state and pointer
    // are still restored below.
    if (getPoint(&x, &y) == 0) {
        MarkedPolygon& polygon = markedPolygon;
        resetBounds();
        storeVertex(0, x, y);
        polygon.vertexCount = 1;
        for (;;) {
            if (polygon.vertexCount == vertexLimit) {
                std::printf("Polygon full: closed at %d vertices\n", polygon.vertexCount);
                break;
            }
            const int16_t lastX = polygon.vertices[polygon.vertexCount - 1][0];
            const int16_t lastY = polygon.vertices[polygon.vertexCount - 1][1];
            // The band starts at the last stored vertex; applyDrawingState puts the user's state
            // back on the driver before the accepted edge is drawn with it.
            const int16_t result = trackObject(lastX, lastY, &x, &y, lineBand);
            applyDrawingState();
            // Any non-zero result ends the polygon with the vertices placed so far; the edge being
            // tracked is not stored.
            if (result != 0) {
                break;
            }
            graphicsDriver->drawLine(lastX, lastY, x, y);
            storeVertex(polygon.vertexCount, x, y);
            ++polygon.vertexCount;
        }
        // The closing copy is written at index vertexCount, which vertexLimit leaves free.
        storeVertex(polygon.vertexCount, polygon.vertices[0][0], polygon.vertices[0][1]);
        drawEdge(int16_t(polygon.vertexCount - 1), polygon.vertexCount);
        invertOutlineTakingBounds();
        finishMarkedPolygon();
    }
    applyDrawingState();
    graphicsDriver->showPointer();
}

void markSketchPolygon() {
    graphicsDriver->hidePointer();
    int16_t x = 0, y = 0;
    if (getPoint(&x, &y) == 0) {
        MarkedPolygon& polygon = markedPolygon;
        graphicsDriver->setRasterOp(rasterInvert);
        // The stroke is drawn while the inverting raster op is set, and freehand fills the vertex
        // array and count itself.
        freehand(x, y, lineTo, &polygon.vertices[0][0], &polygon.vertexCount,
                 markedPolygonCapacity);
        resetBounds();
        invertOutlineTakingBounds();
        // The stroke began with a dot on its start, which the edges alone leave inverted.
        graphicsDriver->setRasterOp(rasterInvert);
        graphicsDriver->drawLine(x, y, x, y);
        graphicsDriver->setRasterOp(0);
        finishMarkedPolygon();
    }
    applyDrawingState();
    graphicsDriver->showPointer();
}
