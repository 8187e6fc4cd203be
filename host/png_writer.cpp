/*
 * Writes a frame as an 8-bit RGB PNG through libpng. writePng checks the frame, opens the file and
 * hands it to encode. encode sets up libpng with an error callback that stores the message in a
 * WriteState and jumps back to encode's setjmp. On any failure writePng reports the reason and
 * removes the file.
 */
#include "host/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace host {

namespace {

// PNG rows are limited to 2^31 - 1 pixels; our screens are far smaller.
constexpr int largestSide = 1 << 16;

// A frame passes only with both sides in 1 to 65536 and exactly three bytes per pixel. A 2x2 frame
// needs 12 bytes of rgb, so a buffer of any other size is refused before the file is opened.
bool frameIsWellFormed(const machine::Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > largestSide ||
        frame.height > largestSide) {
        return false;
    }
    return frame.rgb.size() == std::size_t(frame.width) * std::size_t(frame.height) * 3;
}

struct WriteState {
    std::string message;
};

// Never returns: png_longjmp unwinds to the setjmp in encode, with libpng's message kept in the
// WriteState given as the error pointer.
void onPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    state->message = message;
    png_longjmp(png, 1);
}

// Warnings are dropped and do not stop the write.
void onPngWarning(png_structp, png_const_charp) {}

// Separate from writePng so that no object with a destructor lives in the frame
// that setjmp returns to.
bool encode(std::FILE* file, const machine::Frame& frame, WriteState& state) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    if (png == nullptr) {
        state.message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        state.message = "out of memory";
        return false;
    }
    // Reached a second time through onPngError when any later libpng call fails; both structs are
    // freed here and the message is already set.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed with no padding, so row r starts at byte r times width times 3.
    const std::size_t stride = std::size_t(frame.width) * 3;
    for (int row = 0; row < frame.height; ++row) {
        png_write_row(png, frame.rgb.data() + stride * std::size_t(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const machine::Frame& frame, std::string& error) {
    if (!frameIsWellFormed(frame)) {
        error = "no picture to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    WriteState state;
    bool written = encode(file, frame, state);
    // Closing can fail while buffered bytes are flushed, so a write that encode finished still
    // counts as failed; the message of an earlier encode failure is kept.
    if (std::fclose(file) != 0 && written) {
        written = false;
        state.message = std::strerror(errno);
    }
    if (!written) {
        error = "cannot write " + path + ": " + state.message;
        // Removes the partial file on every failure after it was created.
        std::remove(path.c_str());
    }
    return written;
}

} // namespace host
