// What the board's monitor shows in TIGA graphics mode: the current mode's screen from
// board address 0, with the magnifier and then the cursor laid over it. 8-bit pixels
// go through the palette; 16-bit pixels are 5-5-5 RGB words; 32-bit pixels are the
// bytes green, red, blue and an unused one. In text mode the board shows nothing.

#include "machine/pc_state.h"

namespace machine::tiga {

namespace {

uint8_t stretch5(uint32_t component) {
    return uint8_t(component << 3 | component >> 2);
}

ScreenPixels readScreen() {
    const ModeConfiguration& mode = currentMode();
    const raster::Surface surface = screenSurface();
    ScreenPixels screen;
    screen.width = mode.width;
    screen.height = mode.height;
    screen.values.resize(size_t(mode.width) * mode.height);
    uint32_t* value = screen.values.data();
    for (int y = 0; y < mode.height; ++y) {
        const uint8_t* pixel = surface.pixels + size_t(y) * size_t(surface.pitchBytes);
        for (int x = 0; x < mode.width; ++x) {
            switch (surface.bytesPerPixel) {
            case 1:
                *value = pixel[0];
                break;
            case 2:
                *value = uint32_t(pixel[0] | pixel[1] << 8);
                break;
            default:
                *value = uint32_t(pixel[0] | pixel[1] << 8 | pixel[2] << 16) | uint32_t(pixel[3])
                                                                                   << 24;
                break;
            }
            pixel += surface.bytesPerPixel;
            ++value;
        }
    }
    return screen;
}

} // namespace

bool boardInGraphicsMode() {
    const Board& tiga = board();
    return tiga.present && tiga.graphicsMode;
}

bool boardScanout(Frame& frame) {
    if (!boardInGraphicsMode()) {
        return false;
    }
    ScreenPixels screen = readScreen();
    drawMagnifier(screen);
    drawCursor(screen);

    const int pixelSize = currentMode().pixelSize;
    frame.width = screen.width;
    frame.height = screen.height;
    frame.rgb.resize(screen.values.size() * 3);
    // The palette taken once: a lookup per pixel would cost a whole frame's worth of calls
    // each time a host compares the screen.
    std::array<std::array<uint8_t, 3>, 256> palette;
    for (size_t index = 0; index < palette.size(); ++index) {
        palette[index] = paletteColour(uint8_t(index));
    }
    uint8_t* out = frame.rgb.data();
    for (uint32_t value : screen.values) {
        if (pixelSize == 8) {
            const auto& colour = palette[uint8_t(value)];
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        } else if (pixelSize == 16) {
            out[0] = stretch5(value >> 10 & 31);
            out[1] = stretch5(value >> 5 & 31);
            out[2] = stretch5(value & 31);
        } else {
            out[0] = uint8_t(value >> 8);  // red
            out[1] = uint8_t(value);       // green
            out[2] = uint8_t(value >> 16); // blue
        }
        out += 3;
    }
    return true;
}

} // namespace machine::tiga
