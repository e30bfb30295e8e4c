#!/usr/bin/python3
"""Reference points of the Shape tool's polygons, stars and gears, computed with numpy.

Writes tests/data/views/shape_tool_reference.txt: per case a header line
  <type> <count> <p1> <p2> <p3> <width> <height> <x> <y> <points>
followed by one "x y" line per curve point, in curve order. Shapes are built on the unit circle (the point at
angle t is (0, r) turned counter-clockwise by t degrees), stretched to half the width and height and moved to
(x, y). Degrees are converted with pi = 3.1415927, the value the system uses throughout.
Run from the repository root once; the table is committed: tools/make_shape_tool_reference.py
"""
import numpy as np

OUT = "tests/data/views/shape_tool_reference.txt"
PI = 3.1415927
DEG = PI / 180.0

POLY, STAR, GEAR = 6, 7, 9


def polar(r, t):
    t = np.asarray(t, dtype=np.float64) * DEG
    return np.stack([-r * np.sin(t), r * np.cos(t)], axis=-1)


def place(points, w, h, x, y):
    p = np.array(points, dtype=np.float64).reshape(-1, 2)
    return np.stack([p[:, 0] * w / 2 + x, p[:, 1] * h / 2 + y], axis=-1)


def polygon(n):
    step = 360.0 / n
    offset = step / 2 if n % 2 == 0 else 0.0
    angles = np.array([step * (0 if i == n else i) + offset for i in range(n + 1)])
    return polar(1.0, angles)


def star(n, valley_depth):
    m = 2 * n
    step = 360.0 / m
    valley = 1 - (0.9 * valley_depth + 0.02)
    i = np.arange(m + 1)
    radii = np.where(i % 2 == 0, 1.0, valley)
    angles = step * (i % m)
    return np.stack([-radii * np.sin(angles * DEG), radii * np.cos(angles * DEG)], axis=-1)


def gear(n, tip_width, root_width, valley_depth):
    pitch = 360.0 / n
    tip_half = (pitch / 2) * tip_width
    valley_half = (pitch / 2) * (1 - root_width)
    inner = 1 - valley_depth
    start = polar(1.0, -tip_half)
    pts = []
    for i in range(n):
        t = i * pitch
        mid = t + 180.0 / n
        if tip_width > 0:
            pts += [polar(1.0, a) for a in (t - tip_half, t - tip_half / 3, t + tip_half / 3, t + tip_half)]
        pts += [polar(1.0, t + tip_half), polar(inner, mid - valley_half)]
        if root_width < 1:
            pts += [polar(inner, a) for a in (mid - valley_half, mid - valley_half / 3, mid + valley_half / 3,
                                              mid + valley_half)]
        rise_end = start if (i == n - 1 and tip_width <= 0) else polar(1.0, (i + 1) * pitch - tip_half)
        pts += [polar(inner, mid + valley_half), rise_end]
    return np.array(pts)


CASES = [
    (POLY, 3, 0, 0, 0, 40, 30, 5, -7),
    (POLY, 6, 0, 0, 0, 50, 50, 0, 0),
    (POLY, 7, 0, 0, 0, 12.5, 80, -20, 11),
    (POLY, 12, 0, 0, 0, 33, 21, 1.25, 2.5),
    (STAR, 5, 0.6666667, 0, 0, 40, 40, 0, 0),
    (STAR, 3, 0.2, 0, 0, 60, 25, -8, 3),
    (STAR, 9, 0.95, 0, 0, 18, 44, 12, -30),
    (GEAR, 6, 0.4, 0.75, 0.25, 50, 50, 0, 0),
    (GEAR, 8, 0, 0.5, 0.4, 30, 42, 4, 4),
    (GEAR, 5, 0.7, 1.0, 0.1, 64, 20, -3, 9),
    (GEAR, 12, 0.3, 0.3, 0.6, 25, 25, 10, -10),
]


def points_of(case):
    kind, n, p1, p2, p3, w, h, x, y = case
    if kind == POLY:
        unit = polygon(n)
    elif kind == STAR:
        unit = star(n, p1)
    else:
        unit = gear(n, p1, p2, p3)
    return place(unit, w, h, x, y)


def main():
    with open(OUT, "w") as out:
        out.write("# type count p1 p2 p3 width height x y points, then the points; written by "
                  "tools/make_shape_tool_reference.py\n")
        for case in CASES:
            pts = points_of(case)
            out.write(" ".join("%.17g" % v for v in case) + " %d\n" % len(pts))
            for px, py in pts:
                out.write("%.17g %.17g\n" % (px, py))


if __name__ == "__main__":
    main()
