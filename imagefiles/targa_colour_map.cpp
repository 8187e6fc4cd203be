#include "gfx/palette.h"
#include "imagefiles/targa_context.h"

namespace targa {

// Entries land in the current palette's channel tables from the first entry index
// on; those that would lie past entry 255 are read and dropped.
void loadColourMap(const TargaHeader& header) {
    const int entryBytes = header.colourMapEntrySize == 32 ? 4 : 3;
    for (int i = 0; i < header.colourMapLength; ++i) {
        uint8_t entry[4];
        readPaddedBytes(entry, size_t(entryBytes));
        const int index = header.firstEntryIndex + i;
        if (index < 256) {
            paletteBlue[index] = entry[0];
            paletteGreen[index] = entry[1];
            paletteRed[index] = entry[2];
        }
    }
}

} // namespace targa
