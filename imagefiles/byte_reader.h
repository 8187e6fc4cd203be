// The one way the readers take bytes from a file: through a buffer of the reader's
// own, from a file opened through DOS or from bytes already in memory. Every read
// says how much there really was, and nothing is read past the end the reader was
// given, so no reader trusts a file to hold what its header promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class ByteReader {
  public:
    // The bound is the file's length when the reader is made.
    explicit ByteReader(std::FILE* file);
    ByteReader(const uint8_t* bytes, size_t size);
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // The next byte, or -1 at the bound.
    int readByte() {
        if (position_ == length_ && !fill()) {
            return -1;
        }
        return window_[position_++];
    }
    // The next byte without taking it, or -1 at the bound.
    int peekByte() {
        if (position_ == length_ && !fill()) {
            return -1;
        }
        return window_[position_];
    }
    // A little-endian 16-bit value; false when the bound comes first.
    bool readWord(uint16_t& value);
    // Up to `count` bytes; returns how many there were.
    size_t read(uint8_t* destination, size_t count);
    // False when the bound comes before `count` bytes were had.
    bool readBytes(uint8_t* destination, size_t count) { return read(destination, count) == count; }
    // Skips up to `count` bytes; false when the bound comes first.
    bool skip(size_t count);

    // Offsets from the start: reading goes on from `offset`, or from the bound when
    // `offset` lies beyond it (false then).
    bool seek(size_t offset);
    size_t size() const { return bound_; }
    size_t offset() const { return windowStart_ + position_; }

  private:
    bool fill();

    std::FILE* file_ = nullptr;
    const uint8_t* window_ = nullptr;
    size_t windowStart_ = 0; // the offset of window_[0]
    size_t position_ = 0;
    size_t length_ = 0;
    size_t bound_ = 0;
    uint8_t buffer_[8192];
};
