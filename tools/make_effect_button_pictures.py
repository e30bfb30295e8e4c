#!/usr/bin/python3
"""Draws the effect's two picture buttons of the host's effect controls, as resource picture files:

  click-to-edit.pic         175 x 50: a raised button with "Click To Edit" in DejaVu Sans Bold;
  online-documentation.pic  175 x 20: a flat link strip with "Online Documentation" in DejaVu Sans.

Each is drawn in 16 levels between the button's face and its ink, plus the frame's light and shadow. Needs the
system Python with python3-pil and fonts-dejavu-core. Run once; the outputs are committed.

    /usr/bin/python3 tools/make_effect_button_pictures.py plugin/effect/resources
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LEVELS = "0123456789abcdef"
FACE = (0x5A, 0x5A, 0x62)
INK = (0xF2, 0xC8, 0x4B)
LIGHT = (0x8C, 0x8C, 0x96)
SHADOW = (0x26, 0x26, 0x2C)


def mix(level):
    return tuple(round(f + (i - f) * level / 15) for f, i in zip(FACE, INK))


def draw(width, height, text, font, size, raised):
    ink = Image.new("L", (width, height), 0)
    ImageDraw.Draw(ink).text((width // 2, height // 2), text, fill=255, font=ImageFont.truetype(font, size),
                             anchor="mm")
    rows = []
    for y in range(height):
        row = ""
        for x in range(width):
            edge = x == 0 or y == 0 or x == width - 1 or y == height - 1
            if raised and edge:
                row += "L" if (x == 0 or y == 0) and x != width - 1 and y != height - 1 else "S"
            else:
                row += LEVELS[(ink.getpixel((x, y)) * 15 + 127) // 255]
        rows.append(row)
    return rows


def write(path, comment, width, height, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# %s\n# Made by tools/make_effect_button_pictures.py; do not edit.\n" % comment)
        f.write("size %d %d\ncolors\n" % (width, height))
        for level, ch in enumerate(LEVELS):
            f.write("  %s %02X%02X%02X\n" % ((ch,) + mix(level)))
        f.write("  L %02X%02X%02X\n  S %02X%02X%02X\n" % (LIGHT + SHADOW))
        f.write("pixels\n")
        for row in rows:
            f.write("  " + row + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "plugin/effect/resources"
    write(os.path.join(out, "click-to-edit.pic"), "The Click To Edit button", 175, 50,
          draw(175, 50, "Click To Edit", BOLD, 15, True))
    write(os.path.join(out, "online-documentation.pic"), "The Online Documentation link", 175, 20,
          draw(175, 20, "Online Documentation", FONT, 11, False))


if __name__ == "__main__":
    main()
