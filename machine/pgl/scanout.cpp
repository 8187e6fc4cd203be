// What the board's monitor shows while the board is in graphics: the current mode's
// screen from processor address 0, with the pointer laid over it. 8-bit pixels go
// through the palette, 4-bit pixels through its first 16 entries, 32-bit pixels are the
// bytes green, red, blue and an unused one. Out of graphics the board shows nothing.

#include "machine/pc_state.h"

namespace machine::pgl {

bool boardInGraphicsMode() {
    const Board& pgl = board();
    return pgl.present && pgl.graphicsMode;
}

bool boardScanout(Frame& frame) {
    if (!boardInGraphicsMode()) {
        return false;
    }
    const Mode& mode = currentMode();
    const raster::Surface surface = screenSurface();
    frame.width = mode.width;
    frame.height = mode.height;
    frame.rgb.resize(size_t(mode.width) * mode.height * 3);
    const uint8_t indexMask = mode.bitsPerPixel == 4 ? 0x0F : 0xFF;
    // The palette taken once: a lookup per pixel would cost a whole frame's worth of calls
    // each time a host compares the screen.
    std::array<std::array<uint8_t, 3>, 256> palette;
    for (size_t index = 0; index < palette.size(); ++index) {
        palette[index] = paletteColour(uint8_t(index));
    }
    const int width = mode.width;
    uint8_t* out = frame.rgb.data();
    for (int y = 0; y < mode.height; ++y) {
        const uint8_t* pixel = surface.pixels + size_t(y) * size_t(surface.pitchBytes);
        if (mode.bitsPerPixel == 32) {
            for (int x = 0; x < width; ++x, pixel += 4, out += 3) {
                out[0] = pixel[1];
                out[1] = pixel[0];
                out[2] = pixel[2];
            }
            continue;
        }
        for (int x = 0; x < width; ++x, out += 3) {
            const auto& colour = palette[*pixel++ & indexMask];
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
    }
    drawPointer(frame);
    return true;
}

} // namespace machine::pgl
