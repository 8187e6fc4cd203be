// The interactive picking primitives: cross-hair, rubber bands, boxes, freehand
// strokes, dragged outlines and image placement.
#include "interaction/tracking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/image_origin.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "interaction/mouse.h"
#include "interaction/pointer_bracket.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Any nonzero value counts as set; resetTracking clears it.
int16_t placementByTool = 0;

namespace {

// Drawing an outline twice with either operation leaves the screen as it was, so each loop below
// erases the old position by drawing it again.
constexpr int16_t rasterInvert = 6;
constexpr int16_t rasterExclusiveOr = 10;

// Bits 0 and 1 are the two buttons; either one ends a tracking loop.
bool anyButton(const MouseReading& reading) {
    return (reading.buttons & 3) != 0;
}
bool moved(const MouseReading& reading, int16_t x, int16_t y) {
    return reading.x != x || reading.y != y;
}
// 1 when bit 1 is down, so a press of both buttons also gives 1; otherwise 0.
int16_t resultOf(const MouseReading& reading) {
    return (reading.buttons & 2) ? 1 : 0;
}

// An 11-pixel cross through the pen position; the pen ends at the centre.
void drawCrossHair(int16_t x, int16_t y) {
    movePen(x, y);
    // From (x, y): left to x-5, a line to x+5, back to x and up to y-5, down to y+5, then up again
    // to the centre.
    movePenBy(-5, 0);
    lineBy(10, 0);
    movePenBy(-5, -5);
    lineBy(0, 10);
    movePenBy(0, -5);
}

void printTrack(const char* format, int16_t x0, int16_t y0, int16_t x, int16_t y) {
    if (programSettings.verbose) {
        // Sizes count both ends: from (10,10) to (12,15) this prints 3,6.
        std::printf(format, x0, y0, x, y, x - x0 + 1, y - y0 + 1);
    }
}

// Filled in by dragBox and read by boxOutline, which gets only the pointer position: the outline's
// size and the pointer's offset from its top-left corner.
int16_t boxOffsetX = 0;
int16_t boxOffsetY = 0;
int16_t boxWidth = 0;
int16_t boxHeight = 0;

// The pointer may go as far as the screen plus the dragged side, but no further than
// 16-bit coordinates reach: the range call counts one beyond its maximum.
int16_t dragRange(int16_t screenMax, int16_t side) {
    // Example: a screen maximum of 639 and a side of 100 give 739; the cap holds the sum at 32766
    // near the 16-bit limit.
    return int16_t(std::min(int(screenMax) + int(side), INT16_MAX - 1));
}

void boxOutline(int16_t x, int16_t y) {
    graphicsDriver->frameRect(int16_t(x - boxOffsetX), int16_t(y - boxOffsetY), boxWidth,
                              boxHeight);
}

// The fixed corner of getBox's rubber band; frameFromStart ignores its first two arguments and
// reads these.
int16_t frameStartX = 0;
int16_t frameStartY = 0;
void frameFromStart(int16_t, int16_t, int16_t x, int16_t y) {
    // The pointer's own pixel counts, so ending on the start frames a 1 by 1 rectangle.
    graphicsDriver->frameRect(frameStartX, frameStartY, int16_t(x - frameStartX + 1),
                              int16_t(y - frameStartY + 1));
}

} // namespace

int16_t getPoint(int16_t* x, int16_t* y) {
    MouseReading reading = readMouse();
    int16_t currentX = reading.x, currentY = reading.y;
    // Colour 255 with inversion, so the cross-hair shows on any background.
    graphicsDriver->setColour(255);
    graphicsDriver->setRasterOp(rasterInvert);
    drawCrossHair(currentX, currentY);
    if (programSettings.verbose) {
        std::printf("Get Point: %d,%d\n", currentX, currentY);
    }
    for (;;) {
        reading = readMouse();
        if (moved(reading, currentX, currentY)) {
            // Erases the cross-hair at the old place before drawing it at the new one.
            drawCrossHair(currentX, currentY);
            currentX = reading.x;
            currentY = reading.y;
            drawCrossHair(currentX, currentY);
            if (programSettings.verbose) {
                std::printf("Get Point: %d,%d\n", currentX, currentY);
            }
        }
        if (anyButton(reading)) {
            break;
        }
    }
    const int16_t result = resultOf(reading);
    // The last cross-hair is erased, so the screen is as it was when the point is returned.
    drawCrossHair(currentX, currentY);
    if (programSettings.verbose) {
        std::printf("Get Point Selected: %d,%d\n", currentX, currentY);
    }
    *x = currentX;
    *y = currentY;
    waitButtonsUp();
    graphicsDriver->setRasterOp(0);
    return result;
}

