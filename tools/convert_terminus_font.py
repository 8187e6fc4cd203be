#!/usr/bin/env python3
"""Turns a Terminus Font PCF file into the glyph table of one of the built-in
bitmap fonts: 256 glyphs in code page 437 order, one bit per pixel, the most
significant bit leftmost, 1 byte per glyph row up to 8 pixels, 2 bytes up to 16.

The Terminus cells are narrower than ours (6 x 12 for the 8 x 12 font, 10 x 18
for the 12 x 18 font), so every glyph is centred with one blank column on each
side. Box-drawing and block glyphs are widened into those columns instead, so
that frames and shades still join from one cell to the next.

Only needed when the glyph data is to be made again; the build does not run it.
On Debian the source fonts come with the package xfonts-terminus:

  tools/convert_terminus_font.py /usr/share/fonts/X11/misc/ter-u12n_unicode.pcf.gz \
      8 12 fontData8x12 fonts/font_data_8x12.cpp
  tools/convert_terminus_font.py /usr/share/fonts/X11/misc/ter-u18n_unicode.pcf.gz \
      12 18 fontData12x18 fonts/font_data_12x18.cpp
"""

import gzip
import struct
import sys

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

# Code page 437: the pictures the IBM PC shows for the control codes, then the
# codec's own table for the printable half.
CONTROL_PICTURES = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
HOUSE = 0x2302


def code_page_437():
    table = list(CONTROL_PICTURES)
    for code in range(32, 256):
        table.append(HOUSE if code == 0x7F else ord(bytes([code]).decode("cp437")))
    return table


# Terminus lacks a few of the pictures under these code points; these are the
# shapes it has for them.
ALTERNATIVES = {0x25BA: [0x25B6], 0x25C4: [0x25C0], 0x25AC: [0x2582, 0x25AE]}


