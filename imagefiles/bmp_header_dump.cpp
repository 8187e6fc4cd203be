#include "imagefiles/bmp_context.h"

#include <cstdio>

namespace bmp {

// The 32-bit fields are shown as the signed numbers they were declared as.
void dumpHeader(const BmpHeader& header) {
    std::printf("Bitmap Header:\n");
    std::printf("  Type %x\n", header.type);
    std::printf("  Bitmap Length %ld\n", long(int32_t(header.fileSize)));
    std::printf("  Bits Offset %ld\n", long(int32_t(header.bitsOffset)));
    std::printf("  Header:\n");
    std::printf("    Bitmap Header Size %ld\n", long(int32_t(header.infoSize)));
    std::printf("    Width, Height   %ld,%ld\n", long(int32_t(header.width)),
                long(int32_t(header.height)));
    std::printf("    Planes %d\n", header.planes);
    std::printf("    Bits per Plane %d\n", header.bitsPerPixel);
}

} // namespace bmp