// The draw routine gets the anchor and the current end; its calls come in pairs, each erasing the
// previous band in XOR mode.
int16_t trackObject(int16_t x0, int16_t y0, int16_t* x, int16_t* y, TrackDrawRoutine draw) {
    graphicsDriver->setColour(255);
    graphicsDriver->setRasterOp(rasterExclusiveOr);
    int16_t currentX = x0, currentY = y0;
    printTrack("Track Object: %d,%d, %d,%d,   w,h = %d,%d\n", x0, y0, currentX, currentY);
    draw(x0, y0, currentX, currentY);
    MouseReading reading;
    for (;;) {
        reading = readMouse();
        if (moved(reading, currentX, currentY)) {
            draw(x0, y0, currentX, currentY);
            currentX = reading.x;
            currentY = reading.y;
            draw(x0, y0, currentX, currentY);
            printTrack("Track Object: %d,%d, %d,%d,   w,h = %d,%d\n", x0, y0, currentX, currentY);
        }
        if (anyButton(reading)) {
            break;
        }
    }
    // Erases the last band; the reading's position equals the current one here, since a move
    // always updates it.
    draw(x0, y0, currentX, currentY);
    const int16_t result = resultOf(reading);
    waitButtonsUp();
    printTrack("Track Object Selected: %d,%d, %d,%d,   w,h = %d,%d\n", x0, y0, currentX, currentY);
    *x = reading.x;
    *y = reading.y;
    graphicsDriver->setRasterOp(0);
    return result;
}

int16_t getBox(int16_t* x, int16_t* y, int16_t* width, int16_t* height, bool startGiven) {
    if (!startGiven) {
        getPoint(x, y);
    }
    frameStartX = *x;
    frameStartY = *y;
    int16_t endX = 0, endY = 0;
    // Then normalised: from (10,20) to (5,30) the box is at (5,20), 6 wide and 11 high.
    const int16_t result = trackObject(*x, *y, &endX, &endY, frameFromStart);
    *width = int16_t(std::abs(endX - frameStartX) + 1);
    *height = int16_t(std::abs(endY - frameStartY) + 1);
    *x = endX < frameStartX ? endX : frameStartX;
    *y = endY < frameStartY ? endY : frameStartY;
    graphicsDriver->setRasterOp(0);
    return result;
}

// Only moves the driver's pointer with the mouse, drawing nothing.
int16_t followUntilClick(int16_t* x, int16_t* y) {
    MouseReading reading = readMouse();
    int16_t currentX = reading.x, currentY = reading.y;
    for (;;) {
        if (moved(reading, currentX, currentY)) {
            currentX = reading.x;
            currentY = reading.y;
            graphicsDriver->movePointer(currentX, currentY);
        }
        if (anyButton(reading)) {
            break;
        }
        reading = readMouse();
    }
    // With bit 1 down, the place of the press is returned with 1.
    if (reading.buttons & 2) {
        *x = reading.x;
        *y = reading.y;
        return 1;
    }
    // Otherwise the position comes from a fresh reading, with 0.
    reading = readMouse();
    *x = reading.x;
    *y = reading.y;
    return 0;
}

