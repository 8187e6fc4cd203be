// The file selector dialog of "load" and "save": drive, directory and pattern lines, a
// scrolling list of names, and "OK" and "Cancel".
#pragma once

#include <cstdint>

struct MenuItem;

// Finds the drives, reads the current directory and lays the dialog out (start-up).
void prepareFileSelector();
// Sizes the dialog from the current font (start-up and every font change).
void layoutFileSelector();
int16_t loadFileItem(MenuItem* item);
int16_t saveFileItem(MenuItem* item);
