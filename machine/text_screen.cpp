// The PC's 80 x 25 text screen, as the BIOS teletype writes it: what the program prints
// on standard output lands here too, so that a host can show it while the graphics
// screen hides the terminal. It keeps text through mode changes, as a terminal does.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine {

namespace {

constexpr int tabStop = 8;

TextScreen& screen() {
    return pcState().text;
}

void blankRow(int row) {
    screen().rows[std::size_t(row)].assign(textScreenColumns, ' ');
    screen().rowWrites[std::size_t(row)] = 0;
}

void scrollUp() {
    TextScreen& text = screen();
    std::rotate(text.rows.begin(), text.rows.begin() + 1, text.rows.end());
    std::rotate(text.rowWrites.begin(), text.rowWrites.begin() + 1, text.rowWrites.end());
    blankRow(textScreenRows - 1);
}

void newLine() {
    TextScreen& text = screen();
    text.cursorColumn = 0;
    if (text.cursorRow == textScreenRows - 1) {
        scrollUp();
    } else {
        ++text.cursorRow;
    }
}

void put(char character) {
    TextScreen& text = screen();
    text.rows[std::size_t(text.cursorRow)][std::size_t(text.cursorColumn)] = character;
    text.rowWrites[std::size_t(text.cursorRow)] = text.writes;
    if (++text.cursorColumn == textScreenColumns) {
        newLine();
    }
}

void teletype(char character) {
    TextScreen& text = screen();
    switch (character) {
    case '\n': // the C library's text mode makes it CR LF
        newLine();
        break;
    case '\r':
        text.cursorColumn = 0;
        break;
    case '\b':
        text.cursorColumn = std::max(0, text.cursorColumn - 1);
        break;
    case '\t':
        do {
            put(' ');
        } while (text.cursorColumn % tabStop != 0);
        break;
    case '\a':
        break;
    default:
        put(character);
        break;
    }
}

} // namespace

void writeTextScreen(const char* characters, std::size_t count) {
    ++screen().writes;
    for (std::size_t i = 0; i < count; ++i) {
        teletype(characters[i]);
    }
}

void blankTextScreen() {
    ++screen().writes;
    for (int row = 0; row < textScreenRows; ++row) {
        blankRow(row);
    }
}

void placeTextCursor(int row, int column) {
    screen().cursorRow = std::clamp(row, 0, textScreenRows - 1);
    screen().cursorColumn = std::clamp(column, 0, textScreenColumns - 1);
}

void textScreen(TextScreen& copy) {
    copy = screen();
}

} // namespace machine
