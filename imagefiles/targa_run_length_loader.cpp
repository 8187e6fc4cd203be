#include "imagefiles/block_output.h"
#include "imagefiles/targa_context.h"
#include "imagefiles/targa_reader.h"
#include "imagefiles/true_colour_output.h"
#include "machine/pc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace targa;

namespace {

constexpr uint16_t topToBottomBit = 0x20;
constexpr uint8_t runBit = 0x80;

// A packet may run on past the end of a row, so its state outlives the row.
struct Packet {
    int remaining = 0;
    bool run = false;
    uint8_t runTriplet[3] = {};
};

void fillRow(Packet& packet, uint8_t* triplets, int width, int bytesPerPixel) {
    uint8_t pixel[4];
    for (int i = 0; i < width; ++i) {
        if (packet.remaining == 0) {
            uint8_t header;
            readPaddedBytes(&header, 1);
            packet.run = (header & runBit) != 0;
            packet.remaining = (header & 0x7F) + 1;
            if (packet.run) {
                readPaddedBytes(pixel, size_t(bytesPerPixel));
                pixelToTriplet(pixel, bytesPerPixel, packet.runTriplet);
            }
        }
        if (packet.run) {
            std::memcpy(triplets, packet.runTriplet, 3);
        } else {
            readPaddedBytes(pixel, size_t(bytesPerPixel));
            pixelToTriplet(pixel, bytesPerPixel, triplets);
        }
        triplets += 3;
        --packet.remaining;
    }
}

// Once the file has ended every new packet, run or literal, gives the padding colour;
// only a run whose value was read in time can still give another.
bool onlyPaddingFollows(const Packet& packet, const uint8_t padding[3]) {
    return context.fileEnded && (packet.remaining == 0 || !packet.run ||
                                 std::memcmp(packet.runTriplet, padding, 3) == 0);
}

[[noreturn]] void failAllocation(const char* message) {
    std::printf("%s", message);
    pc::terminate(1);
}

} // namespace

// Neither origin field is used: the image lands where it was placed. Right-to-left
// images are drawn left to right all the same.
int16_t load_rle_targa_image(int16_t, int16_t, int16_t width, int16_t height, int16_t pixelDepth,
                             int16_t descriptor) {
    const bool bottomToTop = (descriptor & topToBottomBit) == 0;
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const int16_t placement = context.place(width, height);
    if (placement != 0) {
        return placement;
    }
    std::unique_ptr<uint8_t[]> rowTriplets(new (std::nothrow) uint8_t[3 * size_t(width)]);
    if (!rowTriplets) {
        failAllocation("can't malloc inbuf\n");
    }
    std::unique_ptr<uint8_t[]> outputRow(new (std::nothrow) uint8_t[size_t(width)]);
    if (!outputRow) {
        failAllocation("can't malloc outbuf\n");
    }

    const int bytesPerPixel = runLengthBytesPerPixel(pixelDepth);
    uint8_t padding[3];
    paddingTriplet(bytesPerPixel, padding);
    int y = bottomToTop ? height - 1 : 0;
    const int step = bottomToTop ? -1 : 1;
    Packet packet;
    for (int row = 0; row < height; ++row, y += step) {
        if (onlyPaddingFollows(packet, padding)) {
            showUniformRows(imageOriginX, imageOriginY + y, step, height - row, width, padding);
            break;
        }
        fillRow(packet, rowTriplets.get(), width, bytesPerPixel);
        showTrueColourBlock(imageOriginX, imageOriginY + y, width, 1, rowTriplets.get(),
                            outputRow.get(), BlockNarration::Quiet);
    }
    return 0;
}
