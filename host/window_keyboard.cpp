/*
 * Turns the window's key and text events into PC keystrokes. keyStrokeForKeyPress tries, in order,
 * the keys with a fixed character (Enter, Backspace, Esc, Tab), then the extended keys, then
 * Ctrl+letter, and gives nothing for every other key, whose character is expected as text instead.
 * keyStrokesForText keeps only printable ASCII bytes.
 */
#include "host/window_keyboard.h"

namespace host {

namespace {

std::optional<int> extendedScanCode(SDL_Keycode key) {
    // F11 and F12 get their own cases, so this arithmetic covers only F1 to F10 and assumes their
    // scan codes run on from scan::f1; F3, for example, gives scan::f1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return scan::f1 + int(key - SDLK_F1);
    }
    switch (key) {
    case SDLK_F11:
        return scan::f11;
    case SDLK_F12:
        return scan::f12;
    case SDLK_UP:
        return scan::up;
    case SDLK_DOWN:
        return scan::down;
    case SDLK_LEFT:
        return scan::left;
    case SDLK_RIGHT:
        return scan::right;
    case SDLK_HOME:
        return scan::home;
    case SDLK_END:
        return scan::end;
    case SDLK_PAGEUP:
        return scan::pageUp;
    case SDLK_PAGEDOWN:
        return scan::pageDown;
    case SDLK_INSERT:
        return scan::insert;
    case SDLK_DELETE:
        return scan::del;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<KeyStroke> keyStrokeForKeyPress(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyStroke{13, scan::enter};
    case SDLK_BACKSPACE:
        return KeyStroke{8, scan::backspace};
    case SDLK_ESCAPE:
        return KeyStroke{27, scan::escape};
    case SDLK_TAB:
        // Shift+Tab is an extended key on the PC.
        if (key.mod & KMOD_SHIFT) {
            return KeyStroke{0, scan::tab};
        }
        return KeyStroke{9, scan::tab};
    default:
        break;
    }
    // Extended keys come after the switch and before Ctrl+letter, so Ctrl+Home still gives the
    // Home scan code with ASCII 0.
    if (auto scanCode = extendedScanCode(key.sym)) {
        return KeyStroke{0, *scanCode};
    }
    // Ctrl+letter gives the control character; the desktop sends no text for it.
    if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        // Ctrl+C, for example: the letter is 'c', the character 'c' - 'a' + 1 = 3, and the scan
        // code is that of the C key cap.
        char letter = char('a' + (key.sym - SDLK_a));
        return KeyStroke{letter - 'a' + 1, scanCodeOfKeyCap(letter)};
    }
    return std::nullopt;
}

std::vector<KeyStroke> keyStrokesForText(const char* text) {
    std::vector<KeyStroke> keys;
    for (const char* character = text; *character != '\0'; ++character) {
        auto byte = static_cast<unsigned char>(*character);
        // Bytes of multi-byte UTF-8 sequences are all 0x80 or above, so such a character is
        // dropped one byte at a time; control characters and DEL are dropped as well.
        if (byte >= 0x20 && byte < 0x7F) {
            keys.push_back(keyStrokeForCharacter(char(byte)));
        }
    }
    return keys;
}

} // namespace host
