// Single pixels and vertical columns of pixels, and the current colour.
#include "backends/vesa/vesa_state.h"

namespace vesa {

namespace {

// Where pixel x of a row lies: its bank and its byte offset in that bank's window.
struct PixelAddress {
    int bank;
    uint32_t offset;
};

// Bytes before the split lie in packedBank after packedOffset; the rest start at offset 0 of the
// next bank. With packedBank 3, packedCount 400 and one byte per pixel, x 450 gives bank 4, offset
// 50.
PixelAddress pixelAddress(const ScanLineEntry& line, int x) {
    const int bytesPerPixel = vesaState.bytesPerPixel;
    if (line.packedSplit && x >= line.packedCount)
        return {line.packedBank + 1, uint32_t((x - line.packedCount) * bytesPerPixel)};
    return {line.packedBank, uint32_t(line.packedOffset + x * bytesPerPixel)};
}

// In 16-bit modes the whole word is inverted, not just one byte.
void invertPixel(uint8_t* pixel) {
    if (vesaState.bytesPerPixel == 2)
        storeWord(pixel, uint16_t(~loadWord(pixel)));
    else
        *pixel = uint8_t(~*pixel);
}

void exclusiveOrPixel(uint8_t* pixel) {
    if (vesaState.bytesPerPixel == 2)
        storeWord(pixel, uint16_t(loadWord(pixel) ^ vesaState.colour));
    else
        *pixel = uint8_t(*pixel ^ vesaState.colour);
}

void storePixel(uint8_t* pixel) {
    if (vesaState.bytesPerPixel == 2)
        storeWord(pixel, vesaState.colour);
    else
        *pixel = uint8_t(vesaState.colour);
}

} // namespace

// Each call starts with no bank known, so every plot selects its bank before it writes.
void plotPixel(int x, int y) {
    if (!modeReady())
        return;
    const ClipBox clip = clipBox();
    if (x < clip.left || y < clip.top || x > clip.right || y > clip.bottom)
        return;
    const PixelAddress address = pixelAddress(vesaState.scanLines[y], x);
    BankSelection selection{windowForRasterOp()};
    selectBank(selection, address.bank);
    uint8_t* pixel = windowAddress(address.offset);
    // Raster operations other than invert and exclusive-or store the colour plainly.
    switch (vesaState.kept.rasterOp) {
    case rasterOpInvert:
        invertPixel(pixel);
        break;
    case rasterOpExclusiveOr:
        exclusiveOrPixel(pixel);
        break;
    default:
        storePixel(pixel);
        break;
    }
}

// Vertical lines: with raster operation 0 the viewport's top and bottom do not cut
// the column, only the screen does; other operations keep to the viewport.
void fillColumn(int x, int y, int count) {
    if (!modeReady() || count <= 0)
        return;
    const ClipBox clip = clipBox();
    if (x < clip.left || x > clip.right)
        return;
    const bool replace = vesaState.kept.rasterOp == rasterOpReplace;
    const int firstVisible = replace ? 0 : clip.top;
    const int lastVisible = replace ? vesaState.screenHeight - 1 : clip.bottom;
    const int first = y > firstVisible ? y : firstVisible;
    // When the column misses the visible rows, first exceeds last and nothing is drawn.
    const int last = y + count - 1 < lastVisible ? y + count - 1 : lastVisible;

    BankSelection selection{windowForRasterOp()};
    // One selection record serves the whole column, so the bank chosen for one row is still known
    // when the next row is drawn.
    for (int row = first; row <= last; ++row) {
        const PixelAddress address = pixelAddress(vesaState.scanLines[row], x);
        selectBank(selection, address.bank);
        uint8_t* pixel = windowAddress(address.offset);
        if (replace)
            storePixel(pixel);
        else if (vesaState.kept.rasterOp == rasterOpInvert)
            invertPixel(pixel);
        else
            exclusiveOrPixel(pixel);
    }
}

// The 16-bit conversion happens only once a mode is set, so a colour set before that stays a raw
// palette index.
void setColour(int16_t colour) {
    vesaState.colour = uint16_t(colour);
    if (modeReady() && vesaState.bytesPerPixel == 2)
        vesaState.colour = paletteWord(colour);
}

} // namespace vesa
