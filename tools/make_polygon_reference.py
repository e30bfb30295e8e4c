#!/usr/bin/python3
"""Reference areas for the polygon tests, computed with GEOS through shapely.

Reads the glyph fixture written by dump_glyph_outlines.cpp and writes tests/data/geometry/polygon_reference.txt:
  - per glyph: its area (even-odd over its loops) and the area of its intersection with every grid cell;
  - per glyph: the area of the union of the glyph and a copy of it shifted by (3, 2);
  - random soups of overlapping simple polygons with the area of their union.
Run from the repository root: tools/make_polygon_reference.py
"""
import math
import random
from functools import reduce

from shapely.geometry import Polygon, box
from shapely.ops import unary_union

GLYPHS = "tests/data/geometry/dejavu_glyphs.txt"
OUT = "tests/data/geometry/polygon_reference.txt"
GRID = (7.0, 9.0, 1.5, -2.5)  # x step, y step, x origin, y origin
SHIFT = (3.0, 2.0)


def read_glyphs(path):
    glyphs = {}
    with open(path) as f:
        lines = iter(f.read().split("\n"))
        for line in lines:
            if not line.startswith("glyph"):
                continue
            _, code, count = line.split()
            loops = []
            for _ in range(int(count)):
                n = int(next(lines).split()[1])
                loops.append([tuple(map(float, next(lines).split())) for _ in range(n)])
            glyphs[int(code)] = loops
    return glyphs


def even_odd(loops):
    # Loops of fewer than three points (the glyph fixture has one) enclose nothing.
    return reduce(lambda a, b: a.symmetric_difference(b), (Polygon(l).buffer(0) for l in loops if len(l) >= 3))


def star(rng, cx, cy, radius, n):
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
    return [(cx + radius * rng.uniform(0.3, 1.0) * math.cos(a), cy + radius * rng.uniform(0.3, 1.0) * math.sin(a))
            for a in angles]


def main():
    glyphs = read_glyphs(GLYPHS)
    out = []
    xs, ys, xo, yo = GRID
    out.append("grid %g %g %g %g" % GRID)
    out.append("shift %g %g" % SHIFT)
    for code, loops in sorted(glyphs.items()):
        region = even_odd(loops)
        cells = []
        x0, y0, x1, y1 = region.bounds
        for i in range(math.floor((x0 - xo) / xs) - 1, math.ceil((x1 - xo) / xs) + 1):
            for j in range(math.floor((y0 - yo) / ys) - 1, math.ceil((y1 - yo) / ys) + 1):
                a = region.intersection(box(xo + i * xs, yo + j * ys, xo + (i + 1) * xs, yo + (j + 1) * ys)).area
                if a > 1e-9:
                    cells.append("%d %d %.9f" % (i, j, a))
        shifted = [[(x + SHIFT[0], y + SHIFT[1]) for x, y in l] for l in loops]
        union = unary_union([region, even_odd(shifted)]).area
        out.append("glyph %d area %.9f union %.9f cells %d" % (code, region.area, union, len(cells)))
        out.extend(cells)
    rng = random.Random(20261217)
    for soup in range(60):
        polys = []
        count = rng.randint(2, 7)
        while len(polys) < count:
            p = star(rng, rng.uniform(0, 10), rng.uniform(0, 10), rng.uniform(1, 5), rng.randint(3, 14))
            if Polygon(p).is_valid:
                polys.append(p)
        union = unary_union([Polygon(p) for p in polys])
        out.append("soup %d loops %d area %.9f" % (soup, len(polys), union.area))
        for p in polys:
            out.append("loop %d" % len(p))
            out.extend("%.9f %.9f" % xy for xy in p)
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
