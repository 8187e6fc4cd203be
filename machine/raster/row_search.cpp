// Searches along a row for a pixel value, as the seed fill needs them to find where runs
// end. Rows of 1-byte pixels are compared 64 bytes at a time: with 32-byte compares where
// the processor has them (asked once at run time), else 16-byte ones, else 8 bytes in a
// 64-bit word.
#include "machine/raster/raster_internal.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The macro is set only on x86-64 with GCC or Clang, whose CPU-query builtin and per-function
// target attribute the wide code needs.
#define RASTER_WIDE_COMPARES 1
#endif

namespace machine::raster {

namespace {

// Multiplying a byte by this constant repeats it in all eight bytes of a word: 0x3C gives
// 0x3C3C3C3C3C3C3C3C.
constexpr uint64_t byteOnes = 0x0101010101010101u;

#if defined(RASTER_WIDE_COMPARES)
// The function-local static runs the processor query once, on the first call; the language makes
// its initialisation thread-safe.
bool hasWideCompares() {
    static const bool present = __builtin_cpu_supports("avx2");
    return present;
}

// Bit i set when byte i of the 64 at bytes equals value.
__attribute__((target("avx2"))) uint64_t equalBitsWide(const uint8_t* bytes, __m256i pattern) {
    // movemask gives one bit per byte. The first 32 bytes fill bits 0 to 31 and the next 32 fill
    // bits 32 to 63, so bit i is byte i.
    const __m256i low =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)), pattern);
    const __m256i high = _mm256_cmpeq_epi8(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32)), pattern);
    return uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
           uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
}

// Moves x on by 64 bytes at a time while no byte matches; returns the match or where it
// stopped (fewer than 64 bytes before end).
__attribute__((target("avx2"))) int searchForwardWide(const uint8_t* row, int x, int end,
                                                      uint8_t value, PixelMatch match,
                                                      bool& found) {
    const __m256i pattern = _mm256_set1_epi8(char(value));
    // The loop runs only while 64 whole bytes remain before end, so no load passes it. When
    // nothing is found, the returned x is where the narrower loops of the caller pick up.
    for (; x + 64 <= end; x += 64) {
        const __m256i low = _mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x)), pattern);
        const __m256i high = _mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x + 32)), pattern);
        // For Equal a block is skipped when no byte matches (the OR has an empty mask). For
        // Different it is skipped when every byte matches: the AND mask is then -1, all 32 bits
        // set.
        const bool none = match == PixelMatch::Equal
                              ? _mm256_movemask_epi8(_mm256_or_si256(low, high)) == 0
                              : _mm256_movemask_epi8(_mm256_and_si256(low, high)) == -1;
        if (none) {
            continue;
        }
        const uint64_t same = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                              uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
        found = true;
        // The lowest set bit is the first byte in row order that stops the search.
        return x + std::countr_zero(match == PixelMatch::Equal ? same : ~same);
    }
    return x;
}

__attribute__((target("avx2"))) int searchBackwardWide(const uint8_t* row, int x, int begin,
                                                       uint8_t value, bool& found) {
    const __m256i pattern = _mm256_set1_epi8(char(value));
    // The block covers bytes x - 63 through x, so it starts at begin or later.
    for (; x - 63 >= begin; x -= 64) {
        const uint64_t different = ~equalBitsWide(row + x - 63, pattern);
        if (different != 0) {
            found = true;
            // Bit 63 is byte x, so the count of leading zeros is the number of equal bytes going
            // down from x. Example: a highest set bit of 60 gives 3, and x - 3 is returned.
            return x - std::countl_zero(different);
        }
    }
    return x;
}

__attribute__((target("avx2"))) int replaceRunWide(uint8_t* row, int x, int end, uint8_t value,
                                                   uint8_t colour, bool& found) {
    const __m256i pattern = _mm256_set1_epi8(char(value));
    const __m256i fill = _mm256_set1_epi8(char(colour));
    for (; x + 64 <= end; x += 64) {
        __m256i* bytes = reinterpret_cast<__m256i*>(row + x);
        const __m256i low = _mm256_cmpeq_epi8(_mm256_loadu_si256(bytes), pattern);
        // The pointer is to 32-byte vectors, so bytes + 1 is the second half of the 64-byte block.
        const __m256i high = _mm256_cmpeq_epi8(_mm256_loadu_si256(bytes + 1), pattern);
        // A block that matches in full is overwritten in place and the run goes on.
        if (_mm256_movemask_epi8(_mm256_and_si256(low, high)) == -1) {
            _mm256_storeu_si256(bytes, fill);
            _mm256_storeu_si256(bytes + 1, fill);
            continue;
        }
        const uint64_t same = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                              uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
        // The count of trailing ones in same is the number of matching bytes before the first
        // other one. Only those are filled, and x + length is where the run ends.
        const int length = std::countr_zero(~same);
        std::memset(row + x, colour, size_t(length));
        found = true;
        return x + length;
    }
    return x;
}
#endif

