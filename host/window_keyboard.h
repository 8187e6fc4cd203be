// The window's keyboard as the PC's: SDL key and text events become BIOS
// keystrokes. Printable characters arrive as text (so the desktop's layout
// applies); keys without a character arrive as key presses.
#pragma once

#include "host/key_codes.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace host {

// The keystroke for a key press that produces no text: Enter, Backspace, Tab, Esc,
// Ctrl+letter, and the extended keys (ASCII 0 with the scan code). Nothing for keys
// whose character comes as text, and for modifier keys.
std::optional<KeyStroke> keyStrokeForKeyPress(const SDL_Keysym& key);

// The keystrokes for typed text (UTF-8); characters outside ASCII are dropped.
std::vector<KeyStroke> keyStrokesForText(const char* text);

} // namespace host
