#!/usr/bin/python3
"""Reference answers for the inside test of profile outlines, computed with GEOS through shapely.

Reads the glyph fixture tests/data/geometry/dejavu_glyphs.txt and, for the glyphs with holes, draws random points
over each glyph's box and records whether the glyph (its loops taken even-odd) contains them. Points closer than
0.05 to an outline are left out, so that rounding decides none of them. Writes
tests/data/extrude/innermost_reference.txt:
  glyph <code> <point count>
  <x> <y> <1 inside | 0 outside>
Run from the repository root: tools/make_innermost_reference.py
"""
import random
from functools import reduce

from shapely.geometry import LineString, Point, Polygon

GLYPHS = "tests/data/geometry/dejavu_glyphs.txt"
OUT = "tests/data/extrude/innermost_reference.txt"
CODES = [ord(c) for c in "ABOQabeg8@"]
POINTS = 30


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


def main():
    random.seed(18)
    glyphs = read_glyphs(GLYPHS)
    with open(OUT, "w") as out:
        for code in CODES:
            loops = [loop for loop in glyphs.get(code, []) if len(loop) >= 3]
            if len(loops) < 2:
                continue
            shape = reduce(lambda a, b: a.symmetric_difference(b), [Polygon(loop).buffer(0) for loop in loops])
            edges = [LineString(loop + [loop[0]]) for loop in loops]
            xmin, ymin, xmax, ymax = shape.bounds
            rows = []
            while len(rows) < POINTS:
                p = Point(random.uniform(xmin - 2, xmax + 2), random.uniform(ymin - 2, ymax + 2))
                if min(edge.distance(p) for edge in edges) < 0.05:
                    continue
                rows.append("%.6f %.6f %d" % (p.x, p.y, 1 if shape.contains(p) else 0))
            out.write("glyph %d %d\n" % (code, len(rows)))
            out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
