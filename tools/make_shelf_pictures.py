#!/usr/bin/env python3
"""Draws the tool shelf's button pictures (modes, navigation and drawing tools, sub-tools and the shading
button) as the toolkit's text pictures, and the resource list that names them. Every button has a normal
and an on picture (the on picture is also its pressed look); some have a disabled one. Each picture is a
24 x 22 button face: raised and light when normal, sunken and darker with a blue glyph when on, flat with a
grey glyph when disabled. Run once from the repository root; the output is committed in
views/resources/shelf/ and views/resources/shelf.res."""
import math
import os

OUT = os.path.join("views", "resources")
FOLDER = "shelf"
WIDTH, HEIGHT = 24, 22

# Button face colours per look: face, top-left edge, bottom-right edge, glyph, glyph fill.
LOOKS = {
    "normal": (0xC8C8C8, 0xF4F4F4, 0x6E6E6E, 0x101010, 0xFFFFFF),
    "on": (0x9C9CA8, 0x5A5A64, 0xE6E6EE, 0x10288C, 0xE0B020),
    "disabled": (0xC8C8C8, 0xC8C8C8, 0xA0A0A0, 0x8E8E8E, 0xD8D8D8),
}


# Glyph pieces in face coordinates (pixel centres at x + 0.5): strokes of a width, filled outlines
# (drawn in the fill colour inside an edge of the glyph colour), solid outlines and rings.
def stroke(points, width=1.2):
    return ("stroke", points, width)


def solid(points):
    return ("solid", points)


def filled(points):
    return ("filled", points)


