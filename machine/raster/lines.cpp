// Lines with both ends drawn. The line is always walked from the end with the smaller
// coordinate along its longer axis, so a to b and b to a give the same pixels. Step i of
// the walk lies at minor offset floor((2 i dMinor + dMajor) / (2 dMajor)), which lets the
// walk start where the line enters the area instead of at an end far off the board.
#include "machine/raster/raster_internal.h"

#include <algorithm>
#include <utility>

namespace machine::raster {

void drawLine(Surface& surface, const DrawState& state, int x0, int y0, int x1, int y1) {
    const Area area = drawArea(surface, state);
    if (area.empty() || drawsNothing(state, surface.bytesPerPixel)) {
        return;
    }
    if (y0 == y1) {
        paintSpan(surface, state, area, x0, x1, y0);
        return;
    }
    const int64_t width = int64_t(x1) - x0;
    const int64_t height = int64_t(y1) - y0;
    const bool steep = (height < 0 ? -height : height) > (width < 0 ? -width : width);
    // Major and minor coordinates of the two ends.
    int64_t majorStart = steep ? y0 : x0, minorStart = steep ? x0 : y0;
    int64_t majorEnd = steep ? y1 : x1, minorEnd = steep ? x1 : y1;
    if (majorStart > majorEnd) {
        std::swap(majorStart, majorEnd);
        std::swap(minorStart, minorEnd);
    }
    const int64_t majorLength = majorEnd - majorStart; // > 0: the ends differ in y
    const int64_t minorLength =
        minorEnd > minorStart ? minorEnd - minorStart : minorStart - minorEnd;
    const int64_t minorStep = minorEnd > minorStart ? 1 : -1;

    const int64_t majorFirst = std::max<int64_t>(majorStart, steep ? area.top : area.left);
    const int64_t majorLast = std::min<int64_t>(majorEnd, steep ? area.bottom - 1 : area.right - 1);
    if (majorFirst > majorLast) {
        return;
    }
    const int64_t minorLow = steep ? area.left : area.top;
    const int64_t minorHigh = steep ? area.right - 1 : area.bottom - 1;

    // Up to 2^32 steps times 2^33: wider than 64 bits.
    const __int128 step = majorFirst - majorStart;
    const __int128 numerator = 2 * step * minorLength + majorLength;
    const int64_t denominator = 2 * majorLength;
    int64_t offset = int64_t(numerator / denominator);
    int64_t remainder = int64_t(numerator % denominator);

    const int bytesPerPixel = surface.bytesPerPixel;
    const uint32_t colour = state.colour & pixelMask(bytesPerPixel);
    for (int64_t major = majorFirst; major <= majorLast; ++major) {
        const int64_t minor = minorStart + minorStep * offset;
        if (minor >= minorLow && minor <= minorHigh) {
            const int x = int(steep ? minor : major);
            const int y = int(steep ? major : minor);
            fillRow(state.op, colour, pixelAddress(surface, x, y), 1, bytesPerPixel);
        } else if ((minorStep > 0 && minor > minorHigh) || (minorStep < 0 && minor < minorLow)) {
            break; // gone past the area for good
        }
        remainder += 2 * minorLength;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        }
    }
}

} // namespace machine::raster
