#!/usr/bin/python3
"""Writes the malformed TGA, PCX and BMP files under tests/data/{tga,pcx,bmp}/malformed.
Each stands for input that once crashed, hung or misled a reader, or would have;
the reader tests load every one and check the result. Deterministic output.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    with open(os.path.join(HERE, folder, "malformed", name), "wb") as out:
        out.write(bytes(data))


def targa(image_type, width, height, depth, descriptor=0, x_origin=0, y_origin=0,
          id_length=0, map_type=0, map_first=0, map_length=0, map_entry=0):
    return struct.pack("<BBBHHBHHHHBB", id_length, map_type, image_type, map_first,
                       map_length, map_entry, x_origin, y_origin, width, height, depth,
                       descriptor)


def pad_for_footer(data):
    """Room after the pixels, so that the 26 bytes probed for a footer never hold them."""
    return data + bytes(max(0, 26 - len(data)))


def targa_files():
    few = bytes(range(40))
    write("tga", "huge_65535x65535_raw8_few_bytes.tga", targa(3, 65535, 65535, 8) + few)
    write("tga", "huge_32767x32767_raw8_few_bytes.tga", targa(3, 32767, 32767, 8) + few)
    write("tga", "huge_32767x32767_rle24_few_bytes.tga",
          targa(10, 32767, 32767, 24) + bytes([0xFF, 1, 2, 3, 0x05]) + few)
    # Three bytes per pixel make a row longer than one bulk read.
    write("tga", "wide_32767_top_down_24.tga", targa(2, 32767, 3, 24, 0x20) + few * 10)
    write("tga", "zero_width.tga", targa(2, 0, 10, 24) + few)
    write("tga", "zero_height.tga", targa(2, 10, 0, 24, 0x20) + few)
    write("tga", "colour_map_past_entry_255.tga",
          targa(1, 4, 4, 8, map_type=1, map_first=250, map_length=300, map_entry=24) +
          bytes(900) + bytes(range(250, 256)) * 3)
    write("tga", "colour_map_longer_than_file.tga",
          targa(1, 4, 4, 8, map_type=1, map_first=0, map_length=65535, map_entry=32) + few)
    write("tga", "image_id_longer_than_file.tga", targa(2, 4, 4, 24, id_length=255) + few)
    write("tga", "origins_far_outside.tga",
          targa(2, 8, 8, 24, 0x20, x_origin=65535, y_origin=40000) + bytes(8 * 8 * 3))
    write("tga", "shorter_than_footer.tga", targa(2, 4, 4, 24)[:10])
    write("tga", "header_only.tga", pad_for_footer(targa(10, 100, 100, 32)))
    write("tga", "rle_run_cut_short.tga",
          pad_for_footer(targa(10, 50, 50, 24, 0x20) + bytes([0x85, 10, 20, 30, 0x7F, 1])))
    write("tga", "depth_7_raw.tga", targa(2, 6, 6, 7) + few * 3)
    write("tga", "depth_7_rle.tga", targa(10, 6, 6, 7) + few * 3)
    write("tga", "right_to_left_raw.tga", targa(2, 4, 4, 24, 0x10) + bytes(48))


def pcx(x_min, y_min, x_max, y_max, planes, bytes_per_line, version=5, bits=8):
    header = struct.pack("<BBBBHHHHHH", 10, version, 1, bits, x_min, y_min, x_max, y_max,
                         72, 72)
    header += bytes(range(48))  # 16-colour map
    header += struct.pack("<BBHH", 0, planes, bytes_per_line, 1)
    return header + bytes(128 - len(header))


def pcx_files():
    few = bytes([0xC5, 7, 1, 2, 3, 0xFF, 9]) * 4
    write("pcx", "huge_window_few_bytes.pcx", pcx(0, 0, 65535, 65535, 1, 65535) + few)
    write("pcx", "window_reversed.pcx", pcx(100, 100, 10, 10, 1, 100) + few)
    write("pcx", "zero_bytes_per_line.pcx", pcx(0, 0, 99, 99, 1, 0) + few)
    write("pcx", "bytes_per_line_below_width.pcx", pcx(0, 0, 99, 9, 1, 1) + few)
    write("pcx", "largest_sides_planar_few_bytes.pcx",
          pcx(0, 0, 32766, 32766, 4, 65535) + few)
    write("pcx", "largest_sides_8bit_few_bytes.pcx", pcx(0, 0, 32766, 32766, 1, 32767) + few)
    write("pcx", "short_header.pcx", pcx(0, 0, 9, 9, 1, 10)[:50])
    write("pcx", "run_past_row_end.pcx", pcx(0, 0, 3, 3, 1, 4) + bytes([0xFF, 5]) * 8)
    write("pcx", "version5_shorter_than_palette.pcx", pcx(0, 0, 3, 1, 1, 4) + bytes([12] * 8))
    write("pcx", "palette_marker_without_data.pcx",
          pcx(0, 0, 3, 1, 1, 4) + bytes([1] * 8) + bytes([12]) + bytes(768))


def bmp(width, height, bits, planes=1, colours_used=0, body=b"", info_size=40,
        compression=0, bits_offset=None, masks=()):
    """The pixel data start right after the colour table unless bits_offset says else.
    The bit fields masks fill a header longer than 40 bytes or follow a 40-byte one."""
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, planes, bits, compression, 0,
                       2835, 2835, colours_used, 0)
    info += struct.pack("<%dI" % len(masks), *masks)
    info += bytes(max(0, info_size - len(info)))
    if bits_offset is None:
        table_entries = 0 if bits > 8 else (colours_used or 1 << bits)
        bits_offset = 14 + len(info) + 4 * table_entries
    header = struct.pack("<HIHHI", 0x4D42, 14 + len(info) + len(body), 0, 0,
                         bits_offset & 0xFFFFFFFF)
    return header + info + body


def bmp_files():
    table = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    write("bmp", "huge_colours_used.bmp", bmp(4, 4, 8, colours_used=0xFFFFFFFF, body=table * 3))
    write("bmp", "negative_height_top_down.bmp", bmp(4, -4, 24, body=bytes(48)))
    write("bmp", "width_65535.bmp", bmp(65535, 2, 24, body=bytes(64)))
    write("bmp", "zero_width.bmp", bmp(0, 2, 24, body=bytes(64)))
    write("bmp", "bits_32.bmp", bmp(4, 4, 32, body=bytes(64)))
    write("bmp", "bits_16.bmp", bmp(4, 4, 16, body=bytes(64)))
    write("bmp", "bits_0.bmp", bmp(4, 4, 0, body=bytes(64)))
    write("bmp", "planes_3.bmp", bmp(4, 4, 8, planes=3, colours_used=2, body=table + bytes(16)))
    write("bmp", "truncated_pixels.bmp", bmp(8, 8, 24, body=bytes(50)))
    write("bmp", "short_header.bmp", bmp(4, 4, 24)[:40])
    write("bmp", "largest_sides_few_bytes.bmp", bmp(32767, 32767, 24, body=bytes(100)))
    write("bmp", "largest_sides_1bit_few_bytes.bmp",
          bmp(32767, 32767, 1, colours_used=2, body=table + bytes(100)))
    write("bmp", "table_cut_short.bmp", bmp(4, 4, 8, body=table * 3))
    write("bmp", "os2_core_header.bmp", bmp(4, 4, 8, colours_used=2, info_size=12,
                                            body=table + bytes(16)))
    write("bmp", "run_length_encoded.bmp", bmp(4, 4, 8, colours_used=2, compression=1,
                                               body=table + bytes(16)))
    write("bmp", "pixels_inside_table.bmp", bmp(4, 4, 8, colours_used=2, bits_offset=58,
                                                body=table + bytes(16)))
    write("bmp", "colours_used_257.bmp", bmp(4, 4, 8, colours_used=257, body=table * 300))
    write("bmp", "v5_header_cut_short.bmp", bmp(4, 4, 24, info_size=124, body=bytes(48))[:100])
    write("bmp", "v5_pixels_past_the_end.bmp",
          bmp(4, 4, 24, info_size=124, bits_offset=0xFFFFFFFF, body=bytes(48)))
    write("bmp", "v4_bit_fields_8bit.bmp",
          bmp(4, 4, 8, colours_used=2, info_size=108, compression=3,
              masks=(0xFF0000, 0xFF00, 0xFF, 0), body=table + bytes(16)))
    write("bmp", "bit_fields_cut_short.bmp",
          bmp(4, 4, 24, compression=3, masks=(0xFF0000, 0xFF00, 0xFF))[:58])


def main():
    for folder in ("tga", "pcx", "bmp"):
        os.makedirs(os.path.join(HERE, folder, "malformed"), exist_ok=True)
    targa_files()
    pcx_files()
    bmp_files()


if __name__ == "__main__":
    main()
