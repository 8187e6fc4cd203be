#include "edit/shape_tools.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

#include <cstdlib>

namespace {

// The bands count the pointer's pixel in (one more than the shape drawn on accept),
// and the circle's follows the horizontal offset alone.
void circleBand(int16_t x0, int16_t y0, int16_t x1, int16_t) {
    graphicsDriver->frameCircle(x0, y0, int16_t(x1 - x0 + 1));
}
void ellipseBand(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    graphicsDriver->frameEllipse(x0, y0, int16_t(x1 - x0 + 1), int16_t(y1 - y0 + 1));
}
void rectangleBand(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    graphicsDriver->frameRect(x0, y0, int16_t(x1 - x0 + 1), int16_t(y1 - y0 + 1));
}

using ShapeRoutine = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// Tracks the band from the click and, when the left button accepts, draws the shape
// in the user's drawing state.
int16_t dragShape(int16_t x0, int16_t y0, TrackDrawRoutine band, ShapeRoutine shape) {
    graphicsDriver->hidePointer();
    int16_t x1 = 0, y1 = 0;
    const int16_t cancelled = trackObject(x0, y0, &x1, &y1, band);
    applyDrawingState();
    if (!cancelled) {
        shape(x0, y0, x1, y1);
    }
    graphicsDriver->showPointer();
    return 1;
}

void drawCircle(int16_t x0, int16_t y0, int16_t x1, int16_t) {
    const auto radius = int16_t(std::abs(x1 - x0));
    if (drawingState.fillMode != 0) {
        graphicsDriver->fillCircle(x0, y0, radius);
    } else {
        graphicsDriver->frameCircle(x0, y0, radius);
    }
}

void drawEllipse(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const auto radiusX = int16_t(std::abs(x1 - x0)), radiusY = int16_t(std::abs(y1 - y0));
    if (drawingState.fillMode != 0) {
        graphicsDriver->fillEllipse(x0, y0, radiusX, radiusY);
    } else {
        graphicsDriver->frameEllipse(x0, y0, radiusX, radiusY);
    }
}

// Signed sizes, without the band's extra pixel.
void drawRectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const auto width = int16_t(x1 - x0), height = int16_t(y1 - y0);
    if (drawingState.fillMode != 0) {
        graphicsDriver->fillRect(x0, y0, width, height);
    } else {
        graphicsDriver->frameRect(x0, y0, width, height);
    }
}

} // namespace

int16_t circleTool(int16_t x, int16_t y) {
    return dragShape(x, y, circleBand, drawCircle);
}
int16_t ellipseTool(int16_t x, int16_t y) {
    return dragShape(x, y, ellipseBand, drawEllipse);
}
int16_t rectangleTool(int16_t x, int16_t y) {
    return dragShape(x, y, rectangleBand, drawRectangle);
}
