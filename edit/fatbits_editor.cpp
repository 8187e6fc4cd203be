/*
 * Runs a magnifier editor: a window shows a square of screen pixels as enlarged cells. Clicking a
 * cell paints the matching screen pixel with the brush colour; clicking it again puts back the
 * pixel the square held when it was chosen. Shared buffers hold the square's current pixels, its
 * pixels at selection and a toggle flag per cell. They are allocated on entry, snapshotted after
 * each new square is read, and released on exit. Every paint plots one screen pixel, then rereads
 * the whole square and redraws the window from it.
 */
#include "edit/fatbits_editor.h"

#include "edit/fatbits_settings.h"
#include "edit/screen_pixel.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "interaction/box_placement.h"
#include "interaction/mouse.h"
#include "interaction/saved_area.h"
#include "interaction/tracking.h"

#include <cstdio>
#include <cstring>
#include <new>

// pixelBytes is 1 whenever no buffers are held, which is also how releaseBuffers leaves it.
FatbitsBuffers fatbitsBuffers{nullptr, nullptr, nullptr, 1};

namespace {

constexpr int16_t cellArea = 256; // the cells' part of the window, each way
// The saved area takes in the shadow's margin as a menu's does.
constexpr int16_t savedMargin = 4;

// Where the window is and which square of the screen it shows.
struct EditorWindow {
    int16_t x, y;
    int16_t sourceX, sourceY;
};

// One cell's block on 16-, 24- and 32-bit screens, where cells are written as pixels,
// not filled with a palette index.
uint8_t* cellBlock = nullptr;

int16_t cellsPerSide() {
    return fatbitsSettings.cellsPerSide;
}
int16_t fatbitSize() {
    return fatbitsSettings.fatbitSize;
}
size_t cellCount() {
    return size_t(cellsPerSide()) * size_t(cellsPerSide());
}

// Deleting a null array does nothing, so this also clears a half-finished allocation and may run
// when nothing is held.
void releaseBuffers() {
    delete[] fatbitsBuffers.cellPixels;
    delete[] fatbitsBuffers.initialPixels;
    delete[] fatbitsBuffers.cellToggled;
    delete[] cellBlock;
    fatbitsBuffers = FatbitsBuffers{nullptr, nullptr, nullptr, 1};
    cellBlock = nullptr;
}

// Sizes every buffer from the current cellsPerSide, fatbitSize and the screen's pixel size. A
// single failed nothrow allocation releases them all and returns false.
bool allocateBuffers() {
    const int16_t pixelBytes = blockPixelBytes();
    const size_t pixelBufferBytes = cellCount() * size_t(pixelBytes);
    fatbitsBuffers.pixelBytes = pixelBytes;
    fatbitsBuffers.cellPixels = new (std::nothrow) uint8_t[pixelBufferBytes]();
    fatbitsBuffers.initialPixels = new (std::nothrow) uint8_t[pixelBufferBytes]();
    fatbitsBuffers.cellToggled = new (std::nothrow) uint8_t[cellCount()]();
    // One-byte pixels are palette indices filled through setColour, so only wider pixels need the
    // cell block.
    if (pixelBytes > 1) {
        cellBlock = new (std::nothrow)
            uint8_t[size_t(fatbitSize()) * size_t(fatbitSize()) * size_t(pixelBytes)];
    }
    const bool complete =
        fatbitsBuffers.cellPixels != nullptr && fatbitsBuffers.initialPixels != nullptr &&
        fatbitsBuffers.cellToggled != nullptr && (pixelBytes == 1 || cellBlock != nullptr);
    if (!complete) {
        releaseBuffers();
    }
    return complete;
}

const uint8_t* cellPixel(const uint8_t* pixels, int index) {
    return pixels + size_t(index) * size_t(fatbitsBuffers.pixelBytes);
}

// A wider pixel is copied fatbitSize squared times into the block: size 8 with 4-byte pixels makes
// 64 copies, or 256 bytes.
void fillCell(int16_t x, int16_t y, const uint8_t* pixel) {
    const int16_t size = fatbitSize();
    const int16_t pixelBytes = fatbitsBuffers.pixelBytes;
    if (pixelBytes == 1) {
        graphicsDriver->setColour(*pixel);
        graphicsDriver->fillRect(x, y, size, size);
        return;
    }
    const size_t pixels = size_t(size) * size_t(size);
    for (size_t i = 0; i < pixels; ++i) {
        std::memcpy(cellBlock + i * size_t(pixelBytes), pixel, size_t(pixelBytes));
    }
    graphicsDriver->writeBlock(x, y, size, size, cellBlock);
}

// Reads the source square from the screen into cellPixels, one row of n pixels per call, then
// paints every cell from that buffer. The window therefore shows the screen as it is now, earlier
// painting included.
void redrawWindow(const EditorWindow& window) {
    graphicsDriver->hidePointer();
    if (programSettings.verbose) {
        std::printf("Fatbits source x,y: %d,%d\n", window.sourceX, window.sourceY);
    }
    const int16_t n = cellsPerSide(), size = fatbitSize();
    for (int16_t i = 0; i < n; ++i) {
        graphicsDriver->readBlock(window.sourceX, int16_t(window.sourceY + i), n, 1,
                                  fatbitsBuffers.cellPixels +
                                      size_t(i) * size_t(n) * size_t(fatbitsBuffers.pixelBytes));
    }
    for (int16_t j = 0; j < n; ++j) {
        for (int16_t k = 0; k < n; ++k) {
            fillCell(int16_t(window.x + k * size), int16_t(window.y + j * size),
                     cellPixel(fatbitsBuffers.cellPixels, j * n + k));
        }
    }
    graphicsDriver->setColour(interfaceColours.white);
    if (fatbitsSettings.gridOn) {
        // Draws n + 1 lines from offset 0 up to n times the fatbit size, so the last line closes
        // the grid.
        for (int16_t k = 0; k <= n; ++k) {
            const int16_t offset = int16_t(k * size);
            graphicsDriver->drawLine(int16_t(window.x + offset), window.y,
                                     int16_t(window.x + offset), int16_t(window.y + cellArea));
            graphicsDriver->drawLine(window.x, int16_t(window.y + offset),
                                     int16_t(window.x + cellArea), int16_t(window.y + offset));
        }
    } else {
        graphicsDriver->frameRect(window.x, window.y, cellArea, cellArea);
    }
    graphicsDriver->showPointer();
}

// Must follow redrawWindow. It keeps the pixels that call just read as the ones a second click
// puts back, and it clears every toggle so that the next click on any cell paints.
void startNewSource() {
    std::memcpy(fatbitsBuffers.initialPixels, fatbitsBuffers.cellPixels,
                cellCount() * size_t(fatbitsBuffers.pixelBytes));
    std::memset(fatbitsBuffers.cellToggled, 0, cellCount());
}

bool insideWindow(const EditorWindow& window, int16_t x, int16_t y) {
    return x >= window.x && x <= window.x + fatbitsWindowWidth - 1 && y >= window.y &&
           y <= window.y + fatbitsWindowHeight - 1;
}

// A source square of 128, 64 or 32 pixels (sizes 2, 4 and 8) is larger than the
// fatbitSize box fitted to the screen: fitting the square itself keeps every cell on a
// pixel of the screen, as the larger sizes' squares always are.
void chooseSource(EditorWindow& window, int16_t x, int16_t y) {
    const int16_t side = fatbitSize() > cellsPerSide() ? fatbitSize() : cellsPerSide();
    fitBoxOnScreen(x, y, side, side);
    window.sourceX = x;
    window.sourceY = y;
    redrawWindow(window);
    startNewSource();
}

void plotInColour(int16_t x, int16_t y, int16_t colour) {
    graphicsDriver->setColour(colour);
    graphicsDriver->setRasterOp(drawingState.rasterOp);
    graphicsDriver->hidePointer();
    graphicsDriver->plotPixel(x, y);
    // The raster op goes back to 0 after the plot, and the pointer stays hidden until paintCell
    // shows it.
    graphicsDriver->setRasterOp(0);
}

// A 16-, 24- or 32-bit pixel is no palette index: it goes back as it was read.
void putBackPixel(int16_t x, int16_t y, const uint8_t* pixel) {
    graphicsDriver->hidePointer();
    graphicsDriver->writeBlock(x, y, 1, 1, pixel);
}

// Toggles a cell. The first click plots the brush colour at the matching screen pixel, a second
// click puts back the pixel kept by startNewSource, and a third paints again. Afterwards the whole
// window is read back from the screen.
void paintCell(const EditorWindow& window, int16_t column, int16_t row) {
    const int index = row * cellsPerSide() + column;
    const int16_t x = int16_t(window.sourceX + column), y = int16_t(window.sourceY + row);
    if (fatbitsBuffers.cellToggled[index]) {
        fatbitsBuffers.cellToggled[index] = 0;
        const uint8_t* initial = cellPixel(fatbitsBuffers.initialPixels, index);
        if (fatbitsBuffers.pixelBytes == 1) {
            plotInColour(x, y, *initial);
        } else {
            putBackPixel(x, y, initial);
        }
    } else {
        // The brush receives the cell's column and row; antialiasBrush reads the neighbours from
        // cellPixels as last redrawn, earlier strokes included.
        const int16_t colour = fatbitsSettings.brushColour(column, row);
        fatbitsBuffers.cellToggled[index] = 1;
        plotInColour(x, y, colour);
    }
    redrawWindow(window);
    graphicsDriver->showPointer();
}

// Paints the cells the pointer passes over while the left button stays down; a cell is
// painted once however long the pointer stays on it.
void paintWhileDown(const EditorWindow& window, int16_t x, int16_t y) {
    // -1 matches no cell, so the cell under the first reading is always painted.
    int lastCell = -1;
    int16_t lastX = x, lastY = y;
    // Stops when the button is released or the previous reading has left the window.
    while (mouseButton(0) && insideWindow(window, lastX, lastY)) {
        const MouseReading reading = readMouse();
        if (reading.x != lastX || reading.y != lastY) {
            graphicsDriver->movePointer(reading.x, reading.y);
        }
        lastX = reading.x;
        lastY = reading.y;
        // Division truncates toward zero. With fatbit size 8, a point 3 pixels left of the window
        // gives column 0, not -1, which is why the explicit checks below are needed.
        const int16_t column = int16_t((lastX - window.x) / fatbitSize());
        const int16_t row = int16_t((lastY - window.y) / fatbitSize());
        // The window's last column carries the closing grid line, not a cell.
        if (lastX < window.x || lastY < window.y || column >= cellsPerSide() ||
            row >= cellsPerSide()) {
            continue;
        }
        const int index = row * cellsPerSide() + column;
        // Painting the same cell again would toggle it back, so only a change of cell paints.
        if (index != lastCell) {
            paintCell(window, column, row);
            lastCell = index;
        }
    }
}

} // namespace

