// The 22 raster operations, on one pixel and on rows. The operation is chosen once per row,
// so the loops the compiler builds for each one run without a decision per pixel.
#include "machine/raster/raster_internal.h"

#include <limits>

namespace machine::raster {

namespace {

// Calls visit with a function (source, destination) -> result for the operation. An
// unknown code leaves the board as it is.
template <typename Pixel, typename Visit> void withOperation(RasterOp op, Visit&& visit) {
    // This is the largest value of the pixel type (255, 65535 or 4294967295), the same as
    // pixelMask for that size. One and AddSaturate use it.
    constexpr Pixel largest = std::numeric_limits<Pixel>::max();
    switch (op) {
    case RasterOp::Source:
        // Each lambda returns Pixel because ~, + and - promote to int. Example for uint8_t: ~0x0F
        // is the int -16, and Pixel(-16) narrows it back to 0xF0.
        visit([](Pixel s, Pixel) { return s; });
        break;
    case RasterOp::SourceAndDest:
        visit([](Pixel s, Pixel d) { return Pixel(s & d); });
        break;
    case RasterOp::SourceAndNotDest:
        visit([](Pixel s, Pixel d) { return Pixel(s & ~d); });
        break;
    case RasterOp::Zero:
        visit([](Pixel, Pixel) { return Pixel(0); });
        break;
    case RasterOp::SourceOrNotDest:
        visit([](Pixel s, Pixel d) { return Pixel(s | ~d); });
        break;
    case RasterOp::Equivalence:
        visit([](Pixel s, Pixel d) { return Pixel(~(s ^ d)); });
        break;
    case RasterOp::NotDest:
        visit([](Pixel, Pixel d) { return Pixel(~d); });
        break;
    case RasterOp::Nor:
        visit([](Pixel s, Pixel d) { return Pixel(~(s | d)); });
        break;
    case RasterOp::SourceOrDest:
        visit([](Pixel s, Pixel d) { return Pixel(s | d); });
        break;
    case RasterOp::Xor:
        visit([](Pixel s, Pixel d) { return Pixel(s ^ d); });
        break;
    case RasterOp::NotSourceAndDest:
        visit([](Pixel s, Pixel d) { return Pixel(~s & d); });
        break;
    case RasterOp::One:
        visit([](Pixel, Pixel) { return largest; });
        break;
    case RasterOp::NotSourceOrDest:
        visit([](Pixel s, Pixel d) { return Pixel(~s | d); });
        break;
    case RasterOp::Nand:
        visit([](Pixel s, Pixel d) { return Pixel(~(s & d)); });
        break;
    case RasterOp::NotSource:
        visit([](Pixel s, Pixel) { return Pixel(~s); });
        break;
    case RasterOp::Add:
        visit([](Pixel s, Pixel d) { return Pixel(s + d); });
        break;
    case RasterOp::AddSaturate:
        // The sum is taken in 64 bits, so it cannot wrap even for 4-byte pixels. Example for
        // uint8_t: 200 + 100 = 300, which is above 255, so the result is 255.
        visit([](Pixel s, Pixel d) {
            const uint64_t sum = uint64_t(s) + d;
            return sum > largest ? largest : Pixel(sum);
        });
        break;
    case RasterOp::Subtract:
        // The difference wraps in the pixel's size. Example for uint8_t: d = 3, s = 5 gives
        // Pixel(-2), which is 254.
        visit([](Pixel s, Pixel d) { return Pixel(d - s); });
        break;
    case RasterOp::SubtractSaturate:
        // With d = 3 and s = 5 this gives 0 rather than 254.
        visit([](Pixel s, Pixel d) { return d > s ? Pixel(d - s) : Pixel(0); });
        break;
    case RasterOp::Max:
        visit([](Pixel s, Pixel d) { return s > d ? s : d; });
        break;
    case RasterOp::Min:
        visit([](Pixel s, Pixel d) { return s < d ? s : d; });
        break;
    // Dest and every code from 22 upward hand back d unchanged, so the row loops store back the
    // value they read.
    case RasterOp::Dest:
    default:
        visit([](Pixel, Pixel d) { return d; });
        break;
    }
}

// memcpy loads and stores the pixel whatever the alignment of its address in the frame buffer.
template <typename Pixel> Pixel load(const uint8_t* address) {
    Pixel value;
    std::memcpy(&value, address, sizeof(Pixel));
    return value;
}

template <typename Pixel> void store(uint8_t* address, Pixel value) {
    std::memcpy(address, &value, sizeof(Pixel));
}

// Source does not depend on the board, so it skips reading the destination. For the other
// operations the switch is taken once, and then every pixel is read, combined and stored. fillRow
// guarantees that count is positive.
template <typename Pixel>
void fillRowOf(RasterOp op, Pixel colour, uint8_t* destination, int count) {
    if (op == RasterOp::Source) {
        if constexpr (sizeof(Pixel) == 1) {
            std::memset(destination, colour, size_t(count));
        } else {
            for (int i = 0; i < count; ++i) {
                store(destination + size_t(i) * sizeof(Pixel), colour);
            }
        }
        return;
    }
    withOperation<Pixel>(op, [&](auto operation) {
        for (int i = 0; i < count; ++i) {
            uint8_t* address = destination + size_t(i) * sizeof(Pixel);
            store(address, operation(colour, load<Pixel>(address)));
        }
    });
}

template <typename Pixel>
void combineRowOf(RasterOp op, bool transparent, const uint8_t* source, uint8_t* destination,
                  int count) {
    // The straight copy is used only without transparency, because transparency has to skip zero
    // source pixels one by one. memcpy relies on the rule that source and destination do not
    // overlap.
    if (op == RasterOp::Source && !transparent) {
        std::memcpy(destination, source, size_t(count) * sizeof(Pixel));
        return;
    }
    withOperation<Pixel>(op, [&](auto operation) {
        for (int i = 0; i < count; ++i) {
            const size_t offset = size_t(i) * sizeof(Pixel);
            const Pixel s = load<Pixel>(source + offset);
            // A skipped pixel is never combined, so a zero source leaves even NotDest or One
            // without effect.
            if (transparent && s == 0) {
                continue;
            }
            store(destination + offset, operation(s, load<Pixel>(destination + offset)));
        }
    });
}

// Source and destination are cut to the pixel size before the operation. The result comes back
// zero-extended to 32 bits.
template <typename Pixel> uint32_t combineOf(RasterOp op, uint32_t source, uint32_t destination) {
    Pixel result = 0;
    withOperation<Pixel>(
        op, [&](auto operation) { result = operation(Pixel(source), Pixel(destination)); });
    return result;
}

} // namespace

// Every size other than 1 or 2 is treated as 4-byte pixels.
uint32_t combine(RasterOp op, uint32_t source, uint32_t destination, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return combineOf<uint8_t>(op, source, destination);
    case 2:
        return combineOf<uint16_t>(op, source, destination);
    default:
        return combineOf<uint32_t>(op, source, destination);
    }
}

