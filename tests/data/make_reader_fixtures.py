#!/usr/bin/python3
"""Writes the TGA, PCX and BMP fixtures of the reader tests, each with the pixels a
second decoder (Pillow) reads from it:

  NAME.ref.ppm            the decoded colours (binary PPM), for true-colour files
  NAME.ref.pgm, NAME.ref.pal
                          the decoded palette indices (binary PGM) and the 256-entry
                          palette (768 bytes of red, green, blue), for indexed files

Needs Debian's python3-pil, netpbm (ppmtobmp, ppmtopcx for the layouts Pillow
does not write) and imagemagick (convert, for BMP files with the 108- and 124-byte
headers that today's tools write). Run it from anywhere with /usr/bin/python3; the
output is deterministic, so the committed files only change when this script (or
the version of one of these packages) does.
"""
import os
import random
import struct
import subprocess

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 23, 17  # odd width: padded rows, alternating dither phase


def picture():
    """A gradient with black, white and scattered colours in it."""
    rng = random.Random(1991)
    image = Image.new("RGB", (WIDTH, HEIGHT))
    for y in range(HEIGHT):
        for x in range(WIDTH):
            image.putpixel((x, y), (x * 11 % 256, y * 15 % 256, (x * y * 7) % 256))
    for _ in range(60):
        image.putpixel((rng.randrange(WIDTH), rng.randrange(HEIGHT)),
                       (rng.randrange(256), rng.randrange(256), rng.randrange(256)))
    for x in range(5):
        image.putpixel((x, 3), (0, 0, 0))
        image.putpixel((x, 4), (255, 255, 255))
    return image


def write_reference(path, decoded):
    base = os.path.splitext(path)[0]
    if decoded.mode == "P":
        palette = decoded.getpalette()[:768]
        palette += [0] * (768 - len(palette))
        with open(base + ".ref.pgm", "wb") as out:
            out.write(b"P5\n%d %d\n255\n" % decoded.size)
            out.write(decoded.tobytes())
        with open(base + ".ref.pal", "wb") as out:
            out.write(bytes(palette))
    else:
        with open(base + ".ref.ppm", "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % decoded.size)
            out.write(decoded.convert("RGB").tobytes())


def reference(path, indexed=False):
    decoded = Image.open(path)
    decoded.load()
    if indexed and decoded.mode == "1":
        decoded = decoded.convert("L").point(lambda v: 1 if v else 0).convert("P")
        decoded.putpalette([0, 0, 0, 255, 255, 255])
    if indexed and decoded.mode == "L":
        grey = decoded
        decoded = grey.convert("P")
        decoded.putpalette([v for i in range(256) for v in (i, i, i)])
        decoded.frombytes(grey.tobytes())
    write_reference(path, decoded)


def sixteen_bit_targa(path, rle):
    """Pillow reads 16-bit TGA but does not write it."""
    rng = random.Random(16)
    words = [rng.randrange(65536) for _ in range(WIDTH * HEIGHT)]
    words[0] = 0x8000  # the attribute bit alone: black
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, WIDTH,
                         HEIGHT, 16, 0x21)  # top to bottom, one attribute bit
    body = bytearray()
    if rle:
        # Runs and literal packets; Pillow refuses packets that cross a row end.
        i = 0
        while i < len(words):
            count = min(rng.choice([1, 3, 7, 20]), WIDTH - i % WIDTH)
            if rng.random() < 0.5:
                body.append(0x80 | (count - 1))
                body += struct.pack("<H", words[i])
                for k in range(count):
                    words[i + k] = words[i]
            else:
                body.append(count - 1)
                for k in range(count):
                    body += struct.pack("<H", words[i + k])
            i += count
    else:
        for word in words:
            body += struct.pack("<H", word)
    with open(path, "wb") as out:
        out.write(header + body)
    reference(path)


