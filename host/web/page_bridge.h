// What the page's own script gives the program's host in the browser (page_bridge.js).
// Three of these return to the browser and come back later (Asyncify): the program's
// call stack waits, unwound, while the page handles its events and draws.
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// Returns when the page asks for a run (at load, after "start again", or from a test).
void pageAwaitStart();
// Lets the browser run what is due (events, a frame) and comes back at once.
void pageYield();
// Returns when the page has input for the PC, or after `milliseconds`.
void pageWaitForInput(double milliseconds);

// Text the page has for the host, one channel at a time. Returns its length in bytes;
// writes it, with a terminating zero, only when `capacity` exceeds that length, and
// then the input channel is emptied.
enum PageChannel { pageStartArguments = 0, pageScript = 1, pageInput = 2 };
int pageTakeText(int channel, char* buffer, int capacity);

// A new picture for the canvas, 4 bytes a pixel (red, green, blue, 255), rows top to
// bottom. The page draws it at its next animation frame.
void pagePresent(const uint8_t* rgba, int width, int height);
// The run ended with this exit status; the page draws the last picture at once.
void pageRunEnded(int status);
}

namespace host {

// The text of one channel, taken.
inline std::string takePageText(int channel) {
    const int length = pageTakeText(channel, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::string text(size_t(length) + 1, '\0');
    pageTakeText(channel, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

} // namespace host
