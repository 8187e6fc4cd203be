// The keyboard buffer: keys the host typed wait here until the program reads them.
#pragma once

#include <cstdint>
#include <deque>

namespace machine::keyboard {

struct Key {
    uint8_t ascii = 0; // 0 for an extended key
    uint8_t scanCode = 0;
};

struct Buffer {
    std::deque<Key> keys;
    // The scan code of an extended key whose 0 the program has read already.
    int pendingScanCode = -1;
};

// keyboard.cpp
void storeKey(int ascii, int scanCode);
bool keyAvailable();
int takeKey();

} // namespace machine::keyboard
