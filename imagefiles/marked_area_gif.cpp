#include "imagefiles/marked_area_gif.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/block_output.h"
#include "imagefiles/gif_writer.h"

#include <vector>

namespace {

// The row of the marked area last read from the screen.
std::vector<uint8_t> sourceRow;
int16_t cachedRow = -1;
size_t readPosition = 0;

} // namespace

void write_marked_area_gif(const char* name, const Rect16& area) {
    setImageOrigin(area.x, area.y);
    sourceRow.assign(size_t(area.width > 0 ? area.width : 0), 0);
    cachedRow = -1;
    write_gif_file(name, area.width, area.height, 8, paletteRed, paletteGreen, paletteBlue,
                   markedAreaPixel);
    sourceRow.clear();
}

int16_t markedAreaPixel(int16_t, int16_t y) {
    // The cache goes by the row asked for, so that every row below the screen starts
    // afresh on the area's row 0.
    if (y != cachedRow) {
        const int16_t screenRow = imageOriginY + y > screenMaxY ? int16_t(0) : y;
        graphicsDriver->readBlock(imageOriginX, int16_t(imageOriginY + screenRow),
                                  int16_t(sourceRow.size()), 1, sourceRow.data());
        cachedRow = y;
        readPosition = 0;
    }
    return readPosition < sourceRow.size() ? sourceRow[readPosition++] : 0;
}
