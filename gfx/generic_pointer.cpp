// The generic layer's mouse pointer: a 5 x 5 square outline, drawn over the screen
// with the pixels it covers kept in a save-under buffer. The buffer is written back
// only while the image is on the screen, so that a stale copy never covers what was
// drawn while the pointer was hidden.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int pointerSize = 5;
constexpr int pointerHalf = 2;

struct Pointer {
    bool active;   // between pointer on and pointer off
    bool onScreen; // the image is drawn and the save-under holds what it covers
    int16_t hideCount;
    int16_t cornerX, cornerY;
    uint8_t image[pointerSize * pointerSize * genericPixelBytes];
    uint8_t saveUnder[pointerSize * pointerSize * genericPixelBytes];
};
Pointer pointer{};

// The whole square stays on the screen.
int16_t cornerFor(int16_t centre, int16_t screenMax) {
    const int32_t corner = int32_t(centre) - pointerHalf;
    return int16_t(std::max<int32_t>(0, std::min<int32_t>(corner, screenMax - (pointerSize - 1))));
}

void buildImage() {
    for (int row = 0; row < pointerSize; ++row) {
        for (int column = 0; column < pointerSize; ++column) {
            const bool border =
                row == 0 || column == 0 || row == pointerSize - 1 || column == pointerSize - 1;
            storeGenericPixel(pointer.image + (row * pointerSize + column) * genericPixelBytes,
                              border ? 0xFFFFFFFFu : 0u);
        }
    }
}

// Pointer blocks ignore the viewport.
void writeUnclipped(const uint8_t* pixels) {
    const BlockClip kept = genericState.blockClip;
    genericState.blockClip = BlockClip::Screen;
    genericWriteBlock(pointer.cornerX, pointer.cornerY, pointerSize, pointerSize, pixels);
    genericState.blockClip = kept;
}

void draw() {
    genericReadBlock(pointer.cornerX, pointer.cornerY, pointerSize, pointerSize, pointer.saveUnder);
    writeUnclipped(pointer.image);
    pointer.onScreen = true;
}

void erase() {
    if (pointer.onScreen) {
        writeUnclipped(pointer.saveUnder);
        pointer.onScreen = false;
    }
}

} // namespace

// The image appears at the first move. A second call while the pointer is on does
// nothing.
void genericPointerOn(int16_t x, int16_t y) {
    if (pointer.active) {
        return;
    }
    buildImage();
    pointer.active = true;
    pointer.onScreen = false;
    pointer.hideCount = 0;
    pointer.cornerX = cornerFor(x, screenMaxX);
    pointer.cornerY = cornerFor(y, screenMaxY);
}

void genericMovePointer(int16_t x, int16_t y) {
    const bool shown = pointer.active && pointer.hideCount == 0;
    if (shown) {
        erase();
    }
    pointer.cornerX = cornerFor(x, screenMaxX);
    pointer.cornerY = cornerFor(y, screenMaxY);
    if (shown) {
        draw();
    }
}

void genericHidePointer() {
    if (pointer.hideCount == 0) {
        erase();
    }
    ++pointer.hideCount;
}

// An unpaired show leaves the count at zero rather than letting it go below.
void genericShowPointer() {
    if (pointer.hideCount == 0) {
        return;
    }
    --pointer.hideCount;
    if (pointer.hideCount == 0 && pointer.active) {
        draw();
    }
}

void forgetGenericPointer() {
    pointer = Pointer{};
}

void genericPointerOff() {
    erase();
    pointer.active = false;
    pointer.hideCount = 0;
}
