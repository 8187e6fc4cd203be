#!/usr/bin/python3
"""Writes the seed streams of the PGL packet fuzz target (tests/data/pgl/). The first
byte of each picks the board type (its value modulo 6 indexes 2, 6, 14, 15, 16, 17; bit
7 asks for the shared-memory window on type 14); the rest is the command stream.

Run it from anywhere; the output is deterministic.
"""
import os
import struct

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pgl")


def w(*values):
    return b"".join(struct.pack("<h", value) for value in values)


def main():
    os.makedirs(FOLDER, exist_ok=True)
    # Board type 2 through the window: attributes, shapes, a seed fill, text, pixel rows,
    # saved areas, the built-in pointer, a query.
    window = (bytes([0]) + b"\x43\x58\x20\xe4\x01\xbd\x01\x06\x07" + b"\xff" + w(0, 0, 639, 479)
              + b"\xe9\x01\x10" + w(100, 100) + b"\x35" + w(20, 10)
              + b"\xe9\x00\x10" + w(320, 240) + b"\x38" + w(50) + b"\x39" + w(60, 20)
              + b"\x10" + w(320, 240) + b"\xc0"
              + b"\x10" + w(10, 400) + b"\x88\x05hello"
              + b"\xdb" + w(0, 5, 7, 5) + b"\x08" + bytes(range(1, 9)) + b"\xda" + w(0, 5, 7, 5)
              + b"\xf5" + w(0, 0, 99, 99) + b"\x07\x03\xf6" + w(0, 0, 99, 99)
              + b"\xe2\x01" + w(11, 11) + b"\xe3" + w(5, 5) + b"\x51\x20\xd0\x01")
    # Board type 17 through the host-port queue: modes, palette, copies, the pointer shape.
    shape = b"\xe2\x03\x20\x20" + bytes([0xFF] * 128) + bytes([0x40] * 128)
    queue = (bytes([5]) + b"\x4e" + w(800, 600) + b"\x08\x01"
             + b"\x57\x02\x10" + bytes(range(9)) + b"\x59\x53\x11" + b"\xb5" + w(0, 799, 0, 599)
             + b"\xeb\x02\x10" + w(5, 5) + b"\x08" + b"\xdf" + w(0, 0, 50, 50, 100, 100)
             + b"\xf1" + w(0, 0, 20, 20, 200, 200, 60, 40) + shape + b"\x1c\x05\xe2\xff\xe2\xff"
             + b"\x4e" + w(512, 480) + b"\x20\x01" + b"\xdb" + w(0, 0, 1, 0) + b"\x20\x00" + bytes(8)
             + b"\x4e" + w(640, 480) + b"\x04\x02\x07\x0f")
    # Board type 16 in 12 x 18 cells, and lengths that lie.
    lying = (bytes([4]) + b"\x81" + w(12) + b"\x10" + w(0, 700) + b"\x88\x03abc"
             + b"\xdb" + w(-32768, 0, 32767, 0) + b"\x08\x00" + bytes(300) + b"\x88\xff" + bytes(10))
    for name, data in (("window_drawing.bin", window), ("queue_modes.bin", queue),
                       ("lying_lengths.bin", lying)):
        with open(os.path.join(FOLDER, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