#if defined(__SSE2__)
// Bit i set when byte i of the 64 at bytes equals the pattern's.
uint64_t equalBits(const uint8_t* bytes, __m128i pattern) {
    // Four 16-byte compares each give a 16-bit mask, which is shifted into its quarter of the 64
    // bits.
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        mask |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern))))
                << (16 * part);
    }
    return mask;
}
#endif

} // namespace

int findPixel(const uint8_t* row, int first, int end, uint32_t value, int bytesPerPixel,
              PixelMatch match) {
    int x = first;
    const bool equal = match == PixelMatch::Equal;
    // Only 1-byte pixels take the block loops. Each tier goes on from where the previous one
    // stopped, so the next tier sees only a leftover shorter than the previous tier's block. 2-
    // and 4-byte pixels go straight to the pixel loop.
    if (bytesPerPixel == 1) {
#if defined(RASTER_WIDE_COMPARES)
        if (hasWideCompares()) {
            bool found = false;
            x = searchForwardWide(row, x, end, uint8_t(value), match, found);
            if (found) {
                return x;
            }
        }
#endif
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(char(value));
        for (; x + 64 <= end; x += 64) {
            const uint64_t same = equalBits(row + x, pattern);
            const uint64_t hits = equal ? same : ~same;
            if (hits != 0) {
                return x + std::countr_zero(hits);
            }
        }
#endif
        // Byte order in memory matches bit order in the word only on little-endian machines.
        // Elsewhere this tier is left out and the pixel loop does the rest.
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
                    // The little-endian load puts byte 0 in the lowest bits, so bit / 8 is the
                    // byte's offset. Example: lowest set bit 23 gives x + 2. For Different, any
                    // set bit of the difference marks a byte that differs.
                    return x + std::countr_zero(hits) / 8;
                }
            }
        }
    }
    // The last pixels, or every pixel when pixels are wider than 1 byte, are compared whole.
    for (; x < end; ++x) {
        if ((loadPixel(row + size_t(x) * size_t(bytesPerPixel), bytesPerPixel) == value) == equal) {
            return x;
        }
    }
    return end;
}

int findDifferentBackward(const uint8_t* row, int last, int begin, uint32_t value,
                          int bytesPerPixel) {
    // The walk goes from last down to begin, with the same tiers as findPixel in mirror order.
    int x = last;
    if (bytesPerPixel == 1) {
#if defined(RASTER_WIDE_COMPARES)
        if (hasWideCompares()) {
            bool found = false;
            x = searchBackwardWide(row, x, begin, uint8_t(value), found);
            if (found) {
                return x;
            }
        }
#endif
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(char(value));
        for (; x - 63 >= begin; x -= 64) {
            const uint64_t different = ~equalBits(row + x - 63, pattern);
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
                    // Byte x is the highest byte of the word, so the leading zeros divided by 8
                    // count the equal bytes above the first differing one. Example: highest set
                    // bit 47 gives 16 / 8 = 2, so x - 2.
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
    // begin - 1 means every pixel from begin to last equals value.
    return begin - 1;
}

int replaceRun(uint8_t* row, int first, int end, uint8_t value, uint8_t colour) {
    int x = first;
#if defined(RASTER_WIDE_COMPARES)
    if (hasWideCompares()) {
        bool found = false;
        x = replaceRunWide(row, x, end, value, colour, found);
        if (found) {
            return x;
        }
    }
#endif
    // The rest of the run is found first and then filled in one memset. If the pixel at x already
    // differs, runEnd is x, nothing is written, and x is returned.
    const int runEnd = findPixel(row, x, end, value, 1, PixelMatch::Different);
    std::memset(row + x, colour, size_t(runEnd - x));
    return runEnd;
}

} // namespace machine::raster
