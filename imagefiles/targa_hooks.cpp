#include "imagefiles/targa_hooks.h"

// The TGA reader installs its row hooks here; until it exists there is nothing to reset.
void resetTargaRowHooks() {}