void runFatbitsEditor() {
    // On failure nothing has been saved or drawn yet.
    if (!allocateBuffers()) {
        std::printf("can't allocate buffers\n");
        return;
    }
    EditorWindow window{mouseState.mouseX, mouseState.mouseY, 0, 0};
    fitBoxOnScreen(window.x, window.y, fatbitsWindowWidth, fatbitsWindowHeight);
    const int16_t savedWidth = fatbitsWindowWidth + savedMargin,
                  savedHeight = fatbitsWindowHeight + savedMargin;
    graphicsDriver->hidePointer();
    graphicsDriver->waitIdle();
    // The saved area includes the margin and is taken before the window is drawn, so it can be put
    // back on exit.
    saveAreaUnder(window.x, window.y, savedWidth, savedHeight);
    graphicsDriver->showPointer();

    // The first source is the window's own corner: the view starts black.
    window.sourceX = window.x;
    window.sourceY = window.y;
    graphicsDriver->hidePointer();
    graphicsDriver->setColour(interfaceColours.black);
    graphicsDriver->fillRect(window.x, window.y, fatbitsWindowWidth, fatbitsWindowHeight);
    graphicsDriver->showPointer();
    redrawWindow(window);
    startNewSource();

    for (;;) {
        int16_t x = 0, y = 0;
        // A result of 1 ends the editor; any other click is handled below.
        if (followUntilClick(&x, &y) == 1) {
            break;
        }
        // The click point moves up and left by half a fatbit, 4 pixels at size 8, before both
        // tests.
        x = int16_t(x - fatbitSize() / 2);
        y = int16_t(y - fatbitSize() / 2);
        // A click inside the window paints; a click anywhere else picks a new source square there.
        if (insideWindow(window, x, y)) {
            paintWhileDown(window, x, y);
        } else {
            chooseSource(window, x, y);
        }
    }

    waitButtonsUp();
    releaseBuffers();
    applyDrawingState();
    graphicsDriver->hidePointer();
    restoreAreaUnder(window.x, window.y, savedWidth, savedHeight);
    graphicsDriver->showPointer();
}

void resetFatbitsEditor() {
    releaseBuffers();
}
