#include "ui/file_selector_layout.h"

// The file selector dialog sizes itself from the font here once it exists.
void layoutFileSelector() {}
