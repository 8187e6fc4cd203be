// The drawing packets, each through the PC's rasterizer with the board's drawing state
// (colour, background, raster operation, transparency, clipping rectangle). Packets
// give device coordinates, rows counted from the bottom; the frame buffer keeps row 0
// at the top, so every row is turned over here. Shapes hang off the current point:
// a rectangle has it as its bottom left corner, circles and ellipses as their centre.
// Negative sizes draw nothing. Transparency governs blocks of pixels (rows, copies,
// stretches) only: a shape in colour 0 is black, and an inverting fill in colour 0
// still inverts, on the transparent board the program keeps while it draws its menus.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::pgl {

namespace {

raster::Rect screenRect() {
    const Mode& mode = currentMode();
    return {0, 0, mode.width, mode.height};
}

// The rectangle between two device corners, on the screen.
raster::Rect deviceRect(int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1);
    const int bottom = std::min(y0, y1);
    return {left, screenRow(std::max(y0, y1)), std::max(x0, x1) - left + 1,
            std::max(y0, y1) - bottom + 1};
}

// Shapes are drawn in their colour whatever the transparency.
raster::DrawState shapeState() {
    raster::DrawState state = board().draw;
    state.transparent = false;
    return state;
}

} // namespace

const Mode& currentMode() {
    const Board& pgl = board();
    return pgl.modes[size_t(pgl.mode)];
}

raster::Surface screenSurface() {
    Board& pgl = board();
    const Mode& mode = currentMode();
    const bool direct = mode.bitsPerPixel == 32;
    return {pgl.frameBuffer.data(), mode.width, mode.height, direct ? 2048 : 1024, direct ? 4 : 1};
}

int screenRow(int deviceY) {
    return currentMode().height - 1 - deviceY;
}

void setClip(int x0, int x1, int y0, int y1) {
    // Corners in the wrong order make an empty rectangle, as the board reads them.
    board().draw.clip = {x0, screenRow(y1), x1 - x0 + 1, y1 - y0 + 1};
}

void resetClip() {
    board().draw.clip = screenRect();
}

void drawLine(int x0, int y0, int x1, int y1) {
    raster::Surface surface = screenSurface();
    raster::drawLine(surface, shapeState(), x0, screenRow(y0), x1, screenRow(y1));
}

void drawPixel() {
    const Board& pgl = board();
    raster::Surface surface = screenSurface();
    raster::plotPixel(surface, shapeState(), pgl.currentX, screenRow(pgl.currentY));
}

void drawRectangle(int widthLess1, int heightLess1) {
    const Board& pgl = board();
    if (widthLess1 < 0 || heightLess1 < 0) {
        return;
    }
    raster::Surface surface = screenSurface();
    const raster::Rect rect{pgl.currentX, screenRow(pgl.currentY + heightLess1), widthLess1 + 1,
                            heightLess1 + 1};
    if (pgl.fillMode != 0) {
        raster::fillRect(surface, shapeState(), rect);
    } else {
        raster::frameRect(surface, shapeState(), rect);
    }
}

void drawEllipse(int radiusX, int radiusY) {
    const Board& pgl = board();
    if (radiusX < 0 || radiusY < 0) {
        return;
    }
    raster::Surface surface = screenSurface();
    const raster::Rect box{pgl.currentX - radiusX, screenRow(pgl.currentY) - radiusY,
                           2 * radiusX + 1, 2 * radiusY + 1};
    if (pgl.fillMode != 0) {
        raster::fillEllipse(surface, shapeState(), box);
    } else {
        raster::frameEllipse(surface, shapeState(), box);
    }
}

void seedFill() {
    const Board& pgl = board();
    raster::Surface surface = screenSurface();
    raster::seedFill(surface, shapeState(), pgl.currentX, screenRow(pgl.currentY));
}

// The destination is given by its left column and its bottom row.
void copyBlock(int x0, int y0, int x1, int y1, int destinationX, int destinationBottom) {
    const raster::Rect source = deviceRect(x0, y0, x1, y1);
    raster::Surface surface = screenSurface();
    raster::copyRect(surface, board().draw, source.x, source.y, source.width, source.height,
                     destinationX, screenRow(destinationBottom + source.height - 1));
}

// Both rectangles by their left column, bottom row, width and height.
void stretchBlock(const std::vector<uint8_t>& bytes) {
    auto word = [&](size_t offset) { return int(packetWord(bytes, offset)); };
    const int sourceHeight = word(7);
    const int destinationHeight = word(15);
    const raster::Rect source{word(1), screenRow(word(3) + sourceHeight - 1), word(5),
                              sourceHeight};
    const raster::Rect destination{word(9), screenRow(word(11) + destinationHeight - 1), word(13),
                                   destinationHeight};
    raster::Surface surface = screenSurface();
    raster::stretchRect(surface, board().draw, source, destination);
}

// The whole screen in the colour, whatever the clipping rectangle, raster operation
// or transparency: a clear to 0 must clear.
void clearScreen(uint8_t colour) {
    raster::Surface surface = screenSurface();
    raster::DrawState state;
    state.colour = colour;
    state.clip = screenRect();
    raster::fillRect(surface, state, screenRect());
}

// One of the board's modes; it starts on a cleared frame buffer with the whole screen
// to draw on. A mode the board does not have changes nothing.
bool selectMode(int width, int height, int bitsPerPixel) {
    Board& pgl = board();
    for (size_t index = 0; index < pgl.modes.size(); ++index) {
        const Mode& mode = pgl.modes[index];
        if (mode.width == width && mode.height == height && mode.bitsPerPixel == bitsPerPixel) {
            pgl.mode = int(index);
            std::fill(pgl.frameBuffer.begin(), pgl.frameBuffer.end(), uint8_t(0));
            resetClip();
            pgl.savedAreas.clear(); // pixels of another size
            pgl.savedBytes = 0;
            pgl.droppedSaves = 0;
            pgl.graphicsMode = true;
            return true;
        }
    }
    return false;
}

} // namespace machine::pgl
