// The seed fill, by spans. A span is drawn and marked in a bitmap of visited pixels the
// moment it is found, and only unvisited pixels are compared with the seed's value: the
// area is the one the board held before the fill, and no pixel is drawn twice, whatever the
// operation does to it. Spans whose neighbours are still to be looked at wait on a stack of
// bounded size; when it is full they are marked in a second bitmap instead and picked up
// from there once the stack has run dry. Memory stays a few bits per pixel of the area.
#include "machine/raster/raster_internal.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace machine::raster {

namespace {

// One bit per pixel of a width x height block, rows of 64-bit words.
class PixelBits {
  public:
    PixelBits(int width, int height)
        : wordsPerRow(size_t(width + 63) / 64), words(wordsPerRow * size_t(height)) {}

    // Bits first..last of row y, both included.
    void set(int y, int first, int last) {
        uint64_t* row = rowOf(y);
        const unsigned firstWord = unsigned(first) / 64, lastWord = unsigned(last) / 64;
        const uint64_t firstMask = ~uint64_t(0) << (unsigned(first) % 64);
        const uint64_t lastMask = ~uint64_t(0) >> (63 - unsigned(last) % 64);
        if (firstWord == lastWord) {
            row[firstWord] |= firstMask & lastMask;
            return;
        }
        row[firstWord] |= firstMask;
        std::fill(row + firstWord + 1, row + lastWord, ~uint64_t(0));
        row[lastWord] |= lastMask;
    }
    void clear(int y, int first, int last) {
        uint64_t* row = rowOf(y);
        const unsigned firstWord = unsigned(first) / 64, lastWord = unsigned(last) / 64;
        const uint64_t firstMask = ~uint64_t(0) << (unsigned(first) % 64);
        const uint64_t lastMask = ~uint64_t(0) >> (63 - unsigned(last) % 64);
        if (firstWord == lastWord) {
            row[firstWord] &= ~(firstMask & lastMask);
            return;
        }
        row[firstWord] &= ~firstMask;
        std::fill(row + firstWord + 1, row + lastWord, uint64_t(0));
        row[lastWord] &= ~lastMask;
    }

    // The first bit of value `wanted` in first..end-1 of row y, or end.
    int find(int y, int first, int end, bool wanted) const {
        const uint64_t* row = words.data() + size_t(y) * wordsPerRow;
        const uint64_t flip = wanted ? 0 : ~uint64_t(0);
        unsigned x = unsigned(first);
        while (int(x) < end) {
            const uint64_t word = (row[x / 64] ^ flip) >> (x % 64);
            if (word != 0) {
                return std::min(end, int(x) + std::countr_zero(word));
            }
            x = (x / 64 + 1) * 64;
        }
        return end;
    }

  private:
    uint64_t* rowOf(int y) { return words.data() + size_t(y) * wordsPerRow; }

    size_t wordsPerRow;
    std::vector<uint64_t> words;
};

// Searches along a row of 1-byte pixels take 64 bytes at a time where the processor
// compares 16 at once, else 8 at a time in a 64-bit word.
constexpr uint64_t byteOnes = 0x0101010101010101u;

#if defined(__SSE2__)
// Bit i set when byte i of the 64 at bytes equals the pattern's.
uint64_t equalBytes(const uint8_t* bytes, __m128i pattern) {
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        mask |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern))))
                << (16 * part);
    }
    return mask;
}
#endif

// The first x in first..end-1 whose pixel equals (or, when `equal` is false, differs from)
// value, or end.
int findPixel(const uint8_t* row, int first, int end, uint32_t value, int bytesPerPixel,
              bool equal) {
    int x = first;
    if (bytesPerPixel == 1) {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(char(value));
        for (; x + 64 <= end; x += 64) {
            const uint64_t same = equalBytes(row + x, pattern);
            const uint64_t hits = equal ? same : ~same;
            if (hits != 0) {
                return x + std::countr_zero(hits);
            }
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t pattern = byteOnes * (value & 0xFF);
            for (; x + 8 <= end; x += 8) {
                uint64_t bytes;
                std::memcpy(&bytes, row + x, 8);
                const uint64_t difference = bytes ^ pattern;
                // Equal bytes are zero bytes of the difference; the lowest is found exactly.
                const uint64_t hits =
                    equal ? (difference - byteOnes) & ~difference & (byteOnes << 7) : difference;
                if (hits != 0) {
                    return x + std::countr_zero(hits) / 8;
                }
            }
        }
    }
    for (; x < end; ++x) {
        if ((loadPixel(row + size_t(x) * size_t(bytesPerPixel), bytesPerPixel) == value) == equal) {
            return x;
        }
    }
    return end;
}

// The last x in begin..last whose pixel differs from value, or begin - 1.
int findDifferentBackward(const uint8_t* row, int last, int begin, uint32_t value,
                          int bytesPerPixel) {
    int x = last;
    if (bytesPerPixel == 1) {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(char(value));
        for (; x - 63 >= begin; x -= 64) {
            const uint64_t different = ~equalBytes(row + x - 63, pattern);
            if (different != 0) {
                return x - std::countl_zero(different);
            }
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t pattern = byteOnes * (value & 0xFF);
            for (; x - 7 >= begin; x -= 8) {
                uint64_t bytes;
                std::memcpy(&bytes, row + x - 7, 8);
                const uint64_t difference = bytes ^ pattern;
                if (difference != 0) {
                    return x - std::countl_zero(difference) / 8;
                }
            }
        }
    }
    for (; x >= begin; --x) {
        if (loadPixel(row + size_t(x) * size_t(bytesPerPixel), bytesPerPixel) != value) {
            return x;
        }
    }
    return begin - 1;
}

