#!/usr/bin/env python3
"""Makes a TIGA board font file (.FNT) from a plain text description.

  tools/make_tiga_font.py DESCRIPTION OUTPUT.FNT

The description has one setting or glyph row per line; '#' at the start of a line
begins a comment, blank lines are skipped:

  width 8            cell width in pixels, 1 to 32 (the widest glyph)
  height 12          rows per glyph, 1 to 64
  proportional       glyphs keep their own widths (else every glyph is `width` wide)
  char A             a glyph follows: the character itself, or its code (65, 0x41;
                     the space is given by its code, 32)
  char 0x41 5        ... with its own width (proportional fonts)
  .XXX.              `height` rows of the glyph: X or # ink, . or space blank;
  X...X              rows may be shorter than the cell (the rest is blank)

Characters between the lowest and the highest given that have no glyph of their own
become blank glyphs (width 0 in a proportional font). The file the board reads:

  0  8040h          6  first character   8  cell width   10  flags (bit 0: proportional)
  2  file length    7  last character    9  height       11  0
  12 widths, one byte per character (proportional fonts only)
     then per character `height` rows of (cell width + 7) / 8 bytes, leftmost pixel in
     the most significant bit.
"""

import struct
import sys

MAGIC = 0x8040
PROPORTIONAL = 0x01


class DescriptionError(Exception):
    pass


def character_code(text):
    if len(text) == 1:
        code = ord(text)
    else:
        try:
            code = int(text, 0)
        except ValueError:
            raise DescriptionError("not a character or a code: %r" % text)
    if not 0 <= code <= 255:
        raise DescriptionError("character code out of 0..255: %r" % text)
    return code


def parse(lines):
    width = height = None
    proportional = False
    glyphs = {}  # code -> (width, rows)
    current = None
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        try:
            if current is not None:
                code, glyph_width, rows = current
                if len(line) > width:
                    raise DescriptionError("row wider than the cell")
                if any(c not in "X#. " for c in line):
                    raise DescriptionError("rows hold only X, #, . and spaces")
                rows.append(line.ljust(width, "."))
                if len(rows) == height:
                    glyphs[code] = (glyph_width, rows)
                    current = None
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            words = line.split()
            if words[0] == "width" and len(words) == 2:
                width = int(words[1], 0)
                if not 1 <= width <= 32:
                    raise DescriptionError("width must be 1 to 32")
            elif words[0] == "height" and len(words) == 2:
                height = int(words[1], 0)
                if not 1 <= height <= 64:
                    raise DescriptionError("height must be 1 to 64")
            elif words[0] == "proportional" and len(words) == 1:
                proportional = True
            elif words[0] == "char" and len(words) in (2, 3):
                if width is None or height is None:
                    raise DescriptionError("width and height come before the glyphs")
                code = character_code(words[1])
                if code in glyphs:
                    raise DescriptionError("character %d given twice" % code)
                glyph_width = int(words[2], 0) if len(words) == 3 else width
                if not 0 <= glyph_width <= width:
                    raise DescriptionError("glyph width beyond the cell")
                current = (code, glyph_width, [])
            else:
                raise DescriptionError("unknown line")
        except (DescriptionError, ValueError) as error:
            raise DescriptionError("line %d: %s" % (number, error))
    if current is not None:
        raise DescriptionError("the last glyph has fewer than %d rows" % height)
    if not glyphs:
        raise DescriptionError("no glyphs")
    return width, height, proportional, glyphs


def build(width, height, proportional, glyphs):
    first, last = min(glyphs), max(glyphs)
    bytes_per_row = (width + 7) // 8
    widths = bytearray()
    rows = bytearray()
    for code in range(first, last + 1):
        glyph_width, glyph_rows = glyphs.get(code, (0, ["." * width] * height))
        widths.append(glyph_width)
        for row in glyph_rows:
            bits = 0
            for column, pixel in enumerate(row):
                if pixel in "X#":
                    bits |= 1 << (bytes_per_row * 8 - 1 - column)
            rows += bits.to_bytes(bytes_per_row, "big")
    body = bytes([first, last, width, height, PROPORTIONAL if proportional else 0, 0])
    if proportional:
        body += bytes(widths)
    body += bytes(rows)
    return struct.pack("<HI", MAGIC, 6 + len(body)) + body


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="latin-1") as description:
        try:
            font = build(*parse(description))
        except DescriptionError as error:
            raise SystemExit("%s: %s" % (sys.argv[1], error))
    with open(sys.argv[2], "wb") as output:
        output.write(font)


if __name__ == "__main__":
    main()
