#!/usr/bin/python3
# Writes tests/data/vector_canvas_reference.txt: polyline paths as SVG path data, the extents cairo's
# path_extents gives for them, and the same paths after cairo's matrices (points and extents). The canvas tests
# frame and transform the same paths and compare. Cairo keeps paths in 24.8 fixed point, so the points lie on a
# 1/256 grid, where its extents are exact; moved points come from the matrix's own transform_point, in doubles.
# Run once; the table is committed.
import math
import random
import sys

import cairo

random.seed(74)

def polyline(n, cx, cy, r):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + random.uniform(-0.2, 0.2)
        rr = r * random.uniform(0.4, 1.0)
        pts.append((round((cx + rr * math.cos(a)) * 256) / 256, round((cy + rr * math.sin(a)) * 256) / 256))
    pts.append(pts[0])
    return pts

def svg(pts):
    return "M " + " L ".join("%.17g %.17g" % p for p in pts)

def extents(paths):
    surface = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(surface)
    for pts in paths:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
    return ctx.path_extents()

matrices = [
    cairo.Matrix(1, 0, 0, 1, 0, 0),
    cairo.Matrix(1, 0, 0, 1, 12.5, -7.25),
    cairo.Matrix(2.0, 0, 0, 0.5, 3, 4),
    cairo.Matrix(math.cos(0.7), math.sin(0.7), -math.sin(0.7), math.cos(0.7), -20, 15),
    cairo.Matrix(1.5 * math.cos(-2.1), 1.5 * math.sin(-2.1), -0.75 * math.sin(-2.1), 0.75 * math.cos(-2.1), 40, 0),
]

out = []
for case in range(6):
    paths = [polyline(random.randint(3, 12), random.uniform(-200, 200), random.uniform(-200, 200),
                      random.uniform(5, 120)) for _ in range(random.randint(1, 3))]
    out.append("case %d %d" % (case, len(paths)))
    for pts in paths:
        out.append("path " + svg(pts))
    out.append("extents %.17g %.17g %.17g %.17g" % extents(paths))
    m = matrices[case % len(matrices)]
    out.append("matrix " + " ".join("%.17g" % v for v in m))
    moved = [m.transform_point(*p) for pts in paths for p in pts]
    out.append("moved " + " ".join("%.17g %.17g" % p for p in moved))
sys.stdout.write("\n".join(out) + "\n")
