#!/usr/bin/python3
"""Reference areas for the face offset of extruded objects, computed with GEOS through shapely.

Reads the glyph fixture written by dump_glyph_outlines.cpp and writes tests/data/extrude/face_offset_reference.txt:
one line per glyph and offset d: the area of the glyph's mitred buffer by d (mitres unlimited) and its Hausdorff
distance bound is left to the test. Glyphs with a notch or a gap narrower than 2 d (those whose buffer by d and
back by -d does not give the glyph again) are left out: the face offset repairs such places by its own rule.
Run from the repository root: tools/make_face_offset_reference.py
"""
from shapely.geometry import Polygon
from shapely.ops import unary_union

GLYPHS = "tests/data/geometry/dejavu_glyphs.txt"
OUT = "tests/data/extrude/face_offset_reference.txt"
OFFSETS = (0.03, 0.2, 0.5)


def read_glyphs(path):
    glyphs = {}
    with open(path) as f:
        words = f.read().split()
    at = 0
    while at < len(words):
        assert words[at] == "glyph"
        code, count = int(words[at + 1]), int(words[at + 2])
        at += 3
        loops = []
        for _ in range(count):
            n = int(words[at + 1])
            at += 2
            loops.append([(float(words[at + 2 * k]), float(words[at + 2 * k + 1])) for k in range(n)])
            at += 2 * n
        glyphs[code] = loops
    return glyphs


def region(loops):
    """Even-odd region of the loops."""
    shape = Polygon()
    for loop in loops:
        if len(loop) >= 3:
            shape = shape.symmetric_difference(Polygon(loop).buffer(0))
    return shape


def main():
    lines = []
    for code, loops in sorted(read_glyphs(GLYPHS).items()):
        glyph = region(loops)
        if glyph.is_empty:
            continue
        for d in OFFSETS:
            grown = glyph.buffer(d, join_style=2, mitre_limit=1000.0)
            back = grown.buffer(-d, join_style=2, mitre_limit=1000.0)
            if abs(back.area - glyph.area) > 1e-4 * glyph.area:
                continue
            lines.append("%d %.2f %.9f" % (code, d, grown.area))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
