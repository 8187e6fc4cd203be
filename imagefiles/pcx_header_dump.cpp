/*
 * Prints a parsed PCX header field by field to standard output for the reader's verbose mode, each
 * line labelled with the byte offsets that field has in the file.
 */
#include "imagefiles/pcx_context.h"

#include <cstdio>

namespace pcx {

void dumpHeader(const PcxHeader& header) {
    std::printf("PCX File\n\n");
    std::printf("Byte 0      Manufacturer = %d\n", header.manufacturer);
    std::printf("Byte 1      Version = %d\n", header.version);
    std::printf("Byte 2      Encoding = %d\n", header.encoding);
    std::printf("Byte 3      Bits = %d\n", header.bitsPerPixel);
    // The window bounds are inclusive, so the image is xMax - xMin + 1 pixels wide and yMax - yMin
    // + 1 high.
    std::printf("Bytes 4-11  Window = %d, %d, %d, %d\n", header.xMin, header.yMin, header.xMax,
                header.yMax);
    std::printf("Bytes 12-13 HRes = %d\n", header.horizontalResolution);
    std::printf("Bytes 14-15 VRes = %d\n", header.verticalResolution);
    std::printf("Bytes 16-63 Colormap:\n");
    for (int line = 0; line < 4; ++line) {
        const uint8_t* b = header.colourMap + 12 * line;
        std::printf("  %02x %02x %02x    %02x %02x %02x    %02x %02x %02x    %02x %02x %02x\n",
                    b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11]);
    }
    std::printf("Byte 64     Reserved = %d\n", header.reserved);
    std::printf("Byte 65     NPlanes = %d\n", header.planes);
    std::printf("Bytes 66-67 Bytes = %d\n", header.bytesPerLine);
    std::printf("Byte 68     Palette = %d\n", header.paletteInfo);
}

} // namespace pcx
