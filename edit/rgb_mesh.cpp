/*
 * Runs a draw tool that builds a strip of shaded triangles from clicked vertices, each with its
 * own colour chosen right after the click. The file-level oldest, middle and newest vertices slide
 * by one at each click, and from the third click on, shadeTriangle fills the three in the user's
 * drawing state. Between clicks the tracking and the guide lines use the interface drawing state.
 * The mesh row buffers are taken at the start and released on every exit through endRun.
 */
#include "edit/rgb_mesh.h"

#include "edit/mesh_shading.h"
#include "edit/palette_editor.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/tracking.h"

#include <cstdio>

namespace {

constexpr int16_t rasterInvert = 6;

// The strip: the last three vertices of the run, oldest first.
MeshVertex oldest{}, middle{}, newest{};

struct Levels {
    int16_t red, green, blue;
};

// The colour choice for one vertex, reported on the text screen whatever `verbose` says.
void chooseColour(Levels& levels) {
    pickTriangleColour(levels.red, levels.green, levels.blue);
    std::printf("rgb = %d, %d, %d\n", levels.red, levels.green, levels.blue);
}

MeshVertex vertexAt(int16_t x, int16_t y, const Levels& levels) {
    // Levels are scaled by 64, 64 and 32, so a red level of 3 becomes 192.
    return MeshVertex{x, y, int16_t(levels.red * 64), int16_t(levels.green * 64),
                      int16_t(levels.blue * 32)};
}

// The band for the first edge only, before a middle vertex exists to draw a second edge from.
void lineBand(int16_t x0, int16_t y0, int16_t x, int16_t y) {
    graphicsDriver->drawLine(x0, y0, x, y);
}

// Inverting a line a second time gives its pixels back.
void invertLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    graphicsDriver->setRasterOp(rasterInvert);
    graphicsDriver->drawLine(x0, y0, x1, y1);
    graphicsDriver->setRasterOp(0);
}

int16_t endRun() {
    graphicsDriver->showPointer();
    applyDrawingState();
    releaseMeshRows();
    return 1;
}

} // namespace

void meshRubberBand(int16_t x0, int16_t y0, int16_t x, int16_t y) {
    graphicsDriver->drawLine(x0, y0, x, y);
    // The first line runs from the current vertex to the pointer, and the second from the vertex
    // before it.
    graphicsDriver->drawLine(middle.x, middle.y, x, y);
}

int16_t rgbMeshTool(int16_t x, int16_t y) {
    // Without its row buffers the tool ignores the click: nothing is drawn.
    if (!allocateMeshRows()) {
        return 1;
    }
    setInterfaceDrawingState();
    // The colour index is cut to its low byte before it picks a palette entry.
    const PaletteEntry& start = currentPalette.entries[uint8_t(drawingState.drawColour)];
    Levels levels{start.red, start.green, start.blue};
    chooseColour(levels);
    middle = vertexAt(x, y, levels);
    graphicsDriver->hidePointer();

    int16_t x1 = 0, y1 = 0;
    // Only a result of 1 ends the run; endRun also applies the drawing state that this early exit
    // skips.
    if (trackObject(x, y, &x1, &y1, lineBand) == 1) {
        return endRun();
    }
    // The inverted guide stays on the screen until the first triangle inverts the same line back.
    invertLine(x, y, x1, y1);
    // The pointer is shown only while the colour is chosen, then hidden again for drawing.
    graphicsDriver->showPointer();
    chooseColour(levels);
    graphicsDriver->hidePointer();
    newest = vertexAt(x1, y1, levels);
    int16_t currentX = x1, currentY = y1;
    bool firstTriangle = true;

    for (;;) {
        int16_t px = 0, py = 0;
        const int16_t ended = trackObject(currentX, currentY, &px, &py, meshRubberBand);
        applyDrawingState();
        if (ended == 1) {
            break;
        }
        // This guide is removed when the middle-to-newest line below is inverted a second time,
        // before the triangle is shaded.
        invertLine(currentX, currentY, px, py);
        currentX = px;
        currentY = py;
        graphicsDriver->showPointer();
        chooseColour(levels);
        graphicsDriver->hidePointer();
        // After this shift the triangle is always the last three clicked vertices, oldest first.
        oldest = middle;
        middle = newest;
        newest = vertexAt(px, py, levels);

        graphicsDriver->setRasterOp(rasterInvert);
        if (firstTriangle) {
            graphicsDriver->drawLine(oldest.x, oldest.y, middle.x, middle.y);
            firstTriangle = false;
        }
        graphicsDriver->drawLine(middle.x, middle.y, newest.x, newest.y);
        graphicsDriver->setRasterOp(0);

        applyDrawingState();
        shadeTriangle(oldest, middle, newest);
        // Returns to the interface state for the next tracking pass.
        setInterfaceDrawingState();
    }
    return endRun();
}

void resetRgbMesh() {
    // Clears the strip so that a new run never continues from an earlier one.
    oldest = MeshVertex{};
    middle = MeshVertex{};
    newest = MeshVertex{};
    releaseMeshRows();
}
