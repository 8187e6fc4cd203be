/*
 * Keeps the driver table, the display record, the screen bounds, the pen and the mode table that
 * all drawing reads. recordDevice points graphicsDriver and displayInfo at the storage, and
 * resetGraphicsDriver puts everything back as it was before a start.
 */
#include "gfx/graphics_driver.h"

#include <algorithm>
#include <iterator>

GraphicsDriver driverTable{};
DisplayInfo displayInfoStorage{};
// Both are null until recordDevice; setViewportArea and lineTo dereference them without a check.
GraphicsDriver* graphicsDriver = nullptr;
DisplayInfo* displayInfo = nullptr;

int16_t screenMaxX = 0;
int16_t screenMaxY = 0;
int16_t penX = 0;
int16_t penY = 0;

VideoModeEntry modeTable[modeTableCapacity]{};
int16_t modeCount = 0;
int16_t currentMode = 0;
VideoModeEntry* currentModeEntry = &modeTable[0];

int16_t deviceKind = DevicePgl;
int16_t configMode = 0;

void setViewportArea(int16_t x, int16_t y, int16_t width, int16_t height) {
    // Either being 0 takes the whole mode: in a 640 x 480 mode, (10, 20, 0, 50) becomes width 640
    // and height 480.
    if (width == 0 || height == 0) {
        width = currentModeEntry->width;
        height = currentModeEntry->height;
    }
    displayInfo->viewX = x;
    displayInfo->viewY = y;
    displayInfo->viewWidth = width;
    displayInfo->viewHeight = height;
    graphicsDriver->setViewport(x, y, width, height);
}

void movePen(int16_t x, int16_t y) {
    penX = x;
    penY = y;
}

void lineTo(int16_t x, int16_t y) {
    graphicsDriver->drawLine(penX, penY, x, y);
    movePen(x, y);
}

void movePenBy(int16_t dx, int16_t dy) {
    // Plain 16-bit arithmetic with no clipping.
    penX = int16_t(penX + dx);
    penY = int16_t(penY + dy);
}

void lineBy(int16_t dx, int16_t dy) {
    lineTo(int16_t(penX + dx), int16_t(penY + dy));
}

void recordDevice(int16_t kind, int16_t mode) {
    deviceKind = kind;
    configMode = mode;
    graphicsDriver = &driverTable;
    displayInfo = &displayInfoStorage;
}

int16_t getDeviceKind() {
    return deviceKind;
}

void resetGraphicsDriver() {
    driverTable = GraphicsDriver{};
    displayInfoStorage = DisplayInfo{};
    graphicsDriver = nullptr;
    displayInfo = nullptr;
    screenMaxX = 0;
    screenMaxY = 0;
    penX = 0;
    penY = 0;
    std::fill(std::begin(modeTable), std::end(modeTable), VideoModeEntry{});
    modeCount = 0;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    deviceKind = DevicePgl;
    configMode = 0;
    // Cleared so that a fill after this start applies no installer left from the run before.
    savedAreaInstaller = nullptr;
}
