/*
 * Computes the window's size for a picture scale and lays out the picture and the message strip
 * within a given output size. layOutWindow tries scales from the largest that the width allows
 * downwards, measuring each whole window, strip included, with windowSize.
 */
#include "host/window_layout.h"

#include "host/message_strip.h"

#include <algorithm>

namespace host {

int stripTextScale(int pictureScale) {
    // Scale 1 gives 1, scale 3 gives 1 and scale 4 gives 2.
    return std::max(1, pictureScale / 2);
}

void windowSize(int pictureWidth, int pictureHeight, int pictureScale, int& width, int& height) {
    width = pictureWidth * pictureScale;
    height = pictureHeight * pictureScale + MessageStrip::height(stripTextScale(pictureScale));
}

WindowLayout layOutWindow(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    // Keeps the divisions below off zero.
    pictureWidth = std::max(1, pictureWidth);
    pictureHeight = std::max(1, pictureHeight);
    WindowLayout layout;
    // The scale is stored before the fit test, so if none fits the loop ends with scale 1.
    for (int scale = std::max(1, outputWidth / pictureWidth); scale >= 1; --scale) {
        int width = 0;
        int height = 0;
        windowSize(pictureWidth, pictureHeight, scale, width, height);
        layout.pictureScale = scale;
        if (width <= outputWidth && height <= outputHeight) {
            break;
        }
    }
    layout.textScale = stripTextScale(layout.pictureScale);
    const int stripHeight = MessageStrip::height(layout.textScale);
    // An output lower than the strip puts the strip at y 0.
    layout.strip = Area{0, std::max(0, outputHeight - stripHeight), outputWidth, stripHeight};
    const int width = pictureWidth * layout.pictureScale;
    const int height = pictureHeight * layout.pictureScale;
    layout.picture = Area{(outputWidth - width) / 2, (layout.strip.y - height) / 2, width, height};
    return layout;
}

} // namespace host
