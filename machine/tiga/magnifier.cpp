// The real-time magnifier of the tigafbit module: while its service runs and its
// display is on, the scanout shows over the picture, at the view's corner, the
// columns × rows source pixels around the cursor, each as a zoomX × zoomY block. The
// cursor's pixel lies at the centre offset of the view; source pixels off the screen
// show as 0. The frame buffer itself is never touched.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::tiga {

void drawMagnifier(ScreenPixels& screen) {
    const Board& tiga = board();
    const Magnifier& view = tiga.magnifier;
    if (!tiga.moduleLoaded || !tiga.realTimeServiceRunning || !view.displayOn || view.zoomX < 1 ||
        view.zoomY < 1 || view.columns < 1 || view.rows < 1) {
        return;
    }
    const int64_t viewRight =
        std::min<int64_t>(screen.width, int64_t(view.x) + int64_t(view.columns) * view.zoomX);
    const int64_t viewBottom =
        std::min<int64_t>(screen.height, int64_t(view.y) + int64_t(view.rows) * view.zoomY);
    const int64_t left = std::max(0, view.x);
    const int64_t top = std::max(0, view.y);
    if (left >= viewRight || top >= viewBottom) {
        return;
    }
    // The source is read whole before the view is drawn, as the two may overlap.
    const int64_t sourceX = int64_t(tiga.cursor.x) - view.centreX;
    const int64_t sourceY = int64_t(tiga.cursor.y) - view.centreY;
    const int64_t firstColumn = (left - view.x) / view.zoomX;
    const int64_t lastColumn = (viewRight - 1 - view.x) / view.zoomX;
    const int64_t firstRow = (top - view.y) / view.zoomY;
    const int64_t lastRow = (viewBottom - 1 - view.y) / view.zoomY;
    const int64_t columns = lastColumn - firstColumn + 1;
    std::vector<uint32_t> source(size_t(columns * (lastRow - firstRow + 1)), 0);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const int64_t x = sourceX + column;
            const int64_t y = sourceY + row;
            if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
                source[size_t((row - firstRow) * columns + column - firstColumn)] =
                    screen.values[size_t(y * screen.width + x)];
            }
        }
    }
    for (int64_t y = top; y < viewBottom; ++y) {
        const int64_t row = (y - view.y) / view.zoomY - firstRow;
        uint32_t* line = screen.values.data() + y * screen.width;
        for (int64_t x = left; x < viewRight; ++x) {
            line[x] = source[size_t(row * columns + (x - view.x) / view.zoomX - firstColumn)];
        }
    }
}

} // namespace machine::tiga
