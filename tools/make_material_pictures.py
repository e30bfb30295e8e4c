#!/usr/bin/env python3
"""Draws the Material Editor's small pictures as the toolkit's text pictures, and the resource list that names
them: the options and preview-texture buttons, the layer blocks' settings, move, delete, transform, invert and
repeat buttons, the add-layer button, the top of a channel's stack lines, the block's notch and the swatches'
missing-maps badge. Run once from the repository root; the output is committed in panels/resources/."""
import os

OUT = os.path.join("panels", "resources")
FOLDER = "materials"

FACE, EDGE_LIGHT, EDGE_DARK, INK, OFF_INK = "c", "l", "d", "k", "g"
PALETTE = {FACE: 0xC8C8C8, EDGE_LIGHT: 0xF4F4F4, EDGE_DARK: 0x6E6E6E, INK: 0x101010, OFF_INK: 0x9A9A9A,
           "r": 0xD02020, "y": 0xF0C020, "w": 0xFFFFFF, "b": 0x2050C0, "p": 0x7F7F7F}


def button(size, glyph, ink=INK):
    """A raised square face with a glyph drawn by a function of (x, y) -> bool."""
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            if y == 0 or x == 0:
                row += EDGE_LIGHT
            elif y == size - 1 or x == size - 1:
                row += EDGE_DARK
            elif glyph(x, y):
                row += ink
            else:
                row += FACE
        rows.append(row)
    return rows


def centre(size):
    return (size - 1) / 2.0


def arrow(size, up):
    c = centre(size)
    def glyph(x, y):
        t = y - 3 if up else size - 4 - y
        return 0 <= t <= size - 7 and abs(x - c) <= t * 0.6 + 0.3
    return glyph


def cross(size):
    return lambda x, y: 3 <= x <= size - 4 and 3 <= y <= size - 4 and (abs(x - y) <= 0.5 or abs(x + y - size + 1) <= 0.5)


def plus(size):
    c = centre(size)
    return lambda x, y: 3 <= x <= size - 4 and 3 <= y <= size - 4 and (abs(x - c) <= 0.6 or abs(y - c) <= 0.6)


def dots(size):
    return lambda x, y: y == size // 2 and x in (3, size // 2, size - 4)


def frame_glyph(size):
    return lambda x, y: (x in (3, size - 4) and 3 <= y <= size - 4) or (y in (3, size - 4) and 3 <= x <= size - 4)


def half(size):
    return lambda x, y: 3 <= x <= size - 4 and 3 <= y <= size - 4 and (x < size // 2) == (y < size // 2)


def loop(size):
    c = centre(size)
    return lambda x, y: abs(((x - c) ** 2 + (y - c) ** 2) ** 0.5 - (size / 2.0 - 3.5)) <= 0.6


def write(name, rows, comment):
    colours = sorted({ch for row in rows for ch in row})
    lines = ["# " + comment, "size %d %d" % (len(rows[0]), len(rows)), "colors"]
    lines += ["  %s %06X" % (ch, PALETTE[ch]) for ch in colours]
    lines.append("pixels")
    lines += ["  " + row for row in rows]
    with open(os.path.join(OUT, FOLDER, name + ".pic"), "w") as f:
        f.write("\n".join(lines) + "\n")


def stack_top():
    # A small bracket above the stack lines: 9 x 6, dark on the panel grey.
    rows = []
    for y in range(6):
        rows.append("".join(INK if (y == 0 and 1 <= x <= 7) or (x == 4 and y >= 1) else "p" for x in range(9)))
    return rows


def notch():
    return ["".join(INK if x == 11 - y or x == y else "p" for x in range(11)) for y in range(6)]


def badge():
    # A red warning triangle with a white mark, 12 x 12 on yellow.
    rows = []
    for y in range(12):
        row = ""
        for x in range(12):
            inside = y >= 1 and abs(x - 5.5) <= (y - 1) * 0.5 + 0.5
            mark = inside and x in (5, 6) and (3 <= y <= 7 or y == 9)
            row += "w" if mark else ("r" if inside else "y")
        rows.append(row)
    return rows


PICTURES = [
    (20638, "settings", button(14, dots(14)), "A shader's settings (also the material style's options)"),
    (20639, "settings-disabled", button(14, dots(14), OFF_INK), "The material style's options, disabled"),
    (20640, "preview-texture", button(14, frame_glyph(14)), "The size of the preview texture"),
    (20644, "add-layer", button(15, plus(15)), "Adds a layer to a channel"),
    (20645, "delete-layer", button(15, cross(15)), "Deletes a layer"),
    (20648, "stack-top", stack_top(), "The top of a channel's stack lines"),
    (20649, "move-up", button(15, arrow(15, True)), "Moves a layer up"),
    (20650, "move-down", button(15, arrow(15, False)), "Moves a layer down"),
    (20651, "transform", button(14, frame_glyph(14), "b"), "A shader's transform"),
    (20652, "invert-off", button(14, half(14), OFF_INK), "Invert, off"),
    (20653, "invert-on", button(14, half(14)), "Invert, on"),
    (20654, "repeat-off", button(14, loop(14), OFF_INK), "Repeat, off"),
    (20655, "repeat-on", button(14, loop(14)), "Repeat, on"),
    (20656, "block-notch", notch(), "The notch below a layer block's band"),
    (1194, "missing-maps", badge(), "The badge of a swatch that misses texture maps"),
]


def main():
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = ["# The Material Editor's pictures. Drawn by tools/make_material_pictures.py."]
    for number, name, rows, comment in PICTURES:
        write(name, rows, comment)
        entries.append('bitmap %d "%s/%s.pic"' % (number, FOLDER, name))
    with open(os.path.join(OUT, "materials.res"), "w") as f:
        f.write("\n".join(entries) + "\n")


if __name__ == "__main__":
    main()
