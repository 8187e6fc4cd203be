#include "imagefiles/targa_hooks.h"

#include "imagefiles/targa_reader.h"

// Set from the start, so a reader called before the first derived-state reset works.
TargaLoader rawTargaLoader = host_loadrawtargaiamge;
TargaLoader runLengthTargaLoader = load_rle_targa_image;

void resetTargaRowHooks() {
    rawTargaLoader = host_loadrawtargaiamge;
    runLengthTargaLoader = load_rle_targa_image;
}
