// Any bytes as a PGL board's command stream: the firmware must execute or skip them
// without a crash, a hang or an access out of bounds, and leave the PC's memory outside
// the board's window as it was. The first byte picks the board type and the queue the
// bytes travel through; the rest goes in batches as a host would send it.
#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace pgl = machine::pgl;
    if (size == 0) {
        return 0;
    }
    static const int types[] = {2, 6, 14, 15, 16, 17};
    machine::Config config;
    config.display = machine::DisplayKind::Pgl;
    config.pglBoard = types[data[0] % 6];
    config.pglInterface =
        data[0] & 0x80 ? machine::PglInterface::SharedMemory : machine::PglInterface::Queues;
    machine::boot(config);
    ++data;
    --size;

    auto& memory = machine::pcState().memory;
    const std::vector<uint8_t> before = memory;
    pgl::Board& board = pgl::board();
    // Every round takes bytes or delivers reply bytes; the bound only guards the target.
    for (int round = 0; size > 0 && round < 1 << 20; ++round) {
        // The reply rings are read at once, as a host that keeps up does.
        if (board.sharedMemory) {
            pc::pokeb(pgl::windowSegment, pgl::windowReplyReadIndex,
                      pc::peekb(pgl::windowSegment, pgl::windowReplyWriteIndex));
            size_t batch = 255 - pc::peekb(pgl::windowSegment, pgl::windowQueueCount);
            batch = std::min(batch, size);
            for (size_t i = 0; i < batch; ++i) {
                pc::pokeb(pgl::windowSegment, uint16_t(i), data[i]);
            }
            data += batch;
            size -= batch;
        } else {
            pgl::setQueueWord(pgl::replyReadIndexAddress,
                              pgl::queueWord(pgl::replyWriteIndexAddress));
            const uint16_t write = pgl::queueWord(pgl::hostWriteIndexAddress);
            const uint16_t read = pgl::queueWord(pgl::boardReadIndexAddress);
            size_t batch = (read - write - 1) & (pgl::queueBytes - 1);
            batch = std::min({batch, size, size_t(pgl::queueBytes - write)});
            std::memcpy(board.queueArea.data() + pgl::commandQueueAddress / 8 + write, data, batch);
            pgl::setQueueWord(pgl::hostWriteIndexAddress,
                              uint16_t((write + batch) % pgl::queueBytes));
            data += batch;
            size -= batch;
        }
        pc::idle();
    }
    machine::Frame frame;
    machine::scanout(frame);
    const uint32_t window = machine::linearAddress(pgl::windowSegment, 0);
    for (size_t i = 0; i < memory.size(); ++i) {
        if ((i < window || i >= window + pgl::windowBytes) && memory[i] != before[i]) {
            __builtin_trap();
        }
    }
    return 0;
}