def ring(cx, cy, rx, ry, width=1.2, start=0.0, end=360.0):
    steps = max(8, int(abs(end - start) / 10))
    points = [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
               cy - ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    return stroke(points, width)


def disc(cx, cy, rx, ry, inside="filled"):
    points = [(cx + rx * math.cos(2 * math.pi * i / 32), cy + ry * math.sin(2 * math.pi * i / 32)) for i in range(32)]
    return (inside, points)


def box(x0, y0, x1, y1, inside="filled"):
    points = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return stroke(points + points[:1]) if inside == "stroke" else (inside, points)


def head(tip, toward, size=3.0):
    """A solid arrow head at tip pointing away from toward."""
    dx, dy = tip[0] - toward[0], tip[1] - toward[1]
    length = math.hypot(dx, dy) or 1.0
    ux, uy = dx / length, dy / length
    base = (tip[0] - ux * size, tip[1] - uy * size)
    return solid([tip, (base[0] - uy * size * 0.7, base[1] + ux * size * 0.7),
                  (base[0] + uy * size * 0.7, base[1] - ux * size * 0.7)])


def arrow(start, end):
    return [stroke([start, end]), head(end, start)]


def both_ways(start, end):
    return [stroke([start, end]), head(end, start), head(start, end)]


def regular(cx, cy, r, count, inner=None, turn=-90.0):
    points = []
    for i in range(count * (2 if inner else 1)):
        radius = inner if inner and i % 2 else r
        angle = math.radians(turn + 360.0 * i / (count * (2 if inner else 1)))
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def pointer(x, y, inside):
    """The selection arrow with its tip at (x, y)."""
    return (inside, [(x, y), (x, y + 12), (x + 3, y + 9), (x + 5.5, y + 13.5), (x + 7, y + 12.8), (x + 4.8, y + 8.5),
                     (x + 8.5, y + 8.5)])


def nib(x, y):
    """A pen nib with its point at (x, y), leaning to the upper right."""
    return [filled([(x, y), (x + 2, y - 7), (x + 6, y - 11), (x + 10, y - 7), (x + 6, y - 3)]),
            stroke([(x, y), (x + 4.2, y - 5.2)], 1.0)]


def gear(cx, cy):
    points = []
    for i in range(32):
        r = 6.5 if (i // 2) % 2 == 0 else 4.8
        angle = 2 * math.pi * (i + 0.5) / 32
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return [filled(points), disc(cx, cy, 1.8, 1.8, "solid")]


def corner(curve):
    """An L-shaped corner whose bend is cut, rounded or pulled in."""
    return [stroke([(5, 4)] + curve + [(19, 18)], 1.6)]


def arc_points(cx, cy, r, start, end, steps=8):
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def curve_points(start, control, end, steps=8):
    """A quadratic curve from start to end pulled toward control."""
    return [tuple((1 - t) ** 2 * a + 2 * t * (1 - t) * c + t * t * b for a, c, b in zip(start, control, end))
            for t in [i / steps for i in range(steps + 1)]]


def pencil():
    return [filled([(5, 18), (6, 14), (16, 4), (19, 7), (9, 17)]), solid([(5, 18), (6, 14), (9, 17)]),
            stroke([(14, 6), (17, 9)], 1.0)]


# Each glyph and the button pictures it is drawn for: (normal, on, disabled or None).
GLYPHS = [
    ("camera-mode", (104, 103, 356),
     [box(4, 8, 17, 17), solid([(17, 11), (21, 8), (21, 17), (17, 14)]), disc(7.5, 5.5, 2.5, 2.5), disc(13, 5.5, 2.5, 2.5)]),
    ("object-mode", (109, 107, None),
     [filled([(5, 9), (9, 5), (19, 5), (19, 14), (15, 18), (5, 18)]), stroke([(5, 9), (15, 9), (15, 18)]),
      stroke([(15, 9), (19, 5)])]),
    ("group-mode", (313, 314, None), [box(4, 4, 13, 12), box(11, 10, 20, 18)]),
    ("light-mode", (110, 108, 312),
     [disc(12, 10, 4.5, 4.5), box(10, 15, 14, 18, "solid")]
     + [stroke([(12 + 6.5 * math.cos(a), 10 + 6.5 * math.sin(a)), (12 + 8.5 * math.cos(a), 10 + 8.5 * math.sin(a))])
        for a in [math.radians(d) for d in (180, 225, 270, 315, 0)]]),
    ("tumble", (127, 115, 128),
     [disc(12, 11, 5, 5), ring(12, 11, 9, 3.5, 1.2, 200, 340), head((20.4, 12.6), (18, 14.2))]),
    ("roll", (122, 123, 121), [ring(12, 11, 7, 7, 1.4, 120, 420), head((8.5, 5.0), (5.4, 7.6)), disc(12, 11, 1.6, 1.6, "solid")]),
    ("track", (116, 117, 207),
     both_ways((12, 3), (12, 19)) + both_ways((3, 11), (21, 11))),
    ("hand", (171, 189, None),
     [filled([(6, 11), (8, 10), (9, 12), (9, 4), (11, 4), (11, 10), (12, 3), (14, 3), (14, 10), (15, 4), (17, 4),
              (17, 11), (18, 7), (20, 7), (19, 15), (16, 19), (10, 19)])]),
    ("dolly", (119, 120, 118), both_ways((5, 17), (19, 5)) + [box(10, 9, 14, 13, "solid")]),
    ("zoom", (170, 190, 316), [disc(10, 9, 5.5, 5.5), stroke([(14, 13), (20, 19)], 2.6)]),
    ("scale", (125, 126, 124), [box(4, 4, 20, 18, "stroke"), box(4, 12, 11, 18)] + arrow((11, 12), (19, 5))),
    ("object-select", (1600, 1601, None), [pointer(8, 4, "solid")]),
    ("path-select", (28318, 28319, None), [pointer(8, 4, "filled")]),
    ("point-select", (1602, 1603, None), [pointer(5, 3, "filled"), box(15, 14, 19, 18, "solid")]),
    ("pen", (1604, 1605, None), nib(5, 19)),
    ("add-point", (1606, 1607, None), nib(3, 19) + [stroke([(18, 13), (18, 19)]), stroke([(15, 16), (21, 16)])]),
    ("subtract-point", (1608, 1609, None), nib(3, 19) + [stroke([(15, 16), (21, 16)])]),
    ("convert-point", (1610, 1611, None), [stroke([(4, 17), (12, 5), (20, 17)], 1.4), box(10, 3, 14, 7, "solid")]),
    ("auto-curve-pen", (20629, 20630, None),
     nib(3, 19) + [stroke(arc_points(17, 19, 5, 180, 360), 1.2), box(11, 17, 13, 19, "solid")]),
    ("pencil", (1612, 1613, None), pencil()),
    ("point-bevel", (20598, 20599, None), corner([(5, 12), (11, 18)])),
    ("point-rounding", (1616, 1617, None), corner(arc_points(12, 11, 7, 180, 90))),
    ("point-curvature", (20600, 20601, None), corner(curve_points((5, 10), (11, 12), (13, 18)))),
    ("square", (1620, 1621, None), [box(5, 4, 19, 18)]),
    ("rectangle", (1622, 1623, None), [box(3, 6, 21, 16)]),
    ("rounded-rectangle", (1624, 1625, None),
     [filled(arc_points(6, 9, 3, 180, 270, 4) + arc_points(18, 9, 3, 270, 360, 4) + arc_points(18, 13, 3, 0, 90, 4)
             + arc_points(6, 13, 3, 90, 180, 4))]),
    ("circle", (1626, 1627, None), [disc(12, 11, 7, 7)]),
    ("ellipse", (1628, 1629, None), [disc(12, 11, 9, 5.5)]),
    ("polygon", (1630, 1631, None), [filled(regular(12, 11.5, 7.5, 6, turn=0))]),
    ("star", (1632, 1633, None), [filled(regular(12, 12, 8.5, 5, inner=3.6))]),
    ("cross", (1634, 1635, None),
     [filled([(9, 4), (15, 4), (15, 8), (19, 8), (19, 14), (15, 14), (15, 18), (9, 18), (9, 14), (5, 14), (5, 8),
              (9, 8)])]),
    ("gear", (20624, 20625, None), gear(12, 11)),
    ("text", (1636, 1637, None), [box(5, 4, 19, 7, "solid"), box(10.5, 4, 13.5, 18, "solid"), box(8, 16, 16, 18, "solid")]),
    # The Text tool's outline sub-tool: the same letter, hollow, as the outlines it adds to a path.
    ("text-outline", (1638, 1639, None),
     [filled([(5, 4), (19, 4), (19, 8), (14, 8), (14, 15), (16, 15), (16, 18), (8, 18), (8, 15), (10, 15), (10, 8),
              (5, 8)])]),
    ("shading", (208, 1021, None), [disc(12, 11, 7, 7), disc(9.5, 8.5, 2.5, 2.5, "solid")]),
]

# The tools' buttons on the main row show their first sub-tool's normal picture and a picture of their own
# when on.
TOOL_ON_PICTURES = [
    ("selection-tools", 20627, "object-select"),
    ("pen-tools", 20628, "pen"),
    ("pencil-tool", 20631, "pencil"),
    ("cornering-tool", 20632, "point-rounding"),
    ("shape-tools", 20633, "square"),
    ("text-tool", 20634, "text"),
]


def inside_polygon(points, x, y):
    inside = False
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[i - 1]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def segment_distance(a, b, x, y):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / length2))
    return math.hypot(x - (a[0] + t * dx), y - (a[1] + t * dy))


