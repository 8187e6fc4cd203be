// Board memory above the frame buffer, handed out by the allocator (7E0Fh) in blocks
// aligned to 16 bytes. Nothing is ever given back: the program allocates its few
// areas once. A request the heap cannot meet gets 0, never a block that would run
// past the board's memory.

#include "machine/pc_state.h"

namespace machine::tiga {

namespace {

constexpr uint32_t blockAlignment = 16;

} // namespace

uint32_t allocate(uint32_t bytes) {
    Board& tiga = board();
    const uint32_t end = boardMemoryBytes;
    if (bytes == 0 || tiga.heapNext >= end || bytes > end - tiga.heapNext) {
        return 0;
    }
    const uint32_t start = tiga.heapNext;
    const uint32_t rounded = bytes + (blockAlignment - bytes % blockAlignment) % blockAlignment;
    tiga.heapNext = rounded > end - start ? end : start + rounded;
    tiga.allocations.push_back({start, bytes});
    return start * 8;
}

bool insideAllocation(uint32_t address, uint32_t bytes) {
    if (address % 8 != 0) {
        return false;
    }
    const uint32_t byteAddress = address / 8;
    for (const Allocation& block : board().allocations) {
        if (byteAddress >= block.byteAddress && byteAddress - block.byteAddress <= block.bytes &&
            bytes <= block.bytes - (byteAddress - block.byteAddress)) {
            return true;
        }
    }
    return false;
}

} // namespace machine::tiga
