/*
 * Maps characters to BIOS keystrokes through a table of US key caps listed by scan code.
 * keyStrokeForCharacter looks for a key whose plain or shifted face is the character and pairs
 * that key's scan code with the character's code. Enter, Backspace, Tab and Esc get their named
 * scan codes; any other character gets scan code 0. scanCodeOfKeyCap answers only for letters and
 * digits, folding upper case to lower case first.
 */
#include "host/key_codes.h"

namespace host {

namespace {

// Keys of the US layout, unshifted and shifted, by scan code.
struct KeyCap {
    int scanCode;
    char plain;
    char shifted;
};

constexpr KeyCap keyCaps[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

} // namespace

KeyStroke keyStrokeForCharacter(char character) {
    // The table is searched before the control characters, so a blank gets 0x39 from its entry.
    // '!' matches the shifted face of 0x02 and gives {33, 0x02}.
    for (const KeyCap& cap : keyCaps) {
        if (cap.plain == character || cap.shifted == character) {
            return {static_cast<unsigned char>(character), cap.scanCode};
        }
    }
    switch (character) {
    case '\r':
        return {13, scan::enter};
    case '\b':
        return {8, scan::backspace};
    case '\t':
        return {9, scan::tab};
    case 27:
        return {27, scan::escape};
    default:
        // Going through unsigned char makes bytes above 127 come out as 128..255 rather than as
        // negative codes.
        return {static_cast<unsigned char>(character), 0};
    }
}

int scanCodeOfKeyCap(char character) {
    // 'S' becomes 's', whose plain face sits on 0x1F. Punctuation is turned away below even when
    // the table has it, so ';' gives 0.
    if (character >= 'A' && character <= 'Z') {
        character = char(character - 'A' + 'a');
    }
    bool letterOrDigit =
        (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
    if (!letterOrDigit) {
        return 0;
    }
    for (const KeyCap& cap : keyCaps) {
        if (cap.plain == character) {
            return cap.scanCode;
        }
    }
    return 0;
}

} // namespace host
