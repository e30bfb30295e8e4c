#!/usr/bin/python3
"""Draws the two pictures the OpenGL views write their text with, as resource picture files:

  labelfont.pic  256 x 256: 16 x 16 cells of 16 pixels, the character of code row x 16 + column (Windows-1252)
                 in DejaVu Sans, its ink starting at the cell's second column and its baseline on row 12;
  offline.pic    128 x 16: the word OFFLINE between two pairs of chevrons.

Both are white on black in 16 grey levels; the views take the red as alpha. Needs the system Python with
python3-pil and fonts-dejavu-core. Run once; the outputs are committed.

    /usr/bin/python3 tools/make_view_text_pictures.py render/gl/resources
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LEVELS = "0123456789abcdef"
CELL = 16
BASELINE = 12


def glyph_text(code):
    if code < 32 or code == 127:
        return ""
    try:
        return bytes([code]).decode("cp1252")
    except UnicodeDecodeError:  # the five codes Windows-1252 leaves empty
        return ""


def draw_atlas():
    font = ImageFont.truetype(FONT, 11)
    atlas = Image.new("L", (CELL * 16, CELL * 16), 0)
    for code in range(256):
        text = glyph_text(code)
        if not text.strip():
            continue
        cell = Image.new("L", (CELL * 2, CELL * 2), 0)
        draw = ImageDraw.Draw(cell)
        draw.text((CELL // 2, BASELINE + CELL // 2), text, fill=255, font=font, anchor="ls")
        box = cell.getbbox()
        if not box:
            continue
        # Ink from the cell's second column, so that a one-pixel stem still has a width; a glyph wider than
        # the cell keeps its left part.
        left = box[0] - 1
        piece = cell.crop((left, CELL // 2, left + CELL, CELL // 2 + CELL))
        atlas.paste(piece, ((code % 16) * CELL, (code // 16) * CELL))
    return atlas


def draw_offline():
    font = ImageFont.truetype(BOLD, 11)
    picture = Image.new("L", (128, 16), 0)
    draw = ImageDraw.Draw(picture)
    draw.text((64, 12), "OFFLINE", fill=255, font=font, anchor="ms")
    # Two chevrons on each side, pointing at the word.
    for side in (-1, 1):
        for k in range(2):
            tip = 64 + side * (34 + 6 * k)
            back = tip + side * 5
            draw.line([(back, 3), (tip, 8), (back, 13)], fill=255, width=2)
    return picture


def write_picture(image, path, comment):
    width, height = image.size
    pixels = image.load()
    with open(path, "w", encoding="utf-8") as f:
        f.write("# %s\n# Made by tools/make_view_text_pictures.py; do not edit.\n" % comment)
        f.write("size %d %d\ncolors\n" % (width, height))
        for i, ch in enumerate(LEVELS):
            f.write("  %s %02X0000\n" % (ch, i * 17))
        f.write("pixels\n")
        for y in range(height):
            f.write("  " + "".join(LEVELS[(pixels[x, y] * 15 + 127) // 255] for x in range(width)) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    write_picture(draw_atlas(), os.path.join(folder, "labelfont.pic"),
                  "The label font: 16 x 16 cells of 16 pixels, red is the glyph's coverage.")
    write_picture(draw_offline(), os.path.join(folder, "offline.pic"),
                  "The offline banner: OFFLINE between two pairs of chevrons, red is the coverage.")


if __name__ == "__main__":
    main()
