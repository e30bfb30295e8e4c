#!/usr/bin/python3
"""Writes the reference tables that the math and colour tests compare against.

Run once from the repository root: /usr/bin/python3 tools/make_math_reference.py
Needs Debian's python3-numpy and python3-scipy. CI does not run it; the tables are committed.

  tests/data/math/euler_reference.txt   order, angles, the row-vector rotation matrix, scipy's extracted angles
  tests/data/math/inverse_reference.txt a 4x4 matrix and numpy's inverse
  tests/data/math/hsv_reference.txt     16-bit RGB <-> HSV through Python's colorsys
"""
import colorsys
import os

import numpy as np
from scipy.spatial.transform import Rotation

OUT = os.path.join("tests", "data", "math")
ORDERS = ["xyz", "xzy", "yxz", "yzx", "zxy", "zyx"]


def euler_table(rng):
    rows = []
    for order in ORDERS:
        cases = [(10.0, 20.0, 30.0), (-45.0, 60.0, 170.0), (0.0, 0.0, 90.0)]
        for _ in range(20):
            outer = rng.uniform(-179.0, 179.0, size=3)
            cases.append(tuple(outer))
        for angles in cases:
            # Our matrices are for row vectors and apply the order's last letter first: M = R(c) R(b) R(a) in
            # row form, which is the transpose of scipy's intrinsic rotation "ABC".
            by_axis = {"x": angles[0], "y": angles[1], "z": angles[2]}
            seq = [by_axis[a] for a in order]
            rot = Rotation.from_euler(order.upper(), seq, degrees=True)
            m = rot.as_matrix().T
            middle = seq[1]
            if abs(abs(np.cos(np.radians(middle)))) < 0.01:
                continue
            ext = rot.as_euler(order.upper(), degrees=True)
            back = {a: ext[i] for i, a in enumerate(order)}
            rows.append("%s %s %s %s" % (
                order,
                " ".join(repr(float(a)) for a in angles),
                " ".join(repr(float(v)) for v in m.flatten()),
                " ".join(repr(float(back[a])) for a in "xyz")))
    return rows


def inverse_table(rng):
    rows = []
    for i in range(40):
        if i % 2 == 0:
            m = rng.normal(size=(4, 4)) * rng.uniform(0.1, 10.0)
        else:
            # An affine placement: rotation and scale in the upper 3x3, translation in row 3.
            rot = Rotation.from_euler("xyz", rng.uniform(-180, 180, size=3), degrees=True).as_matrix().T
            m = np.eye(4)
            m[:3, :3] = rot * rng.uniform(0.2, 5.0, size=3)[:, None]
            m[3, :3] = rng.uniform(-100, 100, size=3)
        if abs(np.linalg.det(m)) < 1e-3:
            continue
        inv = np.linalg.inv(m)
        rows.append(" ".join(repr(float(v)) for v in np.concatenate([m.flatten(), inv.flatten()])))
    return rows


def component(x):
    return int(x * 65535.0 + 0.5)


def hsv_table(rng):
    rows = []
    rgb_cases = [(65535, 0, 0), (0, 65535, 0), (0, 0, 65535), (0, 0, 0), (65535, 65535, 65535),
                 (32768, 32768, 32768), (65535, 65535, 0), (0, 65535, 65535), (65535, 0, 65535),
                 (1, 0, 0), (65535, 65534, 65535)]
    rgb_cases += [tuple(int(v) for v in rng.integers(0, 65536, size=3)) for _ in range(200)]
    for r, g, b in rgb_cases:
        h, s, v = colorsys.rgb_to_hsv(r / 65535.0, g / 65535.0, b / 65535.0)
        rows.append("rgb %d %d %d %d %d %d" % (r, g, b, component(h), component(s), component(v)))
    hsv_cases = [(0, 0, 65535), (0, 65535, 65535), (21845, 65535, 65535), (43690, 65535, 65535),
                 (65535, 65535, 65535), (10922, 32768, 50000), (54613, 65535, 32768)]
    hsv_cases += [tuple(int(v) for v in rng.integers(0, 65536, size=3)) for _ in range(200)]
    for h, s, v in hsv_cases:
        r, g, b = colorsys.hsv_to_rgb(h / 65535.0, s / 65535.0, v / 65535.0)
        rows.append("hsv %d %d %d %d %d %d" % (h, s, v, component(r), component(g), component(b)))
    return rows


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# " + header + "\n")
        f.write("\n".join(rows) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = np.random.default_rng(20261217)
    write("euler_reference.txt",
          "order x y z (degrees) | the 3x3 rotation of the row-vector matrix, row-major | scipy's x y z", euler_table(rng))
    write("inverse_reference.txt", "16 elements of M, row-major | 16 elements of numpy.linalg.inv(M)",
          inverse_table(rng))
    write("hsv_reference.txt", "rgb R G B -> H S V, or hsv H S V -> R G B, 16-bit, colorsys", hsv_table(rng))


if __name__ == "__main__":
    main()