class PcfFont:
    def __init__(self, data):
        if data[:4] != b"\x01fcp":
            raise ValueError("not a PCF file")
        (count,) = struct.unpack_from("<I", data, 4)
        self.tables = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
            self.tables[kind] = (fmt, offset, size)
        self.data = data
        self.read_metrics()
        self.read_bitmaps()
        self.read_encodings()
        self.read_accelerators()

    def table(self, kind):
        fmt, offset, _ = self.tables[kind]
        (fmt_again,) = struct.unpack_from("<I", self.data, offset)
        assert fmt_again == fmt
        endian = ">" if fmt & 4 else "<"
        return fmt, offset + 4, endian

    def read_metrics(self):
        fmt, pos, e = self.table(PCF_METRICS)
        self.metrics = []
        if fmt & 0x100:
            (n,) = struct.unpack_from(e + "H", self.data, pos)
            pos += 2
            for i in range(n):
                values = [b - 0x80 for b in self.data[pos + 5 * i : pos + 5 * i + 5]]
                self.metrics.append(tuple(values))
        else:
            (n,) = struct.unpack_from(e + "I", self.data, pos)
            pos += 4
            for i in range(n):
                self.metrics.append(struct.unpack_from(e + "5h", self.data, pos + 12 * i))

    def read_bitmaps(self):
        fmt, pos, e = self.table(PCF_BITMAPS)
        self.bit_order_msb = bool(fmt & 8)
        self.row_pad = 1 << (fmt & 3)
        self.scan_unit = 1 << ((fmt >> 4) & 3)
        self.byte_order_msb = bool(fmt & 4)
        (n,) = struct.unpack_from(e + "I", self.data, pos)
        pos += 4
        self.offsets = struct.unpack_from(e + "%dI" % n, self.data, pos)
        pos += 4 * n
        sizes = struct.unpack_from(e + "4I", self.data, pos)
        pos += 16
        self.bitmap_data = self.data[pos : pos + sizes[fmt & 3]]

    def read_encodings(self):
        _, pos, e = self.table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(e + "5H", self.data, pos)
        pos += 10
        self.encoding = {}
        columns = max2 - min2 + 1
        for byte1 in range(min1, max1 + 1):
            for byte2 in range(min2, max2 + 1):
                index = (byte1 - min1) * columns + (byte2 - min2)
                (glyph,) = struct.unpack_from(e + "H", self.data, pos + 2 * index)
                if glyph != 0xFFFF:
                    self.encoding[byte1 * 256 + byte2] = glyph

    def read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        _, pos, e = self.table(kind)
        self.ascent, self.descent = struct.unpack_from(e + "2i", self.data, pos + 8)

    def glyph_rows(self, code_point):
        """Rows of the glyph as lists of 0/1, font ascent + descent rows high."""
        index = self.encoding[code_point]
        left, right, _advance, ascent, descent = self.metrics[index]
        width = right - left
        stride = (width + 7) // 8
        stride = (stride + self.row_pad - 1) // self.row_pad * self.row_pad
        data = self.bitmap_data[self.offsets[index] :]
        height = self.ascent + self.descent
        rows = [[0] * (left + width) for _ in range(height)]
        for r in range(ascent + descent):
            y = self.ascent - ascent + r
            if not 0 <= y < height:
                continue
            row = bytearray(data[r * stride : (r + 1) * stride])
            if not self.byte_order_msb and self.scan_unit > 1:
                for unit in range(0, stride, self.scan_unit):
                    row[unit : unit + self.scan_unit] = row[unit : unit + self.scan_unit][::-1]
            for x in range(width):
                byte = row[x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if self.bit_order_msb else (byte >> (x % 8)) & 1
                rows[y][left + x] = bit
        return rows

    def has(self, code_point):
        return code_point in self.encoding


def widen(rows, cell_width, code_point):
    """Centres a narrower glyph in the cell; box and block glyphs reach its edges."""
    source_width = len(rows[0])
    pad_left = (cell_width - source_width) // 2
    pad_right = cell_width - source_width - pad_left
    joins = 0x2500 <= code_point <= 0x259F
    shade = 0x2591 <= code_point <= 0x2593
    result = []
    for row in rows:
        if not joins:
            result.append([0] * pad_left + row + [0] * pad_right)
            continue
        # Shades repeat every two columns; lines and blocks repeat their edge.
        period = 2 if shade else 1
        left = [row[(i - pad_left) % period] for i in range(pad_left)]
        right = [row[source_width + j - period * (j // period + 1)] for j in range(pad_right)]
        result.append(left + row + right)
    return result


def pack(rows, cell_width):
    row_bytes = 1 if cell_width <= 8 else 2 if cell_width <= 16 else 4
    out = []
    for row in rows:
        value = 0
        for x in range(row_bytes * 8):
            value = value << 1 | (row[x] if x < len(row) else 0)
        out.extend(value.to_bytes(row_bytes, "big"))
    return out


def convert(path, cell_width, cell_height):
    with gzip.open(path) if path.endswith(".gz") else open(path, "rb") as handle:
        font = PcfFont(handle.read())
    if font.ascent + font.descent != cell_height:
        raise SystemExit("%s: %d rows, expected %d" % (path, font.ascent + font.descent, cell_height))
    glyphs = []
    for code, code_point in enumerate(code_page_437()):
        candidates = [code_point] + ALTERNATIVES.get(code_point, [])
        found = next((c for c in candidates if font.has(c)), None)
        if code_point == 0 or found is None:
            if code_point != 0:
                print("code %02Xh: U+%04X not in the font, left blank" % (code, code_point))
            rows = [[0] * cell_width for _ in range(cell_height)]
        else:
            rows = widen(font.glyph_rows(found), cell_width, code_point)
        glyphs.append((code, code_point, pack(rows, cell_width)))
    return glyphs


HEADER = """\
// Glyphs of the built-in {width} x {height} font, code page 437, 256 characters.
// Origin: the {source_width} x {height} glyphs of Terminus Font by Dimitar Toshkov Zhekov
// (Debian package xfonts-terminus, {source}), centred in cells {width} pixels wide,
// box-drawing and block glyphs widened to the cell's edges.
// Copyright (c) 2010-2014 Dimitar Toshkov Zhekov. Licensed under the SIL Open
// Font License, Version 1.1 (font_data_licence.txt beside this file); this
// modified version does not carry the Reserved Font Name.
// Generated by tools/convert_terminus_font.py; do not edit by hand.
#include "{header}"

// clang-format off
const uint8_t {name}[256 * {glyph_bytes}] = {{
"""


def write(glyphs, path, name, cell_width, cell_height, source):
    glyph_bytes = len(glyphs[0][2])
    with open(path, "w") as out:
        out.write(
            HEADER.format(
                width=cell_width,
                height=cell_height,
                source_width=cell_width - 2,
                source=source.rsplit("/", 1)[-1],
                name=name,
                glyph_bytes=glyph_bytes,
                # Both glyph tables are shared with the boards.
                header="fonts/font_8x12.h" if cell_width == 8 else "fonts/font_12x18.h",
            )
        )
        for code, code_point, data in glyphs:
            out.write("    // %02Xh U+%04X\n" % (code, code_point))
            step = 12
            for start in range(0, len(data), step):
                piece = ", ".join("0x%02X" % b for b in data[start : start + step])
                out.write("    %s,\n" % piece)
        out.write("};\n// clang-format on\n")


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    source, width, height, name, target = sys.argv[1:]
    width, height = int(width), int(height)
    write(convert(source, width, height), target, name, width, height, source)


if __name__ == "__main__":
    main()
