// The dialog's drive, directory and pattern lines: drawn with their label, and edited
// key by key in place.
#pragma once

#include "ui/dialog_controls.h"

#include <cstdint>

namespace dialog {

void drawTextLine(DialogControl& control);
// The blinking "_" after the text, and the keys of one line until Return or a click;
// the list follows the new text.
int16_t editLine(DialogControl& control, int16_t x, int16_t y);

} // namespace dialog
