// The names by which an event script types keys that are not plain characters:
// `<Enter>`, `<F1>`, `<Ctrl+S>`, ... and `<ASCII:SCAN>` for any keystroke at all.
#pragma once

#include "host/key_codes.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The keystroke a name between angle brackets stands for (any case); nothing when
// the name is not one (the brackets are then typed as they are).
std::optional<KeyStroke> keyStrokeForName(std::string_view name);

// How a script types this keystroke: its character when typing that character
// gives exactly this keystroke, else its name in angle brackets.
std::string scriptTextForKey(const KeyStroke& key);

} // namespace host
