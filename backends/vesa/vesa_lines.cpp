// Lines and rectangle outlines.
#include <cstdlib>

#include "backends/vesa/vesa_state.h"

namespace vesa {

void drawLine(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    if (dx == 0 || dy == 0) {
        if (dx != 0)
            fillRect(x0 < x1 ? x0 : x1, y0, std::abs(dx) + 1, 1);
        else
            fillColumn(x0, y0 < y1 ? y0 : y1, std::abs(dy) + 1);
        return;
    }

    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    const bool majorIsX = std::abs(dx) >= std::abs(dy);
    const int major = majorIsX ? std::abs(dx) : std::abs(dy);
    const int minor = majorIsX ? std::abs(dy) : std::abs(dx);
    const int straightX = majorIsX ? stepX : 0;
    const int straightY = majorIsX ? 0 : stepY;
    const int straightIncrement = 2 * minor;
    const int diagonalIncrement = 2 * minor - 2 * major;
    // Ties go the other way for lines going up, so that a line and its reverse
    // set the same pixels.
    const bool goingDown = y1 > y0;

    int error = 2 * minor - major;
    int x = x0;
    int y = y0;
    for (int point = 0; point <= major; ++point) {
        plotPixel(x, y);
        if (goingDown ? error > 0 : error >= 0) {
            x += stepX;
            y += stepY;
            error += diagonalIncrement;
        } else {
            x += straightX;
            y += straightY;
            error += straightIncrement;
        }
    }
}

// Every corner is drawn twice, so inverting outlines leave the corners as they were.
void frameRect(int x, int y, int width, int height) {
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    drawLine(x, y, right, y);
    drawLine(right, y, right, bottom);
    drawLine(right, bottom, x, bottom);
    drawLine(x, bottom, x, y);
}

} // namespace vesa
