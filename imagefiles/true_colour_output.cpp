/*
 * Draws blocks of blue, green, red triplets at absolute screen positions. On a true-colour display
 * they go straight to the true-colour rows routine; otherwise they are dithered to one byte per
 * pixel and written through the graphics driver. Positions outside the 16-bit range are dropped
 * rather than narrowed. showUniformRows builds one clipped row of a single colour and sends each
 * on-screen row through the same block path.
 */
#include "imagefiles/true_colour_output.h"

#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "gfx/program_settings.h"
#include "gfx/true_colour_rows.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool fitsScreenSpace(int value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

} // namespace

void showTrueColourBlock(int x, int y, int width, int rows, const uint8_t* triplets,
                         uint8_t* reduced, BlockNarration narration) {
    if (width <= 0 || rows <= 0) {
        return;
    }
    // A block whose corner does not fit in int16 is not drawn, since narrowing would wrap it back
    // onto the screen.
    const bool placeable = fitsScreenSpace(x) && fitsScreenSpace(y);
    if (trueColourDisplay()) {
        if (placeable) {
            trueColourRows(int16_t(x), int16_t(y), int16_t(width), int16_t(rows), triplets);
        }
        return;
    }
    // The dither phase only looks at the low bits, which survive the narrowing; the
    // block is reduced even when it cannot be placed, so the noise runs on as if it had.
    dither_rgb332(int16_t(x), int16_t(y), int16_t(width), int16_t(rows), triplets, reduced);
    if (narration == BlockNarration::Told && programSettings.verbose) {
        std::printf("just BPSed a block, about to output\n");
    }
    if (placeable) {
        graphicsDriver->writeBlock(int16_t(x), int16_t(y), int16_t(width), int16_t(rows), reduced);
    }
    if (narration == BlockNarration::Told && programSettings.verbose) {
        std::printf("just output block\n");
    }
}

void showUniformRows(int x, int firstY, int step, int rowCount, int width,
                     const uint8_t colour[3]) {
    // Columns are clipped before converting: x = -10, width 50 on a 640-wide screen gives columns
    // 10 to 49, drawn from x 0.
    const int firstColumn = std::max(0, -x);
    const int endColumn = std::min(width, int(screenMaxX) + 1 - x);
    if (endColumn <= firstColumn || rowCount <= 0) {
        return;
    }
    const int visibleWidth = endColumn - firstColumn;
    std::vector<uint8_t> triplets(size_t(visibleWidth) * 3);
    for (int i = 0; i < visibleWidth; ++i) {
        triplets[3 * size_t(i)] = colour[0];
        triplets[3 * size_t(i) + 1] = colour[1];
        triplets[3 * size_t(i) + 2] = colour[2];
    }
    std::vector<uint8_t> reduced(static_cast<size_t>(visibleWidth));
    for (int row = 0; row < rowCount; ++row) {
        // Computed in long so that step times row cannot overflow; rows off the screen are skipped
        // one by one.
        const long y = long(firstY) + long(row) * step;
        if (y < 0 || y > screenMaxY) {
            continue;
        }
        showTrueColourBlock(x + firstColumn, int(y), visibleWidth, 1, triplets.data(),
                            reduced.data(), BlockNarration::Quiet);
    }
}
