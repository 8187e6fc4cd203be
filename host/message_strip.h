// The strip under the PC's screen in the window: the latest lines of the text screen,
// so that a message the program prints while the graphics screen hides the terminal
// is seen. A line shows in full for a few seconds after it was written, then fades.
// The strip lives in the window's own pixels: the PC, its screenshots and recordings
// never see it. Wall-clock time drives the fading and nothing else.
#pragma once

#include "host/text_painting.h"
#include "machine/machine.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class MessageStrip {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr int lineCount = 3;
    static constexpr auto shownInFull = std::chrono::seconds(4);
    static constexpr auto fadeTime = std::chrono::seconds(1);
    static constexpr auto fadeStep = std::chrono::milliseconds(40);

    // Takes the latest lines from the text screen: the last rows that are not blank,
    // at the cursor's row and above it. A row counts as new when a write changed it.
    void update(const machine::TextScreen& screen, Clock::time_point now);

    struct Line {
        std::string text;
        double opacity = 1.0; // 1 while shown in full, down to 0 when faded
    };
    // The lines not yet faded, oldest first.
    std::vector<Line> visibleLines(Clock::time_point now) const;
    // When the strip will next look different with no new text: the next step of a
    // fade, or the end of a line's time in full; Clock::time_point::max() for never.
    Clock::time_point nextChange(Clock::time_point now) const;

    // Height in window pixels of the strip with glyphs `textScale` times their size.
    static int height(int textScale);
    // The strip `width` window pixels wide, its lines from the top.
    machine::Frame paint(int width, int textScale, Clock::time_point now) const;

  private:
    struct Entry {
        std::string text;
        uint64_t write = 0; // the write that last changed its row
        Clock::time_point written;
    };
    std::vector<Entry> entries_; // oldest first
};

} // namespace host
