#!/usr/bin/env python3
"""Draws the Object List's eight View Set buttons (20 x 20, the set's number on a raised grey face when empty, on
a sunken blue face when stored) as the toolkit's text pictures, and the resource list that names them. Run once
from the repository root; the output is committed in panels/objectlist/resources/."""
import os

OUT = os.path.join("panels", "objectlist", "resources")
FOLDER = "viewsets"
FACE, LIGHT, DARK, INK = 0xC0C0C0, 0xF4F4F4, 0x6E6E6E, 0x101010
STORED, STORED_INK = 0x2050B0, 0xFFFFFF

# 3 x 5 digits, drawn two pixels to a dot.
DIGITS = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"],
    "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"],
}


def picture(number, stored):
    back, ink = (STORED, STORED_INK) if stored else (FACE, INK)
    top, bottom = (DARK, LIGHT) if stored else (LIGHT, DARK)
    px = [[back] * 20 for _ in range(20)]
    for i in range(20):
        px[0][i] = px[i][0] = top
        px[19][i] = px[i][19] = bottom
    for row, bits in enumerate(DIGITS[str(number)]):
        for col, bit in enumerate(bits):
            if bit == "1":
                for dy in range(2):
                    for dx in range(2):
                        px[5 + row * 2 + dy][7 + col * 2 + dx] = ink
    return px


def write(path, px, comment):
    colours = sorted({c for row in px for c in row})
    key = {c: "abcdefghijklmnopqrstuvwxyz"[i] for i, c in enumerate(colours)}
    with open(path, "w") as f:
        f.write("# %s\n" % comment)
        f.write("size 20 20\ncolors\n")
        for c in colours:
            f.write("  %s %06X\n" % (key[c], c))
        f.write("pixels\n")
        for row in px:
            f.write("  " + "".join(key[c] for c in row) + "\n")


def main():
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    lines = ["# The Object List's View Set buttons (tools/make_view_set_pictures.py)."]
    for stored, first in ((False, 20581), (True, 20589)):
        for n in range(1, 9):
            name = "view-set-%d%s.pic" % (n, "-stored" if stored else "")
            write(os.path.join(OUT, FOLDER, name), picture(n, stored),
                  "View Set %d, %s" % (n, "stored" if stored else "empty"))
            lines.append('bitmap %d "%s/%s"' % (first + n - 1, FOLDER, name))
    with open(os.path.join(OUT, "viewsets.res"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
