#!/usr/bin/env python3
"""Draws the Material Docks' and Material Splits' small pictures as the toolkit's text pictures, and the resource
list that names them: the six numbered dock markers, the docks' swatch background and the splits toolbar's
visibility and split buttons (its move, zoom and scale buttons show the scene views' pictures). Run once from the
repository root; the output is committed in panels/resources/."""
import os

OUT = os.path.join("panels", "resources")
FOLDER = "docks"
PALETTE = {"g": 0x20A040, "G": 0x106020, "w": 0xFFFFFF, "c": 0xC8C8C8, "l": 0xF4F4F4, "d": 0x6E6E6E,
           "k": 0x101010, "b": 0x3C3C3C, "y": 0xF0C020}

# 3 x 5 digits, one string per row.
DIGITS = {
    1: ["010", "110", "010", "010", "111"],
    2: ["111", "001", "111", "100", "111"],
    3: ["111", "001", "011", "001", "111"],
    4: ["101", "101", "111", "001", "001"],
    5: ["111", "100", "111", "001", "111"],
    6: ["111", "100", "111", "101", "111"],
}


def marker(number):
    """A green 13 x 13 tag with its dock number in white."""
    rows = []
    for y in range(13):
        row = ""
        for x in range(13):
            edge = x == 0 or y == 0 or x == 12 or y == 12
            dx, dy = x - 5, y - 4
            ink = 0 <= dx < 3 and 0 <= dy < 5 and DIGITS[number][dy][dx] == "1"
            row += "G" if edge else ("w" if ink else "g")
        rows.append(row)
    return rows


def background():
    """The empty dock: a dark square with a lighter frame."""
    return ["".join("d" if x in (0, 59) or y in (0, 59) else "b" for x in range(60)) for y in range(60)]


def tool(glyph, on):
    """A 24 x 22 toolbar face, sunken when on, with a glyph of (x, y) -> bool."""
    rows = []
    for y in range(22):
        row = ""
        for x in range(24):
            if y == 0 or x == 0:
                row += "d" if on else "l"
            elif y == 21 or x == 23:
                row += "l" if on else "d"
            elif glyph(x, y):
                row += "g" if on else "k"
            else:
                row += "c"
        rows.append(row)
    return rows


def eye(x, y):
    return abs(((x - 11.5) / 8.0) ** 2 + ((y - 10.5) / 4.5) ** 2 - 1.0) < 0.25 or (x - 11.5) ** 2 + (y - 10.5) ** 2 < 5


def split(x, y):
    # An edge with a split arrow on it.
    return y == 15 and 3 <= x <= 20 or (6 <= y <= 13 and abs(x - 11.5) <= (y - 5) * 0.45)


def write(name, rows, comment):
    used = sorted(set("".join(rows)))
    lines = ["# " + comment, "size %d %d" % (len(rows[0]), len(rows)), "colors"]
    lines += ["  %s %06X" % (key, PALETTE[key]) for key in used]
    lines.append("pixels")
    lines += ["  " + row for row in rows]
    with open(os.path.join(OUT, FOLDER, name + ".pic"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = []
    for number, resource in zip(range(1, 7), (185, 181, 182, 183, 184, 180)):
        write("marker-%d" % number, marker(number), "The marker of material dock %d" % number)
        entries.append((resource, "marker-%d" % number))
    write("dock-background", background(), "An empty material dock")
    entries.append((28101, "dock-background"))
    for name, resource, glyph, on in (("visibility-off", 168, eye, False), ("visibility-on", 174, eye, True),
                                      ("split-off", 178, split, False), ("split-on", 179, split, True)):
        write(name, tool(glyph, on), "The splits toolbar's %s button" % name.replace("-", " "))
        entries.append((resource, name))
    with open(os.path.join(OUT, "docks.res"), "w") as f:
        f.write("# The Material Docks' and Material Splits' pictures. Drawn by tools/make_material_dock_pictures.py.\n")
        for resource, name in entries:
            f.write('bitmap %d "%s/%s.pic"\n' % (resource, FOLDER, name))


if __name__ == "__main__":
    main()
