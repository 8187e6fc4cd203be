#!/usr/bin/python3
# Writes the GIF fixtures of this folder with other programs' encoders: Python PIL
# (Debian's python3-pil) and netpbm's ppmtogif. Run from this folder; the files are
# committed, so the tests need neither tool.
import math
import random
import subprocess

from PIL import Image


def photo(width, height, seed):
    """Smooth colour fields with grain, as a scanned picture has."""
    rng = random.Random(seed)
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            r = 128 + 100 * math.sin(x / 17.0) * math.cos(y / 23.0)
            g = 128 + 100 * math.sin((x + y) / 29.0)
            b = 128 + 100 * math.cos(x / 11.0 - y / 31.0)
            grain = rng.randint(-12, 12)
            pixels[x, y] = tuple(max(0, min(255, int(c) + grain)) for c in (r, g, b))
    return image


def write_ppm(name, width, height, colours, pick):
    with open(name, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (width, height))
        for y in range(height):
            for x in range(width):
                f.write(bytes(colours[pick(x, y)]))


def ppmtogif(ppm, gif, *options):
    with open(ppm, "rb") as source, open(gif, "wb") as target:
        subprocess.run(["ppmtogif", *options], stdin=source, stdout=target, check=True)


photo(200, 150, 1).quantize(256).save("pil-photo-256.gif", interlace=False)
photo(200, 150, 2).quantize(256).save("pil-photo-256-interlaced.gif", interlace=True)
photo(640, 40, 3).quantize(200).save("pil-wide-640x40.gif", interlace=False)

first = photo(48, 32, 4).quantize(64)
second = photo(40, 24, 5).quantize(32)
first.save("pil-gif89-two-frames.gif", save_all=True, append_images=[second], duration=100,
           loop=0, interlace=False)

two = [(0, 0, 0), (255, 255, 255)]
write_ppm("two.ppm", 37, 23, two, lambda x, y: (x // 3 + y // 2) % 2)
ppmtogif("two.ppm", "netpbm-2-colours.gif")

sixteen = [(i * 16, 255 - i * 16, (i * 97) % 256) for i in range(16)]
write_ppm("sixteen.ppm", 61, 45, sixteen, lambda x, y: (x * 3 + y * 5 + x * y) % 16)
ppmtogif("sixteen.ppm", "netpbm-16-colours-interlaced.gif", "-interlace")

three = [(200, 0, 0), (0, 200, 0), (0, 0, 200)]
write_ppm("three.ppm", 5, 3, three, lambda x, y: y)
ppmtogif("three.ppm", "netpbm-3-rows-interlaced.gif", "-interlace")

for name in ("two.ppm", "sixteen.ppm", "three.ppm"):
    subprocess.run(["rm", name], check=True)