// Draw gets the start and each new mouse position; with a buffer, each is stored as an x,y pair,
// so it needs room for twice `capacity` values.
int16_t freehand(int16_t x, int16_t y, PointDrawRoutine draw, int16_t* points, int16_t* count,
                 int16_t capacity) {
    movePen(x, y);
    draw(x, y);
    int16_t stored = 1;
    int16_t* next = points;
    if (next) {
        *next++ = x;
        *next++ = y;
    }
    // A full buffer closes the stroke at once, keeping the last place for its copy of
    // the start; the stroke still ends at the next press, as it always does.
    bool full = false;
    // Draws back to the start and appends it as the last pair; used only where the buffer exists.
    auto closeStroke = [&] {
        draw(x, y);
        *next++ = x;
        *next++ = y;
    };
    auto closeWhenFull = [&] {
        // With capacity 4: the start and two moves make three points, which closes the stroke and
        // fills the fourth place with the start.
        if (next && stored >= capacity - 1) {
            full = true;
            closeStroke();
            std::printf("Polygon full: closed at %d vertices\n", stored);
        }
    };
    closeWhenFull();
    int16_t currentX = x, currentY = y;
    MouseReading reading;
    for (;;) {
        reading = readMouse();
        if (moved(reading, currentX, currentY)) {
            currentX = reading.x;
            currentY = reading.y;
            // Once full, moves only update the position; the stroke still waits for a press.
            if (!full) {
                draw(currentX, currentY);
                ++stored;
                if (next) {
                    *next++ = currentX;
                    *next++ = currentY;
                }
                closeWhenFull();
            }
        }
        if (anyButton(reading)) {
            break;
        }
    }
    // Without a buffer nothing closes the stroke; the last draw stays at the final position.
    if (next && !full) {
        closeStroke();
    }
    // The screen pointer stays where it was: the callers hide it around the stroke, and
    // a hidden pointer must not be moved. The main loop brings it to the mouse next.
    waitButtonsUp();
    // Printed whether or not verbose mode is on; stored excludes the closing copy.
    std::printf("count is %d\n", stored);
    if (count) {
        *count = stored;
    }
    // The result is 0 whichever button ended the stroke.
    return 0;
}

int16_t dragBox(int16_t width, int16_t height, int16_t* x, int16_t* y) {
    applyDrawingState();
    graphicsDriver->setColour(interfaceColours.white);
    graphicsDriver->setRasterOp(rasterExclusiveOr);
    const int16_t savedLimitX = mouseState.limitX, savedLimitY = mouseState.limitY;
    // The pointer can pass the screen's edge by the box's size, letting the box reach the edge
    // from either side.
    const int16_t rangeX = dragRange(screenMaxX, width), rangeY = dragRange(screenMaxY, height);
    setMouseRange(0, rangeX, 0, rangeY);
    boxWidth = width;
    boxHeight = height;
    if (placementByTool == 0) {
        // The pointer holds the box's bottom-right corner: with 639 and 100, (639+100)/2 = 369
        // puts the top-left at 269, centring the box.
        warpMouse(int16_t((screenMaxX + width) / 2), int16_t((screenMaxY + height) / 2));
        boxOffsetX = width;
        boxOffsetY = height;
    } else {
        // With a tool, the pointer holds the box's centre instead.
        boxOffsetX = int16_t(width / 2);
        boxOffsetY = int16_t(height / 2);
    }
    // The pointer is hidden for the whole drag and shown before the result is taken.
    graphicsDriver->hidePointer();
    MouseReading reading = readMouse();
    int16_t currentX = reading.x, currentY = reading.y;
    boxOutline(currentX, currentY);
    while (!anyButton(reading)) {
        reading = readMouse();
        if (moved(reading, currentX, currentY)) {
            boxOutline(currentX, currentY);
            currentX = reading.x;
            currentY = reading.y;
            boxOutline(currentX, currentY);
        }
    }
    boxOutline(currentX, currentY);
    graphicsDriver->showPointer();
    const int16_t result = resultOf(reading);
    waitButtonsUp();
    applyDrawingState();
    *x = int16_t(currentX - boxOffsetX);
    *y = int16_t(currentY - boxOffsetY);
    // The range call counts its limits inclusively; the limits from before stay.
    setMouseRange(0, savedLimitX, 0, savedLimitY);
    mouseState.limitX = savedLimitX;
    mouseState.limitY = savedLimitY;
    return result;
}

int16_t placeImage(int16_t width, int16_t height) {
    if (placementByTool) {
        return 0;
    }
    beginPointerBracket();
    // Centres the image on the mouse: at x 300 with width 101 it starts at 250; only negative
    // values are clamped.
    int16_t x = int16_t(mouseState.mouseX - width / 2);
    int16_t y = int16_t(mouseState.mouseY - height / 2);
    x = x < 0 ? int16_t(0) : x;
    y = y < 0 ? int16_t(0) : y;
    setImageOrigin(x, y);
    warpMouse(x, y);
    int16_t originX = x, originY = y;
    // With placementByTool zero here, dragBox moves the mouse again, to the screen's middle.
    const int16_t result = dragBox(width, height, &originX, &originY);
    // The image origin ends at the top-left corner where the box was dropped.
    setImageOrigin(originX, originY);
    endPointerBracket();
    return result;
}

void resetTracking() {
    placementByTool = 0;
    boxOffsetX = 0;
    boxOffsetY = 0;
    boxWidth = 0;
    boxHeight = 0;
    frameStartX = 0;
    frameStartY = 0;
}
