// Block copies and stretched copies within one surface, of which only pixels whose source
// lies on the surface are copied, and rows of pixels from outside it; all cut to the area.
#include "machine/raster/raster_internal.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace machine::raster {

void copyRect(Surface& surface, const DrawState& state, int sourceX, int sourceY, int width,
              int height, int destinationX, int destinationY) {
    const Area area = drawArea(surface, state);
    if (width <= 0 || height <= 0 || area.empty() || state.op == RasterOp::Dest ||
        uint8_t(state.op) >= rasterOpCount) {
        return;
    }
    const Area whole = surfaceArea(surface);
    const int64_t shiftX = int64_t(destinationX) - sourceX;
    const int64_t shiftY = int64_t(destinationY) - sourceY;
    const int64_t left = std::max<int64_t>({destinationX, area.left, whole.left + shiftX});
    const int64_t right =
        std::min<int64_t>({int64_t(destinationX) + width, area.right, whole.right + shiftX});
    const int64_t top = std::max<int64_t>({destinationY, area.top, whole.top + shiftY});
    const int64_t bottom =
        std::min<int64_t>({int64_t(destinationY) + height, area.bottom, whole.bottom + shiftY});
    if (left >= right || top >= bottom) {
        return;
    }
    const int count = int(right - left);
    const int bytesPerPixel = surface.bytesPerPixel;
    const size_t rowBytes = size_t(count) * size_t(bytesPerPixel);
    const bool plainCopy = state.op == RasterOp::Source && !state.transparent;
    std::vector<uint8_t> line;

    // Rows of different numbers never share bytes (the pitch holds a whole row), so only the
    // order of rows and a row copied onto itself need care.
    const bool upward = shiftY > 0;
    for (int64_t step = 0; step < bottom - top; ++step) {
        const int y = int(upward ? bottom - 1 - step : top + step);
        const int fromY = int(y - shiftY);
        const uint8_t* from = pixelAddress(surface, int(left - shiftX), fromY);
        uint8_t* to = pixelAddress(surface, int(left), y);
        if (plainCopy) {
            std::memmove(to, from, rowBytes);
            continue;
        }
        if (fromY == y) {
            line.assign(from, from + rowBytes);
            from = line.data();
        }
        combineRow(state.op, state.transparent, from, to, count, bytesPerPixel);
    }
}

void writeRow(Surface& surface, const DrawState& state, int x, int y, const uint8_t* source,
              int count) {
    const Area area = drawArea(surface, state);
    if (count <= 0 || y < area.top || y >= area.bottom || state.op == RasterOp::Dest ||
        uint8_t(state.op) >= rasterOpCount) {
        return;
    }
    const int64_t left = std::max<int64_t>(x, area.left);
    const int64_t right = std::min<int64_t>(int64_t(x) + count, area.right);
    if (left >= right) {
        return;
    }
    const int bytesPerPixel = surface.bytesPerPixel;
    combineRow(state.op, state.transparent, source + (left - x) * bytesPerPixel,
               pixelAddress(surface, int(left), y), int(right - left), bytesPerPixel);
}

namespace {

// Destination positions first..first+count-1 of a span `length` long at `start`, mapped to
// the nearest of `sourceLength` positions at `sourceStart`; positions whose source falls off
// the surface (outside 0..limit-1) are trimmed from the ends, as the map only grows.
struct Map {
    int64_t first = 0;
    std::vector<int> positions;
};

Map mapPositions(int64_t start, int64_t length, int64_t sourceStart, int64_t sourceLength,
                 int64_t areaLow, int64_t areaHigh, int64_t limit) {
    Map map;
    int64_t low = std::max(start, areaLow);
    int64_t high = std::min(start + length, areaHigh);
    auto sourceOf = [&](int64_t position) {
        // (2 i + 1) sourceLength reaches 2^65 for a span far off the board.
        const __int128 i = position - start;
        return sourceStart + int64_t((2 * i + 1) * sourceLength / (2 * __int128(length)));
    };
    while (low < high && sourceOf(low) < 0) {
        ++low;
    }
    while (low < high && sourceOf(high - 1) >= limit) {
        --high;
    }
    map.first = low;
    for (int64_t position = low; position < high; ++position) {
        map.positions.push_back(int(sourceOf(position)));
    }
    return map;
}

// How a row is scaled: a plain copy, each source pixel repeated `factor` times (the first
// one `factor - phase` times, where the clip cuts into it), or a pixel by pixel look-up.
struct ColumnPlan {
    enum class Kind { Copy, Repeat, LookUp } kind = Kind::LookUp;
    int factor = 1;
    int phase = 0;
};

// columns are relative to the leftmost source pixel read, so the first is 0.
ColumnPlan planColumns(const std::vector<int>& columns) {
    const int count = int(columns.size());
    if (columns.back() == count - 1) {
        return ColumnPlan{ColumnPlan::Kind::Copy};
    }
    if (columns.back() > count / 2) {
        return ColumnPlan{}; // not an enlargement
    }
    const int lead =
        int(std::find_if(columns.begin(), columns.end(), [](int c) { return c != 0; }) -
            columns.begin());
    int factor = lead;
    if (lead < count) {
        const auto ones = std::equal_range(columns.begin() + lead, columns.end(), 1);
        factor = std::max(lead, int(ones.second - ones.first));
    }
    const int phase = factor - lead;
    for (int i = 0; i < count; ++i) {
        if (columns[size_t(i)] != (i + phase) / factor) {
            return ColumnPlan{};
        }
    }
    return ColumnPlan{ColumnPlan::Kind::Repeat, factor, phase};
}

// 1-byte pixels repeated: two at a time by interleaving 16 bytes with themselves, up to 8
// by one 8-byte store of the repeated byte (the next store overwrites what spills over).
void repeatBytes(const uint8_t* source, int count, int factor, int phase, uint8_t* destination) {
    int i = std::min(count, factor - phase);
    std::memset(destination, source[0], size_t(i));
    int from = 1;
#if defined(__SSE2__)
    if (factor == 2) {
        for (; i + 32 <= count; i += 32, from += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + from));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                             _mm_unpacklo_epi8(bytes, bytes));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i + 16),
                             _mm_unpackhi_epi8(bytes, bytes));
        }
    }