def targa_fixtures(image):
    folder = os.path.join(HERE, "tga")
    mapped = image.quantize(200, dither=Image.Dither.NONE)
    grey = image.convert("L")
    cases = {
        "rgb24_bottom_up.tga": (image, {}),
        "rgb24_top_down.tga": (image, {"orientation": 1}),
        "rgba32_bottom_up.tga": (image.convert("RGBA"), {}),
        "rgb24_rle.tga": (image, {"compression": "tga_rle"}),
        "rgba32_rle_top_down.tga": (image.convert("RGBA"),
                                    {"compression": "tga_rle", "orientation": 1}),
        "grey8.tga": (grey, {}),
        "grey8_rle.tga": (grey, {"compression": "tga_rle"}),
        "mapped8.tga": (mapped, {}),
        "mapped8_rle.tga": (mapped, {"compression": "tga_rle"}),
    }
    for name, (source, options) in cases.items():
        path = os.path.join(folder, name)
        source.save(path, **options)
        reference(path)
    sixteen_bit_targa(os.path.join(folder, "rgb16_top_down.tga"), rle=False)
    sixteen_bit_targa(os.path.join(folder, "rgb16_rle_top_down.tga"), rle=True)


def netpbm(command, source, path):
    ppm = path + ".tmp.ppm"
    source.convert("RGB").save(ppm)
    with open(ppm, "rb") as stdin, open(path, "wb") as stdout:
        subprocess.run(command, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL,
                       check=True)
    os.remove(ppm)


def magick(options, target_prefix, source, path):
    """ImageMagick's BMP writer: the header it picks depends on the options."""
    png = path + ".tmp.png"
    source.save(png)
    subprocess.run(["convert", png] + options + [target_prefix + path], check=True)
    os.remove(png)


# ImageMagick writes the 124-byte header when the image has a rendering intent (which
# it gives most input), the 108-byte header without one, and the 40-byte header as
# BMP3. Without "-compress none" it run-length encodes 8-bit images.
MAGICK_HEADERS = {
    "magick124": (["-intent", "Perceptual"], ""),
    "magick108": (["-intent", "Undefined"], ""),
    "magick40": ([], "BMP3:"),
}


def bmp_fixtures(image):
    folder = os.path.join(HERE, "bmp")
    written = {
        "rgb24.bmp": image,
        "indexed8.bmp": image.quantize(256, dither=Image.Dither.NONE),
        "mono1.bmp": image.convert("L").point(lambda v: 255 if v > 100 else 0).convert("1"),
    }
    for name, source in written.items():
        path = os.path.join(folder, name)
        source.save(path)
        reference(path, indexed=name != "rgb24.bmp")
    path = os.path.join(folder, "indexed4.bmp")
    netpbm(["ppmtobmp", "-windows", "-bpp=4"],
           image.quantize(16, dither=Image.Dither.NONE), path)
    reference(path, indexed=True)

    depths = {
        "rgb24": image,
        "indexed8": image.quantize(256, dither=Image.Dither.NONE),
        "indexed4": image.quantize(16, dither=Image.Dither.NONE),
        "mono1": written["mono1.bmp"],
    }
    for prefix, (options, target_prefix) in MAGICK_HEADERS.items():
        for depth, source in depths.items():
            path = os.path.join(folder, "%s_%s.bmp" % (prefix, depth))
            magick(options + ["-compress", "none"], target_prefix, source, path)
            reference(path, indexed=depth != "rgb24")
    # What "convert picture.png picture.bmp" gives for 8 bits: run-length encoded.
    magick(MAGICK_HEADERS["magick124"][0], "", depths["indexed8"],
           os.path.join(folder, "magick124_indexed8_rle.bmp"))


def pcx_fixtures(image):
    folder = os.path.join(HERE, "pcx")
    path = os.path.join(folder, "indexed8.pcx")
    image.quantize(256, dither=Image.Dither.NONE).save(path)
    reference(path, indexed=True)
    path = os.path.join(folder, "planar4.pcx")
    netpbm(["ppmtopcx", "-planes=4"], image.quantize(16, dither=Image.Dither.NONE), path)
    reference(path, indexed=True)


def main():
    image = picture()
    targa_fixtures(image)
    bmp_fixtures(image)
    pcx_fixtures(image)


if __name__ == "__main__":
    main()
