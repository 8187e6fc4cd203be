// The board's drawing functions: each draws into the current mode's screen with the
// board's drawing state (colour, background, raster operation, transparency and the
// clipping rectangle) through the PC's rasterizer. Sizes and positions arrive as the
// requests carry them (width and height first); the rasterizer clips.

#include "machine/pc_state.h"

namespace machine::tiga {

void setClip(int width, int height, int x, int y) {
    board().draw.clip = {x, y, width, height};
}

void drawLine(int x0, int y0, int x1, int y1) {
    raster::Surface surface = screenSurface();
    raster::drawLine(surface, board().draw, x0, y0, x1, y1);
}

void drawPixel(int x, int y) {
    raster::Surface surface = screenSurface();
    raster::plotPixel(surface, board().draw, x, y);
}

void drawRectangle(Outline outline, int width, int height, int left, int top) {
    raster::Surface surface = screenSurface();
    const raster::Rect rect{left, top, width, height};
    if (outline == Outline::Fill) {
        raster::fillRect(surface, board().draw, rect);
    } else {
        raster::frameRect(surface, board().draw, rect);
    }
}

void drawEllipse(Outline outline, int width, int height, int left, int top) {
    raster::Surface surface = screenSurface();
    const raster::Rect box{left, top, width, height};
    if (outline == Outline::Fill) {
        raster::fillEllipse(surface, board().draw, box);
    } else {
        raster::frameEllipse(surface, board().draw, box);
    }
}

void copyBlock(int width, int height, int sourceX, int sourceY, int destinationX,
               int destinationY) {
    raster::Surface surface = screenSurface();
    raster::copyRect(surface, board().draw, sourceX, sourceY, width, height, destinationX,
                     destinationY);
}

// The processor stages each row in the line buffer, so the copy needs one that the
// allocator handed out; without it nothing is drawn rather than rows written over
// memory that belongs to something else.
void stretchBlock(const raster::Rect& source, const raster::Rect& destination,
                  uint32_t lineBuffer) {
    if (!insideAllocation(lineBuffer, 1)) {
        return;
    }
    raster::Surface surface = screenSurface();
    raster::stretchRect(surface, board().draw, source, destination);
}

// Likewise the seed fill keeps its pending runs in the work area it is given.
void seedFill(int x, int y, uint32_t workArea, uint32_t workBytes) {
    if (workBytes == 0 || !insideAllocation(workArea, workBytes)) {
        return;
    }
    raster::Surface surface = screenSurface();
    raster::seedFill(surface, board().draw, x, y);
}

// Clipped and combined like any fill, but never transparent: a clear to colour 0
// must not leave the screen as it was.
void clearScreen(uint32_t colour) {
    raster::Surface surface = screenSurface();
    raster::DrawState state = board().draw;
    state.colour = colour;
    state.transparent = false;
    raster::fillRect(surface, state, screenRect());
}

} // namespace machine::tiga
