// Text size and width, and the expansion of 1-bit bitmaps (glyphs) into pixels of
// the current colour; 0 bits leave the screen alone.
#include <cstring>

#include "backends/vesa/bitmap_fonts.h"
#include "backends/vesa/vesa_state.h"

namespace vesa {

int32_t textWidth(const char* text) {
    if (text == nullptr)
        return 0;
    return int32_t(std::strlen(text)) * vesaState.info->cellWidth;
}

// -1 picks the mode's own size: the larger font above 480 rows.
int16_t selectFont(int16_t fontId) {
    if (fontId == -1)
        fontId = modeReady() && vesaState.screenHeight > 480 ? 1 : 0;
    if (fontId == 0) {
        vesaState.cellWidth = 8;
        vesaState.cellHeight = 12;
        vesaState.kept.auxAttribute = 8;
    } else if (fontId == 1) {
        vesaState.cellWidth = 12;
        vesaState.cellHeight = 18;
        vesaState.kept.auxAttribute = 12;
    }
    selectFontByNumber(fontId);
    vesaState.info->cellHeight = vesaState.cellHeight;
    vesaState.info->cellWidth = vesaState.cellWidth;
    return 0;
}

void expandBits(uint8_t* destination, const uint8_t* bits, uint16_t colour, int width, int rows,
                int pitch, int bytesPerPixel) {
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < width; ++x) {
            if (!(bits[x / 8] & (0x80 >> (x % 8))))
                continue;
            if (bytesPerPixel == 2)
                storeWord(destination + 2 * x, colour);
            else
                destination[x] = uint8_t(colour);
        }
        bits += (width + 7) / 8;
        destination += pitch;
    }
}

// Only rows and columns the mode has are drawn, whatever the text area around it.
// x is never below 0: the renderer cuts glyphs at the left edge itself.
void expandBitmap(int x, int y, int width, int rows, const uint8_t* bits) {
    if (!modeReady() || bits == nullptr || x < 0 || width <= 0 || rows <= 0)
        return;
    const int stride = glyphRowBytes;
    if (y < 0) {
        bits += -y * stride;
        rows += y;
        y = 0;
    }
    if (y + rows > vesaState.screenHeight)
        rows = vesaState.screenHeight - y;
    const int visibleWidth = x + width > vesaState.screenWidth ? vesaState.screenWidth - x : width;
    if (rows <= 0 || visibleWidth <= 0)
        return;

    const int bytesPerPixel = vesaState.bytesPerPixel;
    const ScanLineEntry& first = vesaState.scanLines[y];
    const ScanLineEntry& last = vesaState.scanLines[y + rows - 1];
    BankSelection selection{vesaState.writeWindow};
    // expandBits steps whole bytes per row, which matches the glyph rows only when
    // the full glyph width is drawn.
    const bool rowsMatchStride = rows == 1 || (visibleWidth + 7) / 8 == stride;
    if (!first.packedSplit && !last.packedSplit && first.packedBank == last.packedBank &&
        rowsMatchStride) {
        selectBank(selection, first.packedBank);
        expandBits(windowAddress(first.packedOffset + uint32_t(x * bytesPerPixel)), bits,
                   vesaState.colour, visibleWidth, rows, vesaState.pitch, bytesPerPixel);
        return;
    }
    for (int row = 0; row < rows; ++row, bits += stride) {
        const ScanLineEntry& line = vesaState.scanLines[y + row];
        if (line.packedSplit) {
            for (int column = 0; column < visibleWidth; ++column) {
                if (bits[column / 8] & (0x80 >> (column % 8)))
                    plotPixel(x + column, y + row);
            }
            // The pixels have moved the window behind this routine's back.
            selection.bank = -1;
            continue;
        }
        selectBank(selection, line.packedBank);
        uint8_t* destination = windowAddress(line.packedOffset + uint32_t(x * bytesPerPixel));
        for (int byte = 0; byte * 8 < visibleWidth; ++byte) {
            const int pixels = visibleWidth - byte * 8 < 8 ? visibleWidth - byte * 8 : 8;
            expandBits(destination + byte * 8 * bytesPerPixel, bits + byte, vesaState.colour,
                       pixels, 1, vesaState.pitch, bytesPerPixel);
        }
    }
}

} // namespace vesa
