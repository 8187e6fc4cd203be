// The palette slots. The board keeps 4 bytes an entry (red, green, blue and a byte of
// its own); the program's callers hand over and take back 3-byte triplets.
#include <algorithm>
#include <cstring>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

constexpr int boardEntryBytes = 4;

// The entries start to start + count - 1 that exist, as a range of indices.
struct EntryRange {
    int first, end;
};

EntryRange paletteRange(int count, int start, int entries) {
    const int first = std::max(start, 0);
    const int end = std::min(start + std::max(count, 0), entries);
    return EntryRange{first, std::max(first, end)};
}

} // namespace

void setPaletteEntry(int16_t index, int16_t red, int16_t green, int16_t blue) {
    // Each component goes as its byte sign-extended to a word.
    plainRequest(
        codePaletteEntry,
        {longWord(index), word(int8_t(red)), word(int8_t(green)), word(int8_t(blue)), word(0)},
        entryPlainPaletteRequest);
}

void setPaletteRange(int16_t count, int16_t start, const uint8_t* triplets) {
    if (triplets == nullptr || count <= 0) {
        return;
    }
    // The board reads 4 bytes an entry: the caller's triplets are spread into a buffer
    // of our own, so that nothing past the caller's count x 3 bytes is read.
    const int entries = std::min<int>(count, paletteCapacity);
    uint8_t boardEntries[paletteCapacity * boardEntryBytes];
    for (int i = 0; i < entries; ++i) {
        uint8_t* entry = boardEntries + i * boardEntryBytes;
        entry[0] = triplets[3 * i];
        entry[1] = triplets[3 * i + 1];
        entry[2] = triplets[3 * i + 2];
        entry[3] = 0;
    }
    TypedRequest(codeWritePalette)
        .immediate32(uint32_t(entries))
        .immediate32(uint32_t(int32_t(start)))
        .data(boardEntries, uint16_t(entries * boardEntryBytes))
        .send(entryPaletteWrite);
}

void getPaletteEntry(int16_t index, uint8_t* rgb) {
    if (rgb == nullptr) {
        return;
    }
    uint8_t fourth = 0;
    TypedRequest(codeReadPaletteEntry)
        .immediate32(uint32_t(int32_t(index)))
        .reply(&rgb[0], 1)
        .reply(&rgb[1], 1)
        .reply(&rgb[2], 1)
        .reply(&fourth, 1)
        .send(entryPaletteEntryRead);
}

void getPaletteRange(int16_t count, int16_t start, uint8_t* triplets) {
    if (triplets == nullptr) {
        return;
    }
    const int entries = tigaState.paletteEntries;
    std::memset(tigaState.paletteBuffer, 0, sizeof tigaState.paletteBuffer);
    TypedRequest(codeReadPalette)
        .immediate16(int16_t(entries))
        .reply(tigaState.paletteBuffer, uint16_t(entries * boardEntryBytes))
        .send(entryPaletteRead);
    // The whole count: a caller that reads all 256 entries gets them all.
    const EntryRange range = paletteRange(count, start, entries);
    for (int index = range.first; index < range.end; ++index) {
        const uint8_t* entry = tigaState.paletteBuffer + index * boardEntryBytes;
        uint8_t* rgb = triplets + 3 * (index - start);
        rgb[0] = entry[0];
        rgb[1] = entry[1];
        rgb[2] = entry[2];
    }
}

} // namespace tiga
