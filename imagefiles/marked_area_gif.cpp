#include "imagefiles/marked_area_gif.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/block_output.h"
#include "imagefiles/gif_writer.h"

#include <vector>

namespace {

// The GIF writer's pixel source over the area (relative to the image origin): the
// row of the area last read from the screen. The file keeps a byte a pixel; a deeper
// screen's read brings more, of which the row's first bytes are the pixels.
class MarkedAreaSource {
  public:
    explicit MarkedAreaSource(int16_t width)
        : width_(width > 0 ? width : 0), row_(width_ * size_t(blockPixelBytes()), 0) {}

    int16_t pixel(int16_t y) {
        // The cache goes by the row asked for, so that every row below the screen
        // starts afresh on the area's row 0.
        if (y != cachedRow_) {
            const int16_t screenRow = imageOriginY + y > screenMaxY ? int16_t(0) : y;
            graphicsDriver->readBlock(imageOriginX, int16_t(imageOriginY + screenRow),
                                      int16_t(width_), 1, row_.data());
            cachedRow_ = y;
            readPosition_ = 0;
        }
        return readPosition_ < width_ ? row_[readPosition_++] : 0;
    }

  private:
    size_t width_;
    std::vector<uint8_t> row_;
    int16_t cachedRow_ = -1;
    size_t readPosition_ = 0;
};

} // namespace

void write_marked_area_gif(const char* name, int16_t x, int16_t y, int16_t width, int16_t height) {
    setImageOrigin(x, y);
    MarkedAreaSource source(width);
    write_gif_file(name, width, height, 8, paletteRed, paletteGreen, paletteBlue,
                   [&source](int16_t, int16_t row) { return source.pixel(row); });
}
