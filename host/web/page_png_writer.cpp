// Screenshots in the page, where libpng is not at hand: the same PNG files (8 bits per
// channel RGB), with the picture in stored deflate blocks. They are larger than the
// native host's but show the same pixels.
#include "host/png_writer.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace host {

namespace {

// frameIsWellFormed refuses any side above this, 65536 pixels.
constexpr int largestSide = 1 << 16;
// A stored deflate block gives its length in 16 bits. A 640 x 480 picture gives 480 rows of 1921
// bytes, 922080 in all, and so 14 full blocks and one of 4590 bytes.
constexpr size_t largestStoredBlock = 65535;

// A frame passes only with positive sides no larger than largestSide and exactly three bytes per
// pixel, so writePng's row copies stay inside rgb.
bool frameIsWellFormed(const machine::Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > largestSide ||
        frame.height > largestSide) {
        return false;
    }
    return frame.rgb.size() == size_t(frame.width) * size_t(frame.height) * 3;
}

// CRC-32 as PNG chunks use it, table-driven, over the bytes from `from` to the end. putChunk
// passes the offset of the chunk type, so the length field is left out.
uint32_t crc32(const std::string& bytes, size_t from) {
    // The table is built once, at the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc = table[(crc ^ uint8_t(bytes[i])) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(char((value >> shift) & 0xFF));
    }
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    putBigEndian(out, crc32(out, start));
}

// The zlib stream of `raw` in stored blocks, with its Adler-32.
std::string storedZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t offset = 0;
    // The do-while gives even an empty input one final block of length zero.
    do {
        const size_t length = std::min(largestStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Each block starts with a byte whose low bit marks the last block. Then come LEN and its
        // ones' complement NLEN, both little-endian, unlike the PNG fields.
        out.push_back(char(last ? 1 : 0));
        out.push_back(char(length & 0xFF));
        out.push_back(char(length >> 8));
        out.push_back(char(~length & 0xFF));
        out.push_back(char((~length >> 8) & 0xFF));
        out.append(raw, offset, length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, stored big-endian after the blocks.
    uint32_t a = 1;
    uint32_t b = 0;
    for (char c : raw) {
        a = (a + uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

bool writePng(const std::string& path, const machine::Frame& frame, std::string& error) {
    if (!frameIsWellFormed(frame)) {
        error = "the screen to write to " + path + " is malformed";
        return false;
    }
    std::string header;
    putBigEndian(header, uint32_t(frame.width));
    putBigEndian(header, uint32_t(frame.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    const size_t stride = size_t(frame.width) * 3;
    std::string raw;
    raw.reserve((stride + 1) * size_t(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char*>(frame.rgb.data()) + size_t(y) * stride, stride);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", "");

    // The file goes to path.part and is renamed only when fully written, so path gets the file
    // whole. On any failure the part file is removed.
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first, so the file is closed whatever fwrite returned.
    if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace host
