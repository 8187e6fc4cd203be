// The firmware's run loop. It delivers what is left of a reply first, and takes no new
// bytes while a reply still waits for room in the ring: a board whose host does not
// read its replies stops there. Then it takes bytes from the active command queue (the
// window's or the host-port queue) into the packet being assembled, as many as the
// packet still needs, and executes each packet once it is whole; a packet split across
// batches simply waits for its next bytes. An unknown opcode is skipped as one byte.
// Every run ends: a run only executes what is queued, and queues are bounded.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::pgl {

namespace {

size_t takeBytes(uint8_t* destination, size_t most) {
    return board().sharedMemory ? takeWindowBytes(destination, most)
                                : takeQueueBytes(destination, most);
}

// True when the reply is out in full.
bool deliverReply() {
    Board& pgl = board();
    const size_t left = pgl.pendingReply.size() - pgl.pendingReplySent;
    if (left > 0) {
        const size_t room = pgl.sharedMemory ? windowReplyRoom() : queueReplyRoom();
        const size_t count = std::min(left, room);
        const uint8_t* bytes = pgl.pendingReply.data() + pgl.pendingReplySent;
        if (pgl.sharedMemory) {
            putWindowReply(bytes, count);
        } else {
            putQueueReply(bytes, count);
        }
        pgl.pendingReplySent += count;
    }
    if (pgl.pendingReplySent < pgl.pendingReply.size()) {
        return false;
    }
    pgl.pendingReply.clear();
    pgl.pendingReplySent = 0;
    return true;
}

// One step: false when there is nothing more to do now.
bool step() {
    Board& pgl = board();
    if (!deliverReply() || !pgl.consuming) {
        return false;
    }
    std::vector<uint8_t>& packet = pgl.packet;
    const size_t needed = packet.empty() ? 1 : packetLength(packet, pgl.type);
    if (needed == 0) {
        tracePacket(packet); // unknown opcode: the byte alone
        packet.clear();
        return true;
    }
    if (packet.size() < needed) {
        const size_t have = packet.size();
        packet.resize(needed);
        const size_t taken = takeBytes(packet.data() + have, needed - have);
        packet.resize(have + taken);
        return taken > 0;
    }
    executePacket(packet);
    packet.clear();
    return true;
}

} // namespace

void runFirmware() {
    Board& pgl = board();
    if (!pgl.present || pgl.firmwareRunning) {
        return;
    }
    pgl.firmwareRunning = true;
    while (step()) {
    }
    pgl.firmwareRunning = false;
}

void queueReply(const uint8_t* bytes, size_t count) {
    board().pendingReply.insert(board().pendingReply.end(), bytes, bytes + count);
}

} // namespace machine::pgl
