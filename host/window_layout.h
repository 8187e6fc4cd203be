// Where the window puts the PC's screen and the message strip under it: the picture
// scaled by the largest whole number that leaves room for the strip, centred in the
// space above the strip; the strip across the window's bottom.
#pragma once

namespace host {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowLayout {
    int pictureScale = 1;
    int textScale = 1; // of the strip's glyphs
    Area picture;
    Area strip;
};

// The strip's glyphs grow with the picture, at half its scale.
int stripTextScale(int pictureScale);

// The layout of a window `outputWidth` x `outputHeight` that shows a picture of
// `pictureWidth` x `pictureHeight`; the scale is 1 at least, even when that does not fit.
WindowLayout layOutWindow(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// The size a window needs at this picture scale.
void windowSize(int pictureWidth, int pictureHeight, int pictureScale, int& width, int& height);

} // namespace host