// A count of zero or less writes nothing. The colour is narrowed to the pixel size before the row
// is filled.
void fillRow(RasterOp op, uint32_t colour, uint8_t* destination, int count, int bytesPerPixel) {
    if (count <= 0) {
        return;
    }
    switch (bytesPerPixel) {
    case 1:
        fillRowOf<uint8_t>(op, uint8_t(colour), destination, count);
        break;
    case 2:
        fillRowOf<uint16_t>(op, uint16_t(colour), destination, count);
        break;
    default:
        fillRowOf<uint32_t>(op, colour, destination, count);
        break;
    }
}

void combineRow(RasterOp op, bool transparent, const uint8_t* source, uint8_t* destination,
                int count, int bytesPerPixel) {
    if (count <= 0) {
        return;
    }
    switch (bytesPerPixel) {
    case 1:
        combineRowOf<uint8_t>(op, transparent, source, destination, count);
        break;
    case 2:
        combineRowOf<uint16_t>(op, transparent, source, destination, count);
        break;
    default:
        combineRowOf<uint32_t>(op, transparent, source, destination, count);
        break;
    }
}

// Dest and unknown codes give back d and so change no pixel. A transparent colour that is 0 once
// masked is skipped for every pixel. Example: colour 0x10000 on a 2-byte surface masks to 0, so
// nothing is drawn.
bool drawsNothing(const DrawState& state, int bytesPerPixel) {
    if (state.op == RasterOp::Dest || uint8_t(state.op) >= rasterOpCount) {
        return true;
    }
    return state.transparent && (state.colour & pixelMask(bytesPerPixel)) == 0;
}

} // namespace machine::raster