struct Span {
    int y, left, right; // surface coordinates, both ends included
};

class SeedFill {
  public:
    SeedFill(Surface& surface, const DrawState& state, const Area& area, size_t stackLimit)
        : surface(surface), state(state), area(area), bytesPerPixel(surface.bytesPerPixel),
          colour(state.colour & pixelMask(bytesPerPixel)),
          visited(area.right - area.left, area.bottom - area.top), stackLimit(stackLimit) {}

    void run(int x, int y) {
        seedValue = readPixel(surface, x, y);
        const uint8_t* row = pixelAddress(surface, 0, y);
        const int left = findDifferentBackward(row, x, area.left, seedValue, bytesPerPixel) + 1;
        const int right = findPixel(row, x, area.right, seedValue, bytesPerPixel, false) - 1;
        draw(Span{y, left, right});
        do {
            while (!stack.empty()) {
                const Span span = stack.back();
                stack.pop_back();
                explore(span, span.y - 1);
                explore(span, span.y + 1);
            }
        } while (takeWaiting());
    }

  private:
    // The unvisited runs of the seed's value in row y that touch the span's columns.
    void explore(const Span& span, int y) {
        if (y < area.top || y >= area.bottom) {
            return;
        }
        const uint8_t* row = pixelAddress(surface, 0, y);
        const int bitsY = y - area.top;
        int x = span.left;
        while (x <= span.right) {
            const int unvisited =
                visited.find(bitsY, x - area.left, span.right + 1 - area.left, false) + area.left;
            if (unvisited > span.right) {
                return;
            }
            const int visitedAgain =
                visited.find(bitsY, unvisited - area.left, span.right + 1 - area.left, true) +
                area.left;
            const int start =
                findPixel(row, unvisited, visitedAgain, seedValue, bytesPerPixel, true);
            if (start == visitedAgain) {
                x = visitedAgain + 1;
                continue;
            }
            // An unvisited pixel of the seed's value has no visited pixel beside it in its
            // row (spans are drawn whole), so the run ends where the value changes.
            const int left =
                start == span.left
                    ? findDifferentBackward(row, start, area.left, seedValue, bytesPerPixel) + 1
                    : start;
            const int right =
                findPixel(row, start, area.right, seedValue, bytesPerPixel, false) - 1;
            draw(Span{y, left, right});
            x = right + 2;
        }
    }

    void draw(const Span& span) {
        fillRow(state.op, colour, pixelAddress(surface, span.left, span.y),
                span.right - span.left + 1, bytesPerPixel);
        visited.set(span.y - area.top, span.left - area.left, span.right - area.left);
        if (stack.size() < stackLimit) {
            stack.push_back(span);
            return;
        }
        if (!waiting) {
            waiting = std::make_unique<PixelBits>(area.right - area.left, area.bottom - area.top);
            waitingTop = area.bottom - area.top;
            waitingBottom = -1;
        }
        const int bitsY = span.y - area.top;
        waiting->set(bitsY, span.left - area.left, span.right - area.left);
        waitingTop = std::min(waitingTop, bitsY);
        waitingBottom = std::max(waitingBottom, bitsY);
    }

    // Moves waiting runs onto the stack, as many as it holds; false when none waited.
    bool takeWaiting() {
        if (!waiting) {
            return false;
        }
        const int width = area.right - area.left;
        for (; waitingTop <= waitingBottom; ++waitingTop) {
            int x = 0;
            while ((x = waiting->find(waitingTop, x, width, true)) < width) {
                if (stack.size() >= stackLimit) {
                    return true;
                }
                const int end = waiting->find(waitingTop, x, width, false);
                waiting->clear(waitingTop, x, end - 1);
                stack.push_back(Span{waitingTop + area.top, x + area.left, end - 1 + area.left});
                x = end;
            }
        }
        return !stack.empty();
    }

    Surface& surface;
    const DrawState& state;
    const Area area;
    const int bytesPerPixel;
    const uint32_t colour;
    uint32_t seedValue = 0;
    PixelBits visited;
    std::vector<Span> stack;
    const size_t stackLimit;
    std::unique_ptr<PixelBits> waiting;
    int waitingTop = 0, waitingBottom = -1;
};

} // namespace

void seedFillWithStackLimit(Surface& surface, const DrawState& state, int x, int y,
                            size_t stackLimit) {
    const Area area = drawArea(surface, state);
    if (!area.contains(x, y) || drawsNothing(state, surface.bytesPerPixel)) {
        return;
    }
    SeedFill(surface, state, area, std::max<size_t>(stackLimit, 1)).run(x, y);
}

void seedFill(Surface& surface, const DrawState& state, int x, int y) {
    const Area area = drawArea(surface, state);
    // A span takes 12 bytes: the stack is held to about one bit per pixel of the area.
    const size_t pixels = size_t(area.right - area.left) * size_t(area.bottom - area.top);
    seedFillWithStackLimit(surface, state, x, y, std::max<size_t>(1024, pixels / 96));
}

} // namespace machine::raster