def outline_distance(points, x, y, closed):
    pairs = list(zip(points, points[1:])) + ([(points[-1], points[0])] if closed else [])
    return min(segment_distance(a, b, x, y) for a, b in pairs)


def glyph_pixel(pieces, x, y):
    """'g' for glyph ink, 'f' for its fill, None for the face."""
    result = None
    for piece in pieces:
        kind, points = piece[0], piece[1]
        if kind == "stroke":
            if outline_distance(points, x, y, False) <= piece[2] / 2:
                result = "g"
        elif kind == "solid":
            if inside_polygon(points, x, y) or outline_distance(points, x, y, True) <= 0.5:
                result = "g"
        else:
            if outline_distance(points, x, y, True) <= 0.6:
                result = "g"
            elif inside_polygon(points, x, y):
                result = "f"
    return result


def face_pixel(look, pieces, x, y):
    ink = glyph_pixel(pieces, x + 0.5, y + 0.5)
    if ink:
        return ink
    if look != "disabled" and (x == 0 or y == 0):
        return "t"
    if x == WIDTH - 1 or y == HEIGHT - 1:
        return "d"
    return "b"


def write(name, comment, look, pieces):
    face, top, bottom, glyph, fill = LOOKS[look]
    colors = {"b": face, "t": top, "d": bottom, "g": glyph, "f": fill}
    with open(os.path.join(OUT, FOLDER, name), "w") as f:
        f.write("# %s\nsize %d %d\ncolors\n" % (comment, WIDTH, HEIGHT))
        for ch, rgb in colors.items():
            f.write("  %s %06X\n" % (ch, rgb))
        f.write("pixels\n")
        for y in range(HEIGHT):
            f.write("  %s\n" % "".join(face_pixel(look, pieces, x, y) for x in range(WIDTH)))


def main():
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = []
    pieces_of = {}
    for name, ids, pieces in GLYPHS:
        pieces_of[name] = pieces
        for look, rid in zip(("normal", "on", "disabled"), ids):
            if rid is None:
                continue
            file_name = "%s-%s.pic" % (name, look)
            write(file_name, "The %s shelf button, %s" % (name.replace("-", " "), look), look, pieces)
            entries.append((rid, file_name))
    for name, rid, glyph in TOOL_ON_PICTURES:
        file_name = "%s-on.pic" % name
        write(file_name, "The %s shelf button, on" % name.replace("-", " "), "on", pieces_of[glyph])
        entries.append((rid, file_name))
    with open(os.path.join(OUT, "shelf.res"), "w") as f:
        f.write("# The tool shelf's button pictures: normal, on (also pressed) and disabled. Drawn by\n"
                "# tools/make_shelf_pictures.py.\n")
        for rid, file_name in sorted(entries):
            f.write('bitmap %d "%s/%s"\n' % (rid, FOLDER, file_name))


if __name__ == "__main__":
    main()
