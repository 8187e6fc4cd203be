/*
 * Writes frames through host::writePng and checks them from outside the writer. Each file's header
 * must say 8-bit RGB, and libpng's simplified reader must give back the same size and pixels.
 * Further tests require identical bytes for the same frame, refusal of malformed frames with no
 * file left behind, and an error message that names a path that cannot be created.
 */
#include "host/png_writer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>

namespace {

std::filesystem::path temporaryFile(const char* name) {
    return std::filesystem::path(testing::TempDir()) / name;
}

// Reads the file back with libpng's own reader; the header must say 8-bit RGB.
bool readPng(const std::filesystem::path& path, machine::Frame& frame) {
    unsigned char header[26] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::size_t headerSize = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // signature (8), IHDR length and name (8), width, height, then depth and colour type
    if (headerSize != sizeof header || header[24] != 8 || header[25] != PNG_COLOR_TYPE_RGB) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // Setting the format after begin_read makes finish_read convert to packed 3-byte RGB, so
    // PNG_IMAGE_SIZE is width*height*3 (921600 bytes for 640x480) and stride 0 means rows sit back
    // to back.
    image.format = PNG_FORMAT_RGB;
    frame.width = int(image.width);
    frame.height = int(image.height);
    frame.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, frame.rgb.data(), 0, nullptr) != 0;
}

machine::Frame gradient(int width, int height) {
    machine::Frame frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The uint8_t casts wrap each channel, so at x=40 red is 280 mod 256 = 24 and the
            // pixels cover many byte values rather than one flat colour.
            frame.rgb.push_back(uint8_t(x * 7));
            frame.rgb.push_back(uint8_t(y * 13));
            frame.rgb.push_back(uint8_t(x ^ y));
        }
    }
    return frame;
}

TEST(PngWriter, WritesTheFrameAsEightBitRgb) {
    // The sizes cover a single pixel, a full 640x480 screen, and an odd width with a height above
    // 255.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{640, 480}, std::pair{3, 257}}) {
        machine::Frame frame = gradient(width, height);
        std::filesystem::path path = temporaryFile("png_writer_frame.png");
        std::string error;
        ASSERT_TRUE(host::writePng(path.string(), frame, error)) << error;
        machine::Frame read;
        ASSERT_TRUE(readPng(path, read));
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_TRUE(read.rgb == frame.rgb) << width << "x" << height;
        std::filesystem::remove(path);
    }
}

TEST(PngWriter, SameFrameGivesTheSameBytes) {
    machine::Frame frame = gradient(50, 40);
    std::filesystem::path first = temporaryFile("png_writer_first.png");
    std::filesystem::path second = temporaryFile("png_writer_second.png");
    std::string error;
    ASSERT_TRUE(host::writePng(first.string(), frame, error));
    ASSERT_TRUE(host::writePng(second.string(), frame, error));
    // Whole files are compared, not decoded pixels, so any byte that differs between two writes of
    // one frame fails the test.
    auto bytes = [](const std::filesystem::path& path) {
        std::string content(std::filesystem::file_size(path), '\0');
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(std::fread(content.data(), 1, content.size(), file), content.size());
        std::fclose(file);
        return content;
    };
    EXPECT_EQ(bytes(first), bytes(second));
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(PngWriter, RefusesMalformedFramesWithoutLeavingAFile) {
    machine::Frame tooShort = gradient(4, 4);
    // This leaves 47 bytes where a 4x4 RGB frame needs 48.
    tooShort.rgb.pop_back();
    machine::Frame empty;
    machine::Frame negative = gradient(2, 2);
    // -2 times -6 is 12, the same count as the 2*2*3 bytes the frame holds, so a length check on
    // width*height*3 alone would pass; the sizes must be refused on their own.
    negative.width = -2;
    negative.height = -6;
    for (const machine::Frame* frame : {&tooShort, &empty, &negative}) {
        std::filesystem::path path = temporaryFile("png_writer_refused.png");
        std::string error;
        EXPECT_FALSE(host::writePng(path.string(), *frame, error));
        EXPECT_FALSE(error.empty());
        // A refused frame may leave no file at all at the path, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(PngWriter, ReportsAFileThatCannotBeCreated) {
    std::string error;
    EXPECT_FALSE(host::writePng("/nonexistent-folder/shot.png", gradient(2, 2), error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

} // namespace
