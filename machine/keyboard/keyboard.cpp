// The keyboard buffer and the program's key services. An extended key reads as 0 and
// then its scan code, as getch() gives it on DOS. Both services are idle points.

#include "machine/pc_state.h"

namespace machine::keyboard {

namespace {

// More than the BIOS's 15 keys, so that a host typing a line ahead loses nothing.
constexpr size_t bufferCapacity = 64;

} // namespace

void storeKey(int ascii, int scanCode) {
    Buffer& buffer = pcState().keyboard;
    if (buffer.keys.size() < bufferCapacity) {
        buffer.keys.push_back({uint8_t(ascii), uint8_t(scanCode)});
    }
}

bool keyAvailable() {
    const Buffer& buffer = pcState().keyboard;
    return buffer.pendingScanCode >= 0 || !buffer.keys.empty();
}

int takeKey() {
    Buffer& buffer = pcState().keyboard;
    if (buffer.pendingScanCode >= 0) {
        const int scanCode = buffer.pendingScanCode;
        buffer.pendingScanCode = -1;
        return scanCode;
    }
    if (buffer.keys.empty()) {
        return -1;
    }
    const Key key = buffer.keys.front();
    buffer.keys.pop_front();
    if (key.ascii == 0) {
        buffer.pendingScanCode = key.scanCode;
    }
    return key.ascii;
}

} // namespace machine::keyboard

namespace pc {

bool keyWaiting() {
    idle();
    return machine::keyboard::keyAvailable();
}

int readKey() {
    idle();
    while (!machine::keyboard::keyAvailable()) {
        // Without a host nothing can ever type: waiting would never end.
        if (!machine::currentHost() && !machine::inputPending()) {
            terminate(3);
        }
        idle();
    }
    return machine::keyboard::takeKey();
}

} // namespace pc
