#!/usr/bin/python3
# Writes the hand-made malformed GIF files of malformed/: each breaks one rule of the
# format in a way that once could (or still could) make a reader fail. Files found
# by fuzzing are kept beside them under their own names. Run from this folder.
import struct


def codes_to_bytes(minimum_code_size, codes):
    """Packs codes least-significant bit first, with the code size a decoder uses."""
    clear = 1 << minimum_code_size
    width = minimum_code_size + 1
    next_code = clear + 2
    first_after_clear = True
    accumulator = bits = 0
    out = bytearray()
    for code in codes:
        accumulator |= code << bits
        bits += width
        while bits >= 8:
            out.append(accumulator & 255)
            accumulator >>= 8
            bits -= 8
        if code == clear:
            width, next_code, first_after_clear = minimum_code_size + 1, clear + 2, True
            continue
        if first_after_clear:
            first_after_clear = False
        elif next_code < 4096:
            next_code += 1
            if next_code == 1 << width and width < 12:
                width += 1
    if bits:
        out.append(accumulator & 255)
    return bytes(out)


def sub_blocks(data, terminator=True):
    out = bytearray()
    for at in range(0, len(data), 255):
        piece = data[at:at + 255]
        out += bytes([len(piece)]) + piece
    return bytes(out) + (b"\0" if terminator else b"")


def header(width, height, table_bits=2, version=b"87a"):
    entries = 1 << table_bits
    table = b"".join(bytes(t) for t in ((i * 40 % 256, i * 80 % 256, (255 - i * 40) % 256)
                                        for i in range(entries)))
    return (b"GIF" + version + struct.pack("<HHBBB", width, height, 0x80 | (table_bits - 1), 0, 0)
            + table)


def descriptor(width, height, flags=0):
    return b"," + struct.pack("<HHHHB", 0, 0, width, height, flags)


def run_of_ones(pixels, minimum_code_size=2):
    """Codes for `pixels` pixels of index 1, each code one pixel longer than the last."""
    clear = 1 << minimum_code_size
    codes, length, next_code = [clear, 1], 1, clear + 2
    while length < pixels and next_code < 4096:
        codes.append(next_code)
        length += next_code - clear
        next_code += 1
    return codes, length


def image(width, height, minimum_code_size, codes, flags=0):
    return (descriptor(width, height, flags) + bytes([minimum_code_size])
            + sub_blocks(codes_to_bytes(minimum_code_size, codes)))


files = {}
small = [4, 1, 2, 3, 0, 1, 2, 3, 0, 5]  # clear, eight pixels, end: a valid 4 x 2 image

# A sub-block of ten bytes of which the file has four.
files["huge-65535x65535-few-bytes.gif"] = (
    header(65535, 65535) + descriptor(65535, 65535) + b"\x02" + b"\x0a"
    + codes_to_bytes(2, [4] + [1, 2, 3] * 10)[:4])
files["huge-interlaced-65535x65535.gif"] = (
    header(65535, 65535) + descriptor(65535, 65535, 0x40) + b"\x02"
    + sub_blocks(codes_to_bytes(2, [4] + [1, 2, 3] * 300)))
files["code-size-12.gif"] = header(4, 2) + image(4, 2, 12, [4096, 1, 4097]) + b";"
files["code-size-255.gif"] = header(4, 2) + descriptor(4, 2) + b"\xff\x03\x01\x02\x03\x00;"
# Code 7 comes when the next free entry is 6; a valid image follows.
files["code-past-table.gif"] = (header(4, 2) + image(4, 2, 2, [4, 1, 7, 1, 5])
                                + image(4, 2, 2, small) + b";")
files["code-before-first-string.gif"] = header(4, 2) + image(4, 2, 2, [4, 6, 1, 5]) + b";"
files["zero-width-image.gif"] = header(4, 2) + image(0, 5, 2, small) + image(4, 2, 2, small) + b";"
files["truncated-screen-descriptor.gif"] = b"GIF87a\x10\x00\x10"
files["truncated-colour-table.gif"] = b"GIF87a\x10\x00\x10\x00\x87\x00\x00" + bytes(100)
files["truncated-image-descriptor.gif"] = header(4, 2) + b",\x00\x00\x00\x00\x04"
files["truncated-before-code-size.gif"] = header(4, 2) + descriptor(4, 2)
files["truncated-inside-sub-block.gif"] = (
    header(4, 2) + descriptor(4, 2) + b"\x02" + b"\x09" + codes_to_bytes(2, small)[:2])
files["terminator-before-end-code.gif"] = (
    header(4, 2) + descriptor(4, 2) + b"\x02" + sub_blocks(codes_to_bytes(2, small[:-1])))
files["extension-unterminated.gif"] = header(4, 2, version=b"89a") + b"!\xf9\x04\x00\x00"
files["local-table-truncated.gif"] = header(4, 2) + descriptor(4, 2, 0x87) + bytes(30)
files["empty.gif"] = b""
files["first-byte-not-g.gif"] = b"gif87a" + header(4, 2)[6:]
# Twenty pixels of data for a 3 x 2 image.
files["more-pixels-than-image.gif"] = (
    header(3, 2) + image(3, 2, 2, [4] + [1, 2] * 10 + [5]) + b";")
ones, count = run_of_ones(80000)
files["wider-than-screen-coordinates.gif"] = header(40000, 2) + image(40000, 2, 2, ones + [5]) + b";"
ones, count = run_of_ones(40000)
files["taller-than-screen-coordinates.gif"] = header(1, 40000) + image(1, 40000, 2, ones + [5]) + b";"
files["taller-interlaced.gif"] = header(1, 40000) + image(1, 40000, 2, ones + [5], 0x40) + b";"

for name, contents in files.items():
    with open("malformed/" + name, "wb") as f:
        f.write(contents)
