/*
 * Keeps up to lineCount of the text screen's latest non-blank lines, read upward from the cursor
 * row, each with the time it was first seen, and paints them onto a strip where each line fades
 * out. update() refreshes those entries from the screen. visibleLines, nextChange and paint read
 * only the entries and the time they are given. A line keeps its first time while both its text
 * and its row's write count are unchanged, so seeing the same screen again does not restart its
 * fade.
 */
#include "host/message_strip.h"

#include <algorithm>

namespace host {

namespace {

constexpr int margin = 2; // window pixels around the lines, at text scale 1
constexpr Rgb background{24, 24, 24};
constexpr Rgb textColour{230, 230, 230};

std::string withoutTrailingBlanks(std::string text) {
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and update skips the row.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

uint8_t mix(uint8_t from, uint8_t to, double amount) {
    // Adding 0.5 before truncating rounds to the nearest value: from 24 to 230 at 0.5 gives 24 +
    // 103 + 0.5, which becomes 127.
    return uint8_t(from + (double(to) - double(from)) * amount + 0.5);
}

} // namespace

void MessageStrip::update(const machine::TextScreen& screen, Clock::time_point now) {
    std::vector<Entry> latest;
    // Rows below the cursor are ignored. The min keeps a cursor past the last row inside the
    // screen.
    const int lastRow = std::min<int>(screen.cursorRow, int(screen.rows.size()) - 1);
    for (int row = lastRow; row >= 0 && int(latest.size()) < lineCount; --row) {
        std::string text = withoutTrailingBlanks(screen.rows[std::size_t(row)]);
        if (text.empty()) {
            continue;
        }
        // A row whose write count changed counts as new even with the same text, so its time
        // restarts at now.
        const uint64_t write = screen.rowWrites[std::size_t(row)];
        auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.write == write && entry.text == text;
        });
        latest.push_back({std::move(text), write, known != entries_.end() ? known->written : now});
    }
    // Rows were collected bottom-up, so they are reversed to put the oldest line at the top.
    std::reverse(latest.begin(), latest.end());
    entries_ = std::move(latest);
}

std::vector<MessageStrip::Line> MessageStrip::visibleLines(Clock::time_point now) const {
    std::vector<Line> lines;
    for (const Entry& entry : entries_) {
        const Clock::duration age = now - entry.written;
        if (age >= shownInFull + fadeTime) {
            continue;
        }
        double opacity = 1.0;
        // Opacity falls linearly from 1 at shownInFull to 0 at shownInFull + fadeTime; halfway
        // through the fade it is 0.5.
        if (age > shownInFull) {
            opacity = 1.0 - std::chrono::duration<double>(age - shownInFull) /
                                std::chrono::duration<double>(fadeTime);
        }
        lines.push_back({entry.text, opacity});
    }
    return lines;
}

MessageStrip::Clock::time_point MessageStrip::nextChange(Clock::time_point now) const {
    // time_point::max() means nothing will change. A fading line asks for a repaint every
    // fadeStep, and a line not yet fading asks for one at the start of its fade.
    Clock::time_point next = Clock::time_point::max();
    for (const Entry& entry : entries_) {
        const Clock::time_point fadeStart = entry.written + shownInFull;
        if (now < fadeStart) {
            next = std::min(next, fadeStart);
        } else if (now < fadeStart + fadeTime) {
            next = std::min(next, now + fadeStep);
        }
    }
    return next;
}

int MessageStrip::height(int textScale) {
    return (lineCount * glyphHeight + 2 * margin) * textScale;
}

machine::Frame MessageStrip::paint(int width, int textScale, Clock::time_point now) const {
    // Lines are laid out from the top, one glyph height apart. A line faded out completely is left
    // out, and the lines after it move up.
    machine::Frame frame = blankFrame(width, height(textScale), background);
    int y = margin * textScale;
    for (const Line& line : visibleLines(now)) {
        const Rgb colour{mix(background.red, textColour.red, line.opacity),
                         mix(background.green, textColour.green, line.opacity),
                         mix(background.blue, textColour.blue, line.opacity)};
        paintText(frame, margin * textScale, y, line.text, colour, textScale);
        y += glyphHeight * textScale;
    }
    return frame;
}

} // namespace host
