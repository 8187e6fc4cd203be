/*
 * Translates between the key names a script uses and keystrokes, both ways. keyStrokeForName tries
 * the fixed table case-insensitively, then F1 to F10, then Ctrl+letter, then a decimal ASCII:SCAN
 * pair. scriptTextForKey prefers the bare character when keyStrokeForCharacter would give exactly
 * that keystroke. Otherwise it writes the first of the same name forms that fits, and ASCII:SCAN
 * is its last resort.
 */
#include "host/key_names.h"

#include <charconv>

namespace host {

namespace {

struct KeyName {
    const char* name;
    KeyStroke key;
};

// Ctrl+letter and the function keys are built from their runs of scan codes.
constexpr KeyName keyNames[] = {
    {"Enter", {13, scan::enter}}, {"Backspace", {8, scan::backspace}},
    {"Esc", {27, scan::escape}},  {"Space", {' ', scan::space}},
    {"Tab", {9, scan::tab}},      {"Shift+Tab", {0, scan::tab}}, // an extended key on the PC
    {"Up", {0, scan::up}},        {"Down", {0, scan::down}},
    {"Left", {0, scan::left}},    {"Right", {0, scan::right}},
    {"Home", {0, scan::home}},    {"End", {0, scan::end}},
    {"PgUp", {0, scan::pageUp}},  {"PgDn", {0, scan::pageDown}},
    {"Ins", {0, scan::insert}},   {"Del", {0, scan::del}},
    {"F11", {0, scan::f11}},      {"F12", {0, scan::f12}},
};

bool sameKey(const KeyStroke& first, const KeyStroke& second) {
    return first.ascii == second.ascii && first.scanCode == second.scanCode;
}

char upperCase(char character) {
    return character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character;
}

// Case is folded for a to z only, so "ctrl+s" matches "Ctrl+S" but other bytes must match exactly.
bool sameName(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (upperCase(first[index]) != upperCase(second[index])) {
            return false;
        }
    }
    return true;
}

// Accepts only a whole decimal number from 0 to 255: "10" gives 10, while "", "1x", "300" and "-1"
// give nothing. from_chars takes no leading '+', so "+5" fails too.
std::optional<int> byteNumber(std::string_view text) {
    int value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 255) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<KeyStroke> keyStrokeForName(std::string_view name) {
    for (const KeyName& entry : keyNames) {
        if (sameName(name, entry.name)) {
            return entry.key;
        }
    }
    // F1 to F10
    if (name.size() >= 2 && upperCase(name[0]) == 'F') {
        if (std::optional<int> number = byteNumber(name.substr(1));
            number && *number >= 1 && *number <= 10) {
            return KeyStroke{0, scan::f1 + *number - 1};
        }
    }
    // Ctrl+letter: the control character with the letter's scan code
    if (name.size() == 6 && sameName(name.substr(0, 5), "Ctrl+")) {
        char letter = upperCase(name[5]);
        if (letter >= 'A' && letter <= 'Z') {
            return KeyStroke{letter - 'A' + 1, scanCodeOfKeyCap(letter)};
        }
    }
    // ASCII:SCAN, both decimal
    if (std::size_t colon = name.find(':'); colon != std::string_view::npos) {
        std::optional<int> ascii = byteNumber(name.substr(0, colon));
        std::optional<int> scanCode = byteNumber(name.substr(colon + 1));
        if (ascii && scanCode) {
            return KeyStroke{*ascii, *scanCode};
        }
    }
    return std::nullopt;
}

// Appends rather than concatenates: g++ 12 at -O3 warns falsely (-Wrestrict) on
// "literal" + std::string.
std::string bracketed(std::string_view name) {
    std::string text(1, '<');
    text += name;
    text += '>';
    return text;
}

std::string scriptTextForKey(const KeyStroke& key) {
    // A blank would be lost at the start of a line; "<" stays itself only where no
    // name follows it, which the writer of a script sees to.
    bool printable = key.ascii > ' ' && key.ascii < 0x7F;
    // The bare character is used only when typing it gives the same scan code: {97, 0x1E} becomes
    // "a", but {97, 0} falls through to "<97:0>".
    if (printable && sameKey(keyStrokeForCharacter(char(key.ascii)), key)) {
        return std::string(1, char(key.ascii));
    }
    // A blank arrives here and becomes "<Space>". Tab {9, tab} and Shift+Tab {0, tab} differ in
    // ASCII, so each finds its own name.
    for (const KeyName& entry : keyNames) {
        if (sameKey(entry.key, key)) {
            return bracketed(entry.name);
        }
    }
    if (key.ascii == 0 && key.scanCode >= scan::f1 && key.scanCode < scan::f1 + 10) {
        std::string name(1, 'F');
        name += std::to_string(key.scanCode - scan::f1 + 1);
        return bracketed(name);
    }
    // Ctrl+letter is written only when the scan code is that letter's key: {19, 0x1F} becomes
    // "<Ctrl+S>", while {19, 0} ends as "<19:0>".
    if (key.ascii >= 1 && key.ascii <= 26) {
        char letter = char('A' + key.ascii - 1);
        if (key.scanCode == scanCodeOfKeyCap(letter)) {
            std::string name = "Ctrl+";
            name += letter;
            return bracketed(name);
        }
    }
    std::string code = std::to_string(key.ascii);
    code += ':';
    code += std::to_string(key.scanCode);
    return bracketed(code);
}

} // namespace host
