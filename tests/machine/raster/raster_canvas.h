// What the rasterizer tests share: a surface in a buffer fenced with guard bytes (before,
// after, and in the padding at the end of every row), so that a stray store shows, and
// pictures of it as ASCII art: '.' for pixel value 0, '#' for 1, other characters as given.
#pragma once

#include "machine/raster/raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace machinetest {

namespace raster = machine::raster;

class Canvas {
  public:
    static constexpr uint8_t guardByte = 0xA5;
    static constexpr size_t guardBytes = 64;
    static constexpr int paddingBytes = 3;

    Canvas(int width, int height, int bytesPerPixel = 1, uint32_t fill = 0)
        : memory(guardBytes * 2 + size_t(width * bytesPerPixel + paddingBytes) * size_t(height),
                 guardByte) {
        surface.pixels = memory.data() + guardBytes;
        surface.width = width;
        surface.height = height;
        surface.bytesPerPixel = bytesPerPixel;
        surface.pitchBytes = width * bytesPerPixel + paddingBytes;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                set(x, y, fill);
            }
        }
    }

    // surface points into memory, which a move keeps and a copy would not.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&&) = default;

    // Rows of equal length; '.' is 0, '#' is 1, a digit its value.
    static Canvas fromArt(const std::vector<std::string>& rows, int bytesPerPixel = 1) {
        Canvas canvas(int(rows[0].size()), int(rows.size()), bytesPerPixel);
        for (size_t y = 0; y < rows.size(); ++y) {
            for (size_t x = 0; x < rows[y].size(); ++x) {
                canvas.set(int(x), int(y), valueOf(rows[y][x]));
            }
        }
        return canvas;
    }

    uint32_t at(int x, int y) const {
        uint32_t value = 0;
        std::memcpy(&value, address(x, y), size_t(surface.bytesPerPixel));
        return value;
    }
    void set(int x, int y, uint32_t value) {
        std::memcpy(address(x, y), &value, size_t(surface.bytesPerPixel));
    }

    // The picture as rows joined by newlines, for readable failures.
    std::string art() const {
        std::string text;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                text += characterOf(at(x, y));
            }
            text += '\n';
        }
        return text;
    }

    bool guardsIntact() const {
        for (size_t i = 0; i < guardBytes; ++i) {
            if (memory[i] != guardByte || memory[memory.size() - 1 - i] != guardByte) {
                return false;
            }
        }
        for (int y = 0; y < surface.height; ++y) {
            const uint8_t* padding = surface.pixels + size_t(y) * size_t(surface.pitchBytes) +
                                     size_t(surface.width * surface.bytesPerPixel);
            for (int i = 0; i < paddingBytes; ++i) {
                if (padding[i] != guardByte) {
                    return false;
                }
            }
        }
        return true;
    }

    raster::DrawState state(uint32_t colour, raster::RasterOp op = raster::RasterOp::Source) const {
        raster::DrawState state;
        state.colour = colour;
        state.op = op;
        state.clip = raster::Rect{0, 0, surface.width, surface.height};
        return state;
    }

    raster::Surface surface;

  private:
    static uint32_t valueOf(char c) {
        if (c == '.') {
            return 0;
        }
        if (c == '#') {
            return 1;
        }
        if (c >= '0' && c <= '9') {
            return uint32_t(c - '0');
        }
        return uint32_t(uint8_t(c));
    }
    static char characterOf(uint32_t value) {
        if (value == 0) {
            return '.';
        }
        if (value == 1) {
            return '#';
        }
        if (value <= 9) {
            return char('0' + value);
        }
        return value < 128 ? char(value) : '?';
    }
    uint8_t* address(int x, int y) const {
        return surface.pixels + size_t(y) * size_t(surface.pitchBytes) +
               size_t(x) * size_t(surface.bytesPerPixel);
    }

    std::vector<uint8_t> memory;
};

inline std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row + '\n';
    }
    return text;
}

} // namespace machinetest
