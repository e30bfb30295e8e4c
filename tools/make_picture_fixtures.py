#!/usr/bin/python3
"""Small picture fixtures for the picture-file tests, written by Pillow (and ImageMagick for a 16-bit PNG and
a palette BMP), with Pillow's own decoding of each one as the reference: tests/data/pictures/reference.txt holds
one line per file, "name width height" and then the pixels top row first as rgba hex bytes (16-bit files: four
hex digits per channel, grey only).

Run with Debian's python3 (python3-pil) from the repository root: /usr/bin/python3 tools/make_picture_fixtures.py
"""
import os
import subprocess

from PIL import Image

OUT = os.path.join("tests", "data", "pictures")


def pattern(width, height, alpha):
    pixels = []
    for y in range(height):
        for x in range(width):
            r = (x * 61 + y * 17) % 256
            g = (x * 23 + y * 89 + 40) % 256
            b = (255 - x * 37 - y * 11) % 256
            a = 255 if not alpha else [255, 128, 0, 64, 200][(x + y) % 5]
            pixels.append((r, g, b, a))
    return pixels


def make(width=5, height=3, alpha=False):
    image = Image.new("RGBA", (width, height))
    image.putdata(pattern(width, height, alpha))
    return image if alpha else image.convert("RGB")


def main():
    os.makedirs(OUT, exist_ok=True)
    written = []

    def save(image, name, **options):
        image.save(os.path.join(OUT, name), **options)
        written.append(name)

    save(make(), "rgb.png")
    save(make(alpha=True), "rgba.png")
    save(make().convert("L"), "grey.png")
    save(make().convert("P", palette=Image.ADAPTIVE, colors=7), "palette.png")
    save(make(), "rgb.tif")
    save(make(alpha=True), "rgba.tif", compression="tiff_lzw")
    save(make(), "rgb.bmp")
    save(make(), "rgb.tga")
    save(make(alpha=True), "rgba.tga")
    save(make(16, 8), "photo.jpg", quality=90)
    # PNG content behind a name FreeImage does not know.
    save(make(alpha=True), "unknown.dat", format="PNG")
    # A 16-bit grey PNG.
    grey16 = Image.new("I;16", (4, 2))
    grey16.putdata([0, 1000, 32768, 65535, 12345, 40000, 65000, 7])
    save(grey16, "grey16.png")
    # An 8-bit palette BMP from ImageMagick.
    subprocess.run(["/usr/bin/convert", os.path.join(OUT, "rgb.png"), "-type", "Palette",
                    "BMP3:" + os.path.join(OUT, "palette.bmp")], check=True)
    written.append("palette.bmp")

    with open(os.path.join(OUT, "reference.txt"), "w") as reference:
        for name in written:
            image = Image.open(os.path.join(OUT, name))
            if image.mode in ("I", "I;16"):
                values = "".join("%04x" % v for v in image.getdata())
            else:
                values = "".join("%02x%02x%02x%02x" % p for p in image.convert("RGBA").getdata())
            reference.write("%s %d %d %s\n" % (name, image.width, image.height, values))


if __name__ == "__main__":
    main()