#endif
    if (factor <= 8) {
        for (; i + 8 <= count; i += factor, ++from) {
            const uint64_t repeated = 0x0101010101010101u * source[from];
            std::memcpy(destination + i, &repeated, 8);
        }
    }
    for (; i < count; i += factor, ++from) {
        std::memset(destination + i, source[from], size_t(std::min(factor, count - i)));
    }
}

template <typename Pixel>
void lookUpRowOf(const uint8_t* source, const int* columns, int count, uint8_t* destination) {
    for (int i = 0; i < count; ++i) {
        std::memcpy(destination + size_t(i) * sizeof(Pixel),
                    source + size_t(columns[i]) * sizeof(Pixel), sizeof(Pixel));
    }
}

void scaleRow(const uint8_t* source, const std::vector<int>& columns, const ColumnPlan& plan,
              uint8_t* destination, int bytesPerPixel) {
    const int count = int(columns.size());
    if (plan.kind == ColumnPlan::Kind::Copy) {
        std::memcpy(destination, source, size_t(count) * size_t(bytesPerPixel));
        return;
    }
    switch (bytesPerPixel) {
    case 1:
        if (plan.kind == ColumnPlan::Kind::Repeat) {
            repeatBytes(source, count, plan.factor, plan.phase, destination);
        } else {
            lookUpRowOf<uint8_t>(source, columns.data(), count, destination);
        }
        break;
    case 2:
        lookUpRowOf<uint16_t>(source, columns.data(), count, destination);
        break;
    default:
        lookUpRowOf<uint32_t>(source, columns.data(), count, destination);
        break;
    }
}

} // namespace

void stretchRect(Surface& surface, const DrawState& state, const Rect& source,
                 const Rect& destination) {
    const Area area = drawArea(surface, state);
    if (source.width <= 0 || source.height <= 0 || destination.width <= 0 ||
        destination.height <= 0 || area.empty() || state.op == RasterOp::Dest ||
        uint8_t(state.op) >= rasterOpCount) {
        return;
    }
    Map columns = mapPositions(destination.x, destination.width, source.x, source.width, area.left,
                               area.right, surface.width);
    const Map rows = mapPositions(destination.y, destination.height, source.y, source.height,
                                  area.top, area.bottom, surface.height);
    if (columns.positions.empty() || rows.positions.empty()) {
        return;
    }
    const int bytesPerPixel = surface.bytesPerPixel;
    const int count = int(columns.positions.size());
    const size_t rowBytes = size_t(count) * size_t(bytesPerPixel);

    // The source pixels the copy reads, as a block.
    const int sourceLeft = columns.positions.front();
    const int sourceRight = columns.positions.back();
    const int sourceTop = rows.positions.front();
    const int sourceBottom = rows.positions.back();
    for (int& column : columns.positions) {
        column -= sourceLeft;
    }
    const ColumnPlan plan = planColumns(columns.positions);

    // A source block that meets the destination is read from a copy taken first.
    const int64_t destinationLeft = columns.first, destinationRight = columns.first + count - 1;
    const int64_t destinationTop = rows.first;
    const int64_t destinationBottom = rows.first + int64_t(rows.positions.size()) - 1;
    const bool overlap = sourceLeft <= destinationRight && destinationLeft <= sourceRight &&
                         sourceTop <= destinationBottom && destinationTop <= sourceBottom;
    std::vector<uint8_t> sourceCopy;
    const size_t sourceRowBytes = size_t(sourceRight - sourceLeft + 1) * size_t(bytesPerPixel);
    if (overlap) {
        sourceCopy.resize(sourceRowBytes * size_t(sourceBottom - sourceTop + 1));
        for (int y = sourceTop; y <= sourceBottom; ++y) {
            std::memcpy(sourceCopy.data() + size_t(y - sourceTop) * sourceRowBytes,
                        pixelAddress(surface, sourceLeft, y), sourceRowBytes);
        }
    }
    auto sourceRow = [&](int y) -> const uint8_t* {
        if (overlap) {
            return sourceCopy.data() + size_t(y - sourceTop) * sourceRowBytes;
        }
        return pixelAddress(surface, sourceLeft, y);
    };

    const bool plainCopy = state.op == RasterOp::Source && !state.transparent;
    std::vector<uint8_t> line(plainCopy ? 0 : rowBytes);
    int previousSourceY = -1;
    const uint8_t* previousRow = nullptr;
    for (size_t step = 0; step < rows.positions.size(); ++step) {
        const int sourceY = rows.positions[step];
        uint8_t* to = pixelAddress(surface, int(columns.first), int(rows.first + int64_t(step)));
        if (plainCopy) {
            // A repeated source row is the row just drawn.
            if (sourceY == previousSourceY) {
                std::memcpy(to, previousRow, rowBytes);
            } else {
                scaleRow(sourceRow(sourceY), columns.positions, plan, to, bytesPerPixel);
            }
            previousRow = to;
        } else {
            if (sourceY != previousSourceY) {
                scaleRow(sourceRow(sourceY), columns.positions, plan, line.data(), bytesPerPixel);
            }
            combineRow(state.op, state.transparent, line.data(), to, count, bytesPerPixel);
        }
        previousSourceY = sourceY;
    }
}

} // namespace machine::raster
