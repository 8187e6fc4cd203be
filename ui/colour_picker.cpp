// A 16 x 16 grid of the palette's colours; a click inside picks the drawing colour.
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/box_placement.h"
#include "interaction/mouse.h"
#include "interaction/saved_area.h"
#include "interaction/tracking.h"
#include "ui/menu.h"
#include "ui/state_commands.h"

// The grid drawn is always 16 cells of 16 pixels, 256 x 256. These sizes only place the picker,
// bound the click test and size the frame.
int16_t pickerWidth = 0;
int16_t pickerHeight = 0;

namespace {
constexpr int16_t cellSize = 16;

void markCurrentCell(int16_t x, int16_t y) {
    graphicsDriver->setColour(interfaceColours.white);
    // Raster op 10 with white crosses the current colour's cell. Op 0 is set back so that the
    // cells drawn after are filled normally.
    graphicsDriver->setRasterOp(10);
    graphicsDriver->drawLine(x, y, int16_t(x + cellSize - 1), int16_t(y + cellSize - 1));
    graphicsDriver->drawLine(int16_t(x + cellSize - 1), y, x, int16_t(y + cellSize - 1));
    graphicsDriver->setRasterOp(0);
}
} // namespace

int16_t pickColourItem(MenuItem*) {
    const int16_t width = pickerWidth, height = pickerHeight;
    // The picker is centred on the pointer, then moved by fitBoxOnScreen as it needs.
    int16_t x = int16_t(mouseState.mouseX - width / 2);
    int16_t y = int16_t(mouseState.mouseY - height / 2);
    fitBoxOnScreen(x, y, width, height);

    graphicsDriver->hidePointer();
    // The saved area is 4 pixels wider and taller than the picker, and that same rectangle is
    // restored after the click.
    saveAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    graphicsDriver->setColour(interfaceColours.black);
    graphicsDriver->fillRect(x, y, width, height);
    for (int16_t row = 0; row < 16; ++row) {
        for (int16_t column = 0; column < 16; ++column) {
            const int16_t cellX = int16_t(x + cellSize * column),
                          cellY = int16_t(y + cellSize * row);
            // The index runs row by row, e.g. row 2, column 5 is 37.
            const int16_t colour = int16_t(16 * row + column);
            graphicsDriver->setColour(colour);
            graphicsDriver->fillRect(cellX, cellY, cellSize, cellSize);
            if (colour == drawingState.drawColour) {
                markCurrentCell(cellX, cellY);
            }
        }
    }
    graphicsDriver->setColour(255);
    graphicsDriver->frameRect(x, y, width, height);
    graphicsDriver->showPointer();

    int16_t pointerX = 0, pointerY = 0;
    followUntilClick(&pointerX, &pointerY);
    // A click outside the picker leaves drawColour as it was. Inside, integer division finds the
    // cell: 40 right and 20 down from the corner is row 1, column 2, colour 18.
    if (pointerX >= x && pointerX < x + width && pointerY >= y && pointerY < y + height) {
        drawingState.drawColour =
            int16_t(16 * ((pointerY - y) / cellSize) + (pointerX - x) / cellSize);
    }
    waitButtonsUp();
    applyDrawingState();
    graphicsDriver->hidePointer();
    restoreAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    graphicsDriver->showPointer();
    return 1;
}
