// Drawing requests: lines, rectangles, circles and ellipses in their boxes, pixels,
// copies, stretched copies, clear, seed fill and the board's clipping rectangle; the
// slots of the driver table they fill.
#include <cstdlib>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

// A box given by a negative size lies on the other side of its corner; an empty
// one still draws its one pixel.
struct Box {
    int16_t x, y, width, height;
};

Box normalised(int x, int y, int width, int height) {
    if (width < 0) {
        width = -width;
        x -= width;
    }
    if (height < 0) {
        height = -height;
        y -= height;
    }
    if (width < 1) {
        width = 1;
    }
    if (height < 1) {
        height = 1;
    }
    return Box{int16_t(x), int16_t(y), int16_t(width), int16_t(height)};
}

// Circles and ellipses: the size made positive and at least 1, the box around the
// centre.
int16_t positiveSize(int size) {
    size = std::abs(size);
    if (size < 1) {
        return 1;
    }
    return int16_t(size > INT16_MAX ? INT16_MAX : size);
}

void ellipseRequest(uint16_t code, int16_t x, int16_t y, int16_t width, int16_t height) {
    const int16_t w = positiveSize(width), h = positiveSize(height);
    plainRequest(code, {word(w), word(h), word(x - w / 2), word(y - h / 2)});
}

void rectangleRequest(uint16_t code, int16_t x, int16_t y, int16_t width, int16_t height) {
    const Box box = normalised(x, y, width, height);
    plainRequest(code, {word(box.width), word(box.height), word(box.x), word(box.y)});
}

void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    plainRequest(codeLine, {word(x0), word(y0), word(x1), word(y1)});
}

void frameRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    rectangleRequest(codeRectangleOutline, x, y, width, height);
}

void fillRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    rectangleRequest(codeFilledRectangle, x, y, width, height);
}

void frameCircle(int16_t x, int16_t y, int16_t diameter) {
    ellipseRequest(codeEllipseOutline, x, y, diameter, diameter);
}

void fillCircle(int16_t x, int16_t y, int16_t diameter) {
    ellipseRequest(codeFilledEllipse, x, y, diameter, diameter);
}

void frameEllipse(int16_t x, int16_t y, int16_t width, int16_t height) {
    ellipseRequest(codeEllipseOutline, x, y, width, height);
}

void fillEllipse(int16_t x, int16_t y, int16_t width, int16_t height) {
    ellipseRequest(codeFilledEllipse, x, y, width, height);
}

void plotPixel(int16_t x, int16_t y) {
    plainRequest(codePixel, {word(x), word(y)});
}

void stretchRect(int16_t sourceX, int16_t sourceY, int16_t sourceWidth, int16_t sourceHeight,
                 int16_t targetX, int16_t targetY, int16_t targetWidth, int16_t targetHeight) {
    // The board stretches row by row through its line buffer.
    if (tigaState.lineBuffer == 0) {
        return;
    }
    plainRequest(codeStretchBlock,
                 {word(sourceWidth), word(sourceHeight), word(sourceX), word(sourceY),
                  word(targetWidth), word(targetHeight), word(targetX), word(targetY),
                  longWord(int32_t(tigaState.lineBuffer))});
}

void copyRect(int16_t sourceX, int16_t sourceY, int16_t width, int16_t height, int16_t targetX,
              int16_t targetBottom) {
    plainRequest(codeCopyBlock, {word(width), word(height), word(sourceX), word(sourceY),
                                 word(targetX), word(targetBottom - height + 1)});
}

void clearScreen(int16_t colour) {
    plainRequest(codeClearScreen, {longWord(boardColour(colour))});
}

void floodFill(int16_t x, int16_t y) {
    // The board keeps its seeds in the work area.
    if (tigaState.workArea == 0) {
        return;
    }
    plainRequest(codeSeedFill, {word(x), word(y), longWord(int32_t(tigaState.workArea)),
                                word(int(workAreaBytes))});
}

void setViewport(int16_t x, int16_t y, int16_t width, int16_t height) {
    plainRequest(codeClipRectangle, {word(width), word(height), word(x), word(y)});
}

} // namespace

void fillDrawingSlots(GraphicsDriver& table) {
    fillShapeSlots(table, drawLine, frameRect, fillRect, frameCircle, fillCircle, frameEllipse,
                   fillEllipse);
    table.plotPixel = plotPixel;
    table.stretchRect = stretchRect;
    table.copyRect = copyRect;
    table.clearScreen = clearScreen;
    table.floodFill = floodFill;
    table.setViewport = setViewport;
}

} // namespace tiga
