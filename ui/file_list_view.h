// The dialog's list of names and its scrolling: the list with its selection, the
// scroll bar and its thumb, the two arrows, and choosing an entry.
#pragma once

#include "ui/dialog_controls.h"

#include <cstdint>

namespace dialog {

void drawList(DialogControl& list);
void drawScrollBar(DialogControl& bar);
// Reads the list anew and shows it.
void rescanAndRedraw();
// A click on the selected entry chooses it; a click on another selects it, and enters
// it at once when it is a directory or drive.
int16_t clickList(DialogControl& list, int16_t x, int16_t y);
int16_t clickUp(DialogControl& arrow, int16_t x, int16_t y);
int16_t clickDown(DialogControl& arrow, int16_t x, int16_t y);
int16_t clickBar(DialogControl& bar, int16_t x, int16_t y);

} // namespace dialog
