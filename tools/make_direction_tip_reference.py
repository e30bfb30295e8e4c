#!/usr/bin/python3
"""Independent reference of where the direction control's arrow tip lands in its picture.

The arrow is the preferences' "direction" cone: 80 long along +y, centred on the origin, base radius 20. The
control turns it by Euler rotations of order "zyx" (row vectors, the letters applied from the last to the first,
so a point is turned about x, then y, then z): in the flat form -90 about x and A about y, in the 3-D form -A
about x and -B about y. The scene's camera stands at (0, 0, 100) looking down -z through a 50 mm lens with a
35 mm aperture; image rows run downwards.

Writes one line per case: form (0 flat, 1 3-D), A, B, the tip's column and row (pixel holding it) and the unit
direction in the picture from the projected base centre towards the projected tip:

    /usr/bin/python3 tools/make_direction_tip_reference.py > tests/data/app/direction_tip_reference.txt
"""
import numpy as np

SIZE = 64
HALF_LENGTH = 40.0
EYE_Z = 100.0
LENS = 50.0
APERTURE = 35.0

# (form, A, B): the tip inside the picture and clear of the base, which it outreaches along its direction.
CASES = [
    (0, 45.0, 0.0),
    (0, -45.0, 0.0),
    (0, 60.0, 0.0),
    (0, -60.0, 0.0),
    (1, 60.0, 30.0),
    (1, 120.0, -45.0),
    (1, 70.0, -30.0),
    (1, 30.0, 0.0),
    (1, 135.0, 30.0),
]


def rotation(axis, degrees):
    c, s = np.cos(np.radians(degrees)), np.sin(np.radians(degrees))
    if axis == "x":
        return np.array([[1, 0, 0], [0, c, s], [0, -s, c]])
    if axis == "y":
        return np.array([[c, 0, -s], [0, 1, 0], [s, 0, c]])
    return np.array([[c, s, 0], [-s, c, 0], [0, 0, 1]])


def euler_zyx(x, y, z):
    # The letters from the last to the first, each multiplying on the right: Rx Ry Rz.
    return rotation("x", x) @ rotation("y", y) @ rotation("z", z)


def arrow_matrix(form, a, b):
    return euler_zyx(-a, -b, 0.0) if form == 1 else euler_zyx(-90.0, a, 0.0)


def project(point):
    depth = EYE_Z - point[2]
    scale = LENS / depth * SIZE / APERTURE
    return np.array([SIZE / 2 + point[0] * scale, SIZE / 2 - point[1] * scale])


def main():
    for form, a, b in CASES:
        m = arrow_matrix(form, a, b)
        tip = project(np.array([0.0, HALF_LENGTH, 0.0]) @ m)
        base = project(np.array([0.0, -HALF_LENGTH, 0.0]) @ m)
        direction = (tip - base) / np.linalg.norm(tip - base)
        column, row = np.floor(tip).astype(int)
        assert 0 <= column < SIZE and 0 <= row < SIZE, (form, a, b, tip)
        print(f"{form} {a:g} {b:g} {column} {row} {direction[0]:.6f} {direction[1]:.6f}")


if __name__ == "__main__":
    main()
