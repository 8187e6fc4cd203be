// The "load" and "save" commands: the file selector chooses the file, which goes to the
// reader or writer of its kind; the palette follows what was loaded, and what cannot be
// done is told in a message box.
#pragma once

#include <cstdint>

struct MenuItem;

// Both upper-case the name in place and return 0.
int16_t load_image_file(char* name);
int16_t save_image_file(char* name);

int16_t loadFileItem(MenuItem* item);
int16_t saveFileItem(MenuItem* item);
