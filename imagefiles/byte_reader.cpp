/*
 * Buffered reading from a file or from a block of memory, never past a bound fixed when the reader
 * is made. Offsets are absolute: the window starts at windowStart_ and position_ indexes into it.
 * fill moves the window on past what was used. seek either moves within the current window or
 * repositions the file and empties the window, so the next read refills it.
 */
#include "imagefiles/byte_reader.h"

#include <cstring>

ByteReader::ByteReader(std::FILE* file) : file_(file), window_(buffer_) {
    // The file is read from where it stands, and only as far as it reached when the
    // reader was made.
    const long start = std::ftell(file);
    // If ftell or the seek fails, bound_ stays 0 and every read ends at once.
    if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        bound_ = end > 0 ? size_t(end) : 0;
        std::fseek(file, start, SEEK_SET);
        // A start past the end is clamped to the bound, which keeps bound_ - windowStart_ from
        // underflowing in fill.
        windowStart_ = size_t(start) < bound_ ? size_t(start) : bound_;
    }
}

ByteReader::ByteReader(const uint8_t* bytes, size_t size)
    : window_(bytes), length_(size), bound_(size) {}

bool ByteReader::fill() {
    if (file_ == nullptr) {
        return false;
    }
    // The window just used counts as consumed, so the next window starts where it ended.
    windowStart_ += length_;
    position_ = 0;
    length_ = 0;
    const size_t left = bound_ - windowStart_;
    if (left == 0) {
        return false;
    }
    // Reads stop at the bound: with a bound of 10000 and the window at 8192, only 1808 bytes are
    // read.
    length_ = std::fread(buffer_, 1, left < sizeof buffer_ ? left : sizeof buffer_, file_);
    return length_ > 0;
}

bool ByteReader::readWord(uint16_t& value) {
    const int low = readByte();
    const int high = readByte();
    if (low < 0 || high < 0) {
        return false;
    }
    // The bytes 0x34 then 0x12 give 0x1234.
    value = uint16_t(low | (high << 8));
    return true;
}

size_t ByteReader::read(uint8_t* destination, size_t count) {
    size_t got = 0;
    while (got < count) {
        if (position_ == length_ && !fill()) {
            break;
        }
        const size_t available = length_ - position_;
        const size_t taken = available < count - got ? available : count - got;
        std::memcpy(destination + got, window_ + position_, taken);
        position_ += taken;
        got += taken;
    }
    return got;
}

bool ByteReader::skip(size_t count) {
    while (count > 0) {
        if (position_ == length_ && !fill()) {
            return false;
        }
        const size_t available = length_ - position_;
        const size_t taken = available < count ? available : count;
        position_ += taken;
        count -= taken;
    }
    return true;
}

bool ByteReader::seek(size_t offset) {
    const bool within = offset <= bound_;
    const size_t target = within ? offset : bound_;
    if (file_ == nullptr) {
        position_ = target;
        return within;
    }
    // A target inside the window, including its end, reuses the buffered bytes without seeking the
    // file.
    if (target >= windowStart_ && target <= windowStart_ + length_) {
        position_ = target - windowStart_;
        return within;
    }
    if (std::fseek(file_, long(target), SEEK_SET) != 0) {
        return false;
    }
    // The window is emptied so the next read calls fill, which then starts at the target.
    windowStart_ = target;
    position_ = 0;
    length_ = 0;
    return within;
}
