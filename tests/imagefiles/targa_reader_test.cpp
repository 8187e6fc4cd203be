// The TGA reader against files written by Pillow, checked against Pillow's own
// decode of them, on an 8-bit and a 15-bit screen; and files that once broke it.
#include "imagefiles/targa_reader.h"

#include "gfx/dither.h"
#include "imagefiles/block_output.h"
#include "imagefiles/reader_reference.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace readerreference;

struct GoodFile {
    const char* name;
    RowOrder order;
    int rowsPerBlock; // rows the reader dithers in one call
};

// Uncompressed 24-bit top-to-bottom files go in bulk blocks; all others row by row.
const GoodFile goodFiles[] = {
    {"rgb24_bottom_up.tga", RowOrder::BottomUp, 1},
    {"rgb24_top_down.tga", RowOrder::TopDown, 32767 / (3 * 23)},
    {"rgba32_bottom_up.tga", RowOrder::BottomUp, 1},
    {"rgb16_top_down.tga", RowOrder::TopDown, 1},
    {"grey8.tga", RowOrder::BottomUp, 1},
    {"mapped8.tga", RowOrder::BottomUp, 1},
    {"rgb24_rle.tga", RowOrder::BottomUp, 1},
    {"rgba32_rle_top_down.tga", RowOrder::TopDown, 1},
    {"rgb16_rle_top_down.tga", RowOrder::TopDown, 1},
    {"grey8_rle.tga", RowOrder::BottomUp, 1},
    {"mapped8_rle.tga", RowOrder::BottomUp, 1},
};

constexpr int originX = 5, originY = 7; // odd: the dither phase starts off zero

// Fixture that reads one file onto the VESA screen the test has already started; each file needs
// startScreen before load and machine::powerOff after it.
class TargaReaderTest : public VesaScreenTest {
  protected:
    int16_t load(const std::string& folder, const std::string& name) {
        // Every file is copied under one fixed name, so each case is read through the same path on
        // drive D.
        writeFile("IMAGE.TGA", fileBytes(dataFolder() / folder / name));
        setImageOrigin(originX, originY);
        // Reset before every load, so each file's dither starts from the same noise state whatever
        // the files before it did.
        resetDitherNoise();
        // Anything the reader prints goes into printed rather than into the test log.
        CapturedStdout captured;
        // The origin set above is kept; every good file below must return 0 here.
        const int16_t result =
            readOntoScreen(process_targa_file, onDriveD("IMAGE.TGA").c_str(), keepImageOrigin);
        printed = captured.text();
        return result;
    }
    std::string printed;
};

// Compares each pixel of the image and a one-pixel frame with the expected palette indices,
// counting mismatches so a failure reports how many pixels differ.
TEST_F(TargaReaderTest, FilesOfAnotherEncoderShowOnAn8BitScreenAsTheDitherDefines) {
    for (const GoodFile& file : goodFiles) {
        SCOPED_TRACE(file.name);
        startScreen(VesaMode640x480x8);
        // reference gives the decoded image, and triplets flattens it to three bytes per pixel in
        // row-major order.
        const Decoded decoded = reference("tga", file.name);
        const std::vector<uint8_t> expected =
            dithered332(triplets(decoded), decoded.width, decoded.height, originX, originY,
                        file.order, file.rowsPerBlock);
        EXPECT_EQ(load("tga", file.name), 0);
        // One pixel of border on each side must stay as the cleared screen.
        const int width = decoded.width + 2, height = decoded.height + 2;
        // The read starts one pixel up and left of the origin, at (4, 6), and spans width+2 by
        // height+2.
        const std::vector<uint8_t> screen = readIndices(originX - 1, originY - 1, width, height);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Screen cells 1..width and 1..height map to image pixel (x-1, y-1); every frame
                // cell must read index 0.
                const bool inside = x > 0 && y > 0 && x <= decoded.width && y <= decoded.height;
                const uint8_t want =
                    inside ? expected[size_t(y - 1) * decoded.width + size_t(x - 1)] : 0;
                wrong += screen[size_t(y) * width + x] != want;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Powered off after each file, so the next startScreen begins from a cleared screen.
        machine::powerOff();
    }
}

// On the 15-bit screen each pixel must match its reference colour within 15-bit rounding, and the
// pixel just right of the top row must stay 0.
TEST_F(TargaReaderTest, FilesOfAnotherEncoderShowOnA15BitScreenWithinOneLevel) {
    for (const GoodFile& file : goodFiles) {
        SCOPED_TRACE(file.name);
        startScreen(VesaMode640x480x15);
        const Decoded decoded = reference("tga", file.name);
        const std::vector<uint8_t> colours = triplets(decoded);
        EXPECT_EQ(load("tga", file.name), 0);
        int wrong = 0;
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                const uint8_t* triplet = &colours[(size_t(y) * decoded.width + x) * 3];
                wrong += !within15BitRounding(readPixel(originX + x, originY + y), triplet);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(readPixel(originX + decoded.width, originY), 0);
        machine::powerOff();
    }
}

// Files that crashed, hung or misbehaved once; each must come back with its result.
struct MalformedFile {
    const char* name;
    // The code the reader must return: 0 for every file here but right_to_left_raw.tga, which
    // returns 1.
    int16_t result;
};

const MalformedFile malformedFiles[] = {
    {"huge_65535x65535_raw8_few_bytes.tga", 0},
    {"huge_32767x32767_raw8_few_bytes.tga", 0},
    {"huge_32767x32767_rle24_few_bytes.tga", 0},
    {"wide_32767_top_down_24.tga", 0},
    {"zero_width.tga", 0},
    {"zero_height.tga", 0},
    {"colour_map_past_entry_255.tga", 0},
    {"colour_map_longer_than_file.tga", 0},
    {"image_id_longer_than_file.tga", 0},
    {"origins_far_outside.tga", 0},
    {"shorter_than_footer.tga", 0},
    {"header_only.tga", 0},
    {"rle_run_cut_short.tga", 0},
    {"depth_7_raw.tga", 0},
    {"depth_7_rle.tga", 0},
    {"right_to_left_raw.tga", 1},
};

TEST_F(TargaReaderTest, MalformedFilesComeBackCleanly) {
    for (const MalformedFile& file : malformedFiles) {
        SCOPED_TRACE(file.name);
        startScreen(VesaMode640x480x8);
        // Only the return code is checked here, not the screen.
        EXPECT_EQ(load("tga/malformed", file.name), file.result);
        machine::powerOff();
    }
}

} // namespace
