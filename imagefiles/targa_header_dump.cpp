/*
 * Prints a TGA header for verbose loading. Each numeric field is followed, for the colour map type
 * and image type, by a name from a fixed switch. The pixel order is taken from two descriptor
 * bits, and the letters and digits of the image ID are printed. The text screen is cleared first
 * when the load options supply a routine for it.
 */
#include "imagefiles/targa_context.h"

#include <cctype>
#include <cstdio>

namespace targa {

namespace {

const char* colourMapTypeName(int type) {
    switch (type) {
    case 0:
        return "(No Color Map Data Included)";
    case 1:
        return "(Color Map Data Included)";
    default:
        return "(Unknown Type)";
    }
}

const char* imageTypeName(int type) {
    switch (type) {
    case 0:
        return "(No Image Data Included)";
    case 1:
        return "(Uncompressed, Color-Mapped Image)";
    case 2:
        return "(Uncompressed, True-Color Image)";
    case 3:
        return "(Uncompressed, Black and White Image)";
    case 9:
        return "(Run-Length Encoded, Color-Mapped Image)";
    case 10:
        return "(Run-Length Encoded, True-Color Image)";
    case 11:
        return "(Run-Length Encoded, Black and White Image)";
    default:
        return "(Unknown Image Type)";
    }
}

// Descriptor bits 4 (right to left) and 5 (top to bottom) taken as one number.
const char* pixelArrangementName(int descriptor) {
    static const char* const names[4] = {"Bottom Left", "Bottom Right", "Top Left", "Top Right"};
    // Descriptor 0x28 gives (0x28 >> 4) & 3 = 2, "Top Left"; the mask keeps the index within the
    // four names whatever the upper bits hold.
    return names[(descriptor >> 4) & 3];
}

} // namespace

void dumpHeader(const char* name, const TargaHeader& header, const uint8_t* imageId,
                const LoadOptions& options) {
    if (options.clearTextScreen != nullptr) {
        options.clearTextScreen();
    }
    std::printf("\nFile Name: %s", name);
    std::printf("\nFile Type: %s", "TGA Standard");
    std::printf("\nID length: %d", header.idLength);
    std::printf("\nColor Map Type: %d ", header.colourMapType);
    std::printf("%s", colourMapTypeName(header.colourMapType));
    std::printf("\nImage Type: %d ", header.imageType);
    std::printf("%s", imageTypeName(header.imageType));
    std::printf("\nColor Map Spec");
    std::printf("\n\tFirst Entry Index:    %5d", header.firstEntryIndex);
    std::printf("\n\tColor-map Length:     %5d", header.colourMapLength);
    std::printf("\n\tColor-map Entry Size: %5d", header.colourMapEntrySize);
    std::printf("\nImage Spec");
    std::printf("\n\tX-origin of Image: %5d", header.xOrigin);
    std::printf("\n\tY-origin of Image: %5d", header.yOrigin);
    std::printf("\n\tImage Width:       %5d", header.width);
    std::printf("\n\tImage Height:      %5d", header.height);
    std::printf("\n\tPixel Depth:       %5d", header.pixelDepth);
    // The low four bits; 0x28 gives 8.
    std::printf("\nNo. of Overlay Bits: %d", header.descriptor & 15);
    std::printf("\nPixel Arrangement: %s", pixelArrangementName(header.descriptor));
    // Needs both an ID length and the caller's bytes, and reads idLength bytes from imageId.
    if (header.idLength != 0 && imageId != nullptr) {
        std::printf("\nImage ID\n\t");
        for (int i = 0; i < header.idLength; ++i) {
            // Other bytes, spaces and control codes included, are skipped rather than printed.
            if (std::isalnum(imageId[i])) {
                std::putchar(imageId[i]);
            }
        }
    }
    std::printf("\n");
}

} // namespace targa
