/*
 * Draws the frame shared by menus and boxes in one of two looks, chosen by threeDLook, through the
 * graphics driver's colour, fill, line and rectangle calls.
 */
#include "interaction/frame.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

// Non-zero selects the bevelled look in drawFrame.
int16_t threeDLook = 0;

void colouredLine(int16_t colour, int x0, int y0, int x1, int y1) {
    graphicsDriver->setColour(colour);
    graphicsDriver->drawLine(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1));
}

void drawFrame(int16_t x, int16_t y, int16_t width, int16_t height, FrameBody body) {
    const int w = width, h = height;
    const int16_t white = interfaceColours.white, grey = interfaceColours.grey,
                  black = interfaceColours.black;
    if (threeDLook) {
        graphicsDriver->setColour(grey);
        // The grey body is filled first and the bevel is drawn over its edges: white highlight
        // lines top and left, grey inner lines, then black lines bottom and right, drawn last so
        // they cover the corners.
        graphicsDriver->fillRect(int16_t(x + 1), int16_t(y + 1), int16_t(w - 3), int16_t(h - 3));
        colouredLine(white, x, y, x + w - 2, y);
        colouredLine(white, x, y, x, y + h - 2);
        colouredLine(white, x + 1, y + 1, x + w - 3, y + 1);
        colouredLine(white, x + 1, y + 1, x + 1, y + h - 3);
        colouredLine(grey, x + 2, y + 2, x + w - 4, y + 2);
        colouredLine(grey, x + 2, y + 2, x + 2, y + h - 4);
        colouredLine(grey, x + 3, y + 3, x + w - 1, y + 3);
        colouredLine(grey, x + 3, y + 3, x + 3, y + h - 1);
        colouredLine(black, x, y + h - 1, x + w - 1, y + h - 1);
        colouredLine(black, x + w - 1, y + h - 1, x + w - 1, y);
        colouredLine(black, x + 1, y + h - 2, x + w - 2, y + h - 2);
        colouredLine(black, x + w - 2, y + h - 2, x + w - 2, y + 1);
        colouredLine(black, x + 2, y + h - 3, x + w - 3, y + h - 3);
        colouredLine(black, x + w - 3, y + h - 3, x + w - 3, y + 2);
    } else {
        graphicsDriver->setColour(black);
        // The shadow is the body's size shifted 4 pixels right and down; the body drawn next
        // covers all but that strip, which is why messageBox saves width + 4 by height + 4.
        graphicsDriver->fillRect(int16_t(x + 4), int16_t(y + 4), width, height);
        // Box text is drawn in uiWhite on a black body; menu labels in uiBlack need grey.
        graphicsDriver->setColour(body == FrameBody::Menu ? grey : black);
        graphicsDriver->fillRect(x, y, width, height);
        graphicsDriver->setColour(white);
        graphicsDriver->frameRect(x, y, width, height);
    }
}
