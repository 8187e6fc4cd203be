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

    // The first set (clear) bit in first..end-1 of row y, or end.
    int findSet(int y, int first, int end) const { return find(y, first, end, 0); }
    int findClear(int y, int first, int end) const { return find(y, first, end, ~uint64_t(0)); }

  private:
    uint64_t* rowOf(int y) { return words.data() + size_t(y) * wordsPerRow; }

    int find(int y, int first, int end, uint64_t flip) const {
        const uint64_t* row = words.data() + size_t(y) * wordsPerRow;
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

    size_t wordsPerRow;
    std::vector<uint64_t> words;
};

// A drawn run whose neighbours are still to be looked at. The run it was found from lies
// in row parentY, columns parentLeft..parentRight, and needs no second look.
struct Span {
    int y, left, right; // surface coordinates, both ends included
    int parentY, parentLeft, parentRight;
};

class SeedFill {
  public:
    SeedFill(Surface& surface, const DrawState& state, const Area& area, size_t stackLimit)
        : surface(surface), state(state), area(area), bytesPerPixel(surface.bytesPerPixel),
          colour(state.colour & pixelMask(bytesPerPixel)),
          replacing(state.op == RasterOp::Source && bytesPerPixel == 1),
          visited(area.right - area.left, area.bottom - area.top), stackLimit(stackLimit) {}

    void run(int x, int y) {
        seedValue = readPixel(surface, x, y);
        const uint8_t* row = pixelAddress(surface, 0, y);
        const int left = findDifferentBackward(row, x, area.left, seedValue, bytesPerPixel) + 1;
        const int right = drawRun(y, left, x);
        record(Span{y, left, right, y, 1, 0});
        do {
            while (!stack.empty()) {
                const Span span = stack.back();
                stack.pop_back();
                for (const int row : {span.y - 1, span.y + 1}) {
                    if (row == span.parentY) {
                        explore(span, row, span.left, std::min(span.right, span.parentLeft - 1));
                        explore(span, row, std::max(span.left, span.parentRight + 1), span.right);
                    } else {
                        explore(span, row, span.left, span.right);
                    }
                }
            }
        } while (takeWaiting());
    }

  private:
    // The unvisited runs of the seed's value in row y that touch columns first..last, found
    // from span.
    void explore(const Span& span, int y, int first, int last) {
        if (y < area.top || y >= area.bottom || first > last) {
            return;
        }
        const uint8_t* row = pixelAddress(surface, 0, y);
        const int bitsY = y - area.top;
        int x = first;
        while (x <= last) {
            x = visited.findClear(bitsY, x - area.left, last + 1 - area.left) + area.left;
            if (x > last) {
                return;
            }
            if (loadPixel(row + size_t(x) * size_t(bytesPerPixel), bytesPerPixel) != seedValue) {
                // On to the next pixel of the seed's value; if it was visited, the search for
                // an unvisited one above moves past it.
                x = findPixel(row, x, last + 1, seedValue, bytesPerPixel, PixelMatch::Equal);
                continue;
            }
            // An unvisited pixel of the seed's value has no visited pixel beside it in its
            // row (spans are drawn whole), so its run ends where the value changes.
            const int left =
                x == first ? findDifferentBackward(row, x, area.left, seedValue, bytesPerPixel) + 1
                           : x;
            const int right = drawRun(y, left, x);
            record(Span{y, left, right, span.y, span.left, span.right});
            x = right + 2;
        }
    }

    // Draws the run of the seed's value in row y that holds pixels left..x and goes on to
    // the right from x; gives its last pixel. A plain fill of 1-byte pixels draws the run
    // as it finds its end.
    int drawRun(int y, int left, int x) {
        uint8_t* row = pixelAddress(surface, 0, y);
        int end;
        if (replacing) {
            end = replaceRun(row, x, area.right, uint8_t(seedValue), uint8_t(colour));
            fillRow(state.op, colour, row + left, x - left, bytesPerPixel);
        } else {
            end = findPixel(row, x, area.right, seedValue, bytesPerPixel, PixelMatch::Different);
            fillRow(state.op, colour, row + size_t(left) * size_t(bytesPerPixel), end - left,
                    bytesPerPixel);
        }
        return end - 1;
    }

    // Marks a drawn run visited and puts it where its neighbours will be looked at.
    void record(const Span& span) {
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
            while ((x = waiting->findSet(waitingTop, x, width)) < width) {
                if (stack.size() >= stackLimit) {
                    return true;
                }
                const int end = waiting->findClear(waitingTop, x, width);
                waiting->clear(waitingTop, x, end - 1);
                const int y = waitingTop + area.top;
                stack.push_back(Span{y, x + area.left, end - 1 + area.left, y, 1, 0});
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
    const bool replacing;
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
    // A span takes 24 bytes: the stack is held to about one bit per pixel of the area.
    const size_t pixels = size_t(area.right - area.left) * size_t(area.bottom - area.top);
    seedFillWithStackLimit(surface, state, x, y, std::max<size_t>(1024, pixels / 192));
}

} // namespace machine::raster
