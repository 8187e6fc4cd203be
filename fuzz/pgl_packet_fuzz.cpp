// Any bytes as a PGL board's command stream: the firmware must execute or skip them
// without a crash, a hang or an access out of bounds, and leave the PC's memory outside
// the board's window as it was. The first byte picks the board type and the queue the
// bytes travel through; the rest goes in batches as a host would send it. The PC boots
// once; every input gets a board fresh from its boot.
#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace pgl = machine::pgl;
    if (size == 0) {
        return 0;
    }
    static bool booted = false;
    machine::Config config;
    config.display = machine::DisplayKind::Pgl;
    if (!booted) {
        machine::boot(config);
        booted = true;
    }
    static const int types[] = {2, 6, 14, 15, 16, 17};
    config.pglBoard = types[data[0] % 6];
    config.pglInterface =
        data[0] & 0x80 ? machine::PglInterface::SharedMemory : machine::PglInterface::Queues;
    ++data;
    --size;

    machine::Pc& pc = machine::pcState();
    pc.dos.devices.clear();
    pc.dos.openDevices.clear();
    const uint32_t window = machine::linearAddress(pgl::windowSegment, 0);
    std::fill_n(pc.memory.begin() + window, pgl::windowBytes, uint8_t(0));
    pgl::bootBoard(config);
    static std::vector<uint8_t> before;
    before = pc.memory;

    pgl::Board& board = pgl::board();
    // Every round takes bytes or delivers reply bytes; the bound only guards the target.
    for (int round = 0; size > 0 && round < 1 << 20; ++round) {
        // The reply rings are read at once, as a host that keeps up does.
        size_t batch = 0;
        if (board.sharedMemory) {
            pc::pokeb(pgl::windowSegment, pgl::windowReplyReadIndex,
                      pc::peekb(pgl::windowSegment, pgl::windowReplyWriteIndex));
            batch =
                std::min<size_t>(255 - pc::peekb(pgl::windowSegment, pgl::windowQueueCount), size);
            for (size_t i = 0; i < batch; ++i) {
                pc::pokeb(pgl::windowSegment, uint16_t(i), data[i]);
            }
        } else {
            pgl::setQueueWord(pgl::replyReadIndexAddress,
                              pgl::queueWord(pgl::replyWriteIndexAddress));
            const uint16_t write = pgl::queueWord(pgl::hostWriteIndexAddress);
            const uint16_t read = pgl::queueWord(pgl::boardReadIndexAddress);
            batch = std::min({size_t((read - write - 1) & (pgl::queueBytes - 1)), size,
                              size_t(pgl::queueBytes - write)});
            // Byte by byte through the host port's data register, as a host without word
            // strings would write them.
            for (size_t i = 0; i < batch; ++i) {
                const uint32_t address = 0xFFFF0000u + pgl::commandQueueAddress + (write + i) * 8;
                pc::outpw(pgl::hostAddressLow, uint16_t(address));
                pc::outpw(pgl::hostAddressHigh, uint16_t(address >> 16));
                pc::outp(uint16_t(pgl::hostData + (address & 8 ? 1 : 0)), data[i]);
            }
            pgl::setQueueWord(pgl::hostWriteIndexAddress,
                              uint16_t((write + batch) % pgl::queueBytes));
        }
        data += batch;
        size -= batch;
        pc::idle();
    }
    machine::Frame frame;
    machine::scanout(frame);
    // Word strings over the frame buffer and past its end.
    static std::vector<uint16_t> words(4096);
    for (const uint32_t address : {0u, (pgl::frameBufferBytes - 1024) * 8}) {
        pc::outpw(pgl::hostAddressLow, uint16_t(address));
        pc::outpw(pgl::hostAddressHigh, uint16_t(address >> 16));
        pc::inpwString(pgl::hostData, words.data(), uint32_t(words.size()));
        pc::outpw(pgl::hostAddressLow, uint16_t(address));
        pc::outpw(pgl::hostAddressHigh, uint16_t(address >> 16));
        pc::outpwString(pgl::hostData, words.data(), uint32_t(words.size()));
    }
    if (std::memcmp(pc.memory.data(), before.data(), window) != 0 ||
        std::memcmp(pc.memory.data() + window + pgl::windowBytes,
                    before.data() + window + pgl::windowBytes,
                    pc.memory.size() - window - pgl::windowBytes) != 0) {
        __builtin_trap();
    }
    // Whatever the input built is let go now, so that its allocations and frees balance:
    // libFuzzer takes a run that ends with more of them as a leak and runs it again.
    board = pgl::Board{};
    machine::forgetGraphicsFrame();
    return 0;
}
