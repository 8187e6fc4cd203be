/*
 * Draws the frame shared by menus and message boxes, and shows a centred block of text until a
 * click. messageBox sizes the box from its longest line, centres it on the pointer and fits it to
 * the screen. It then saves the area beneath, including the flat frame's shadow, draws and waits,
 * and afterwards restores the drawing state and that area.
 */
#include "ui/message_box.h"

#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/saved_area.h"

#include <cstring>

int16_t threeDLook = 0;

namespace {

void line(int16_t colour, int x0, int y0, int x1, int y1) {
    graphicsDriver->setColour(colour);
    graphicsDriver->drawLine(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1));
}

} // namespace

void drawFrame(int16_t x, int16_t y, int16_t width, int16_t height, FrameBody body) {
    const int w = width, h = height;
    const int16_t white = interfaceColours.white, grey = interfaceColours.grey,
                  black = interfaceColours.black;
    if (threeDLook) {
        graphicsDriver->setColour(grey);
        // Bevelled: a grey body inset by one pixel, two white lines along the top and left edges,
        // grey lines inside them, and three black lines along the bottom and right.
        graphicsDriver->fillRect(int16_t(x + 1), int16_t(y + 1), int16_t(w - 3), int16_t(h - 3));
        line(white, x, y, x + w - 2, y);
        line(white, x, y, x, y + h - 2);
        line(white, x + 1, y + 1, x + w - 3, y + 1);
        line(white, x + 1, y + 1, x + 1, y + h - 3);
        line(grey, x + 2, y + 2, x + w - 4, y + 2);
        line(grey, x + 2, y + 2, x + 2, y + h - 4);
        line(grey, x + 3, y + 3, x + w - 1, y + 3);
        line(grey, x + 3, y + 3, x + 3, y + h - 1);
        line(black, x, y + h - 1, x + w - 1, y + h - 1);
        line(black, x + w - 1, y + h - 1, x + w - 1, y);
        line(black, x + 1, y + h - 2, x + w - 2, y + h - 2);
        line(black, x + w - 2, y + h - 2, x + w - 2, y + 1);
        line(black, x + 2, y + h - 3, x + w - 3, y + h - 3);
        line(black, x + w - 3, y + h - 3, x + w - 3, y + 2);
    } else {
        graphicsDriver->setColour(black);
        // Flat: a black shadow offset 4 pixels right and down, drawn first so the body covers all
        // of it except a strip. This is why messageBox saves width + 4 by height + 4.
        graphicsDriver->fillRect(int16_t(x + 4), int16_t(y + 4), width, height);
        // Box text is drawn in the interface white on a black body; menu labels, drawn in
        // the interface black, need grey.
        graphicsDriver->setColour(body == FrameBody::Menu ? grey : black);
        graphicsDriver->fillRect(x, y, width, height);
        graphicsDriver->setColour(white);
        graphicsDriver->frameRect(x, y, width, height);
    }
}

int16_t messageBox(const char* const* lines) {
    const int16_t lineHeight = int16_t(displayInfo->cellHeight + displayInfo->cellHeight / 2);
    int count = 0;
    // longest starts as the first line, which is nullptr for an empty list. The loop then never
    // runs, the width falls back to that of empty text, and the height is one line.
    const char* longest = lines[0];
    for (; lines[count] != nullptr; ++count) {
        if (std::strlen(lines[count]) > std::strlen(longest)) {
            longest = lines[count];
        }
    }
    const int16_t width =
        int16_t(graphicsDriver->textWidth(longest ? longest : "") + 2 * displayInfo->cellWidth);
    // Each line takes one and a half cells, plus one extra line for margins. With 16-pixel cells,
    // 3 lines give 24-pixel rows and a height of 96.
    const int16_t height = int16_t((count + 1) * lineHeight);
    int16_t x = int16_t(mouseState.mouseX - width / 2);
    int16_t y = int16_t(mouseState.mouseY - height / 2);
    fitBoxOnScreen(x, y, width, height);

    graphicsDriver->hidePointer();
    saveAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    setInterfaceDrawingState();
    drawFrame(x, y, width, height, FrameBody::MessageBox);
    for (int i = 0; i < count; ++i) {
        const int16_t left = int16_t(x + width / 2 - graphicsDriver->textWidth(lines[i]) / 2);
        graphicsDriver->drawText(left, int16_t(y + lineHeight / 2 + i * lineHeight), -1, lines[i]);
    }
    // Waits for the left or right button (bits 0 and 1), then for release, so the click that
    // closes the box is over before returning.
    while ((readMouse().buttons & 3) == 0) {
    }
    waitButtonsUp();
    applyDrawingState();
    restoreAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    graphicsDriver->showPointer();
    return 1;
}
