// The strip under the PC's screen: which lines of the text screen it takes, how long
// they stay, and that it paints them with the font the text screen uses.
#include "fonts/font_8x12.h"
#include "host/message_strip.h"
#include "host/text_painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::MessageStrip;
using Clock = MessageStrip::Clock;

// A text screen with these rows from the top, each written by the write of its
// number, and the cursor on the row below them.
machine::TextScreen screenWith(const std::vector<std::string>& rows, uint64_t firstWrite = 1) {
    machine::TextScreen screen;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        screen.rows[row] = rows[row] + std::string(80 - rows[row].size(), ' ');
        screen.rowWrites[row] = rows[row].empty() ? 0 : firstWrite + row;
    }
    screen.cursorRow = int(rows.size());
    screen.writes = firstWrite + rows.size();
    return screen;
}

std::vector<std::string> texts(const std::vector<MessageStrip::Line>& lines) {
    std::vector<std::string> result;
    for (const auto& line : lines) {
        result.push_back(line.text);
    }
    return result;
}

TEST(MessageStrip, TakesTheLatestLinesAboveTheCursor) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"one message",
         {"BMP: can't handle this type (4D42)"},
         {"BMP: can't handle this type (4D42)"}},
        {"the last three, oldest first", {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"blank rows are passed over", {"a", "", "b", ""}, {"a", "b"}},
        {"nothing printed", {}, {}},
    };
    const Clock::time_point now{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageStrip strip;
        strip.update(screenWith(c.rows), now);
        EXPECT_EQ(texts(strip.visibleLines(now)), c.shown);
    }
}

TEST(MessageStrip, RowsBelowTheCursorAreOldText) {
    machine::TextScreen screen = screenWith({"top", "old"});
    screen.cursorRow = 0; // the BIOS homed the cursor over what was there
    MessageStrip strip;
    strip.update(screen, Clock::time_point{});
    EXPECT_EQ(texts(strip.visibleLines(Clock::time_point{})), std::vector<std::string>{"top"});
}

TEST(MessageStrip, ALineShowsInFullThenFadesOut) {
    const Clock::time_point written{};
    MessageStrip strip;
    strip.update(screenWith({"Polygon full: were 300 vertices"}), written);
    struct Case {
        Clock::duration after;
        double opacity; // -1: gone
    };
    using std::chrono::milliseconds;
    for (const Case c : {Case{milliseconds(0), 1.0}, Case{milliseconds(3999), 1.0},
                         Case{milliseconds(4500), 0.5}, Case{milliseconds(5000), -1}}) {
        SCOPED_TRACE(std::chrono::duration_cast<milliseconds>(c.after).count());
        const auto lines = strip.visibleLines(written + c.after);
        if (c.opacity < 0) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(strip.nextChange(written + c.after), Clock::time_point::max());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NEAR(lines[0].opacity, c.opacity, 0.01);
            EXPECT_GT(strip.nextChange(written + c.after), written + c.after);
        }
    }
}

TEST(MessageStrip, OnlyNewWritesStartTheirTimeAgain) {
    using std::chrono::seconds;
    const Clock::time_point start{};
    MessageStrip strip;
    strip.update(screenWith({"old"}), start);
    // Another line printed: the old one keeps its time, the new one gets its own.
    machine::TextScreen screen = screenWith({"old", "new"});
    strip.update(screen, start + seconds(3));
    EXPECT_EQ(texts(strip.visibleLines(start + seconds(6))), std::vector<std::string>{"new"});
    // The same row written again (the rest of a message printed in two parts) is new.
    screen.rows[1].replace(0, 12, "new and more");
    screen.rowWrites[1] = screen.writes = 9;
    strip.update(screen, start + seconds(5));
    EXPECT_EQ(texts(strip.visibleLines(start + seconds(8))),
              std::vector<std::string>{"new and more"});
}

// The glyph cell of `character` at (x, y) of `frame`: whether each pixel differs
// from the strip's background, as the font's bits say it should.
void expectGlyph(const machine::Frame& frame, int x, int y, char character) {
    const uint8_t* background = &frame.rgb[0];
    for (int row = 0; row < host::glyphHeight; ++row) {
        for (int column = 0; column < host::glyphWidth; ++column) {
            const uint8_t* pixel =
                &frame.rgb[(std::size_t(y + row) * frame.width + x + column) * 3];
            const bool lit = (fontData8x12[uint8_t(character) * 12 + row] & (0x80 >> column)) != 0;
            EXPECT_EQ(pixel[0] != background[0], lit)
                << "'" << character << "' row " << row << " column " << column;
        }
    }
}

TEST(MessageStrip, PaintsItsLinesWithTheFont) {
    const Clock::time_point now{};
    MessageStrip strip;
    strip.update(screenWith({"BMP: bad", "B"}), now);
    const machine::Frame frame = strip.paint(640, 1, now);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, MessageStrip::height(1));
    const std::string first = "BMP: bad";
    for (std::size_t i = 0; i < first.size(); ++i) {
        expectGlyph(frame, 2 + int(i) * 8, 2, first[i]);
    }
    expectGlyph(frame, 2, 2 + 12, 'B');
}

} // namespace
