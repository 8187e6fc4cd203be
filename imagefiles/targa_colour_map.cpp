#include "gfx/palette.h"
#include "imagefiles/targa_context.h"

namespace targa {

// Entries land in the palette's channel tables from the first entry index on; those
// that would lie past entry 255 are read and dropped. Indices the map leaves out
// keep the colours the tables had.
void loadColourMap(TargaContext& context) {
    for (int i = 0; i < 256; ++i) {
        context.colourMap[i][0] = uint8_t(paletteBlue[i]);
        context.colourMap[i][1] = uint8_t(paletteGreen[i]);
        context.colourMap[i][2] = uint8_t(paletteRed[i]);
    }
    const TargaHeader& header = context.header;
    const int entryBytes = header.colourMapEntrySize == 32 ? 4 : 3;
    for (int i = 0; i < header.colourMapLength; ++i) {
        uint8_t entry[4];
        readPaddedBytes(context, entry, size_t(entryBytes));
        const int index = header.firstEntryIndex + i;
        if (index < 256) {
            context.colourMap[index][0] = entry[0];
            context.colourMap[index][1] = entry[1];
            context.colourMap[index][2] = entry[2];
            context.sink.colourMapEntry(index, entry[2], entry[1], entry[0]);
        }
    }
    context.colourMapLoaded = true;
}

} // namespace targa
