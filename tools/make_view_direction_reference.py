#!/usr/bin/python3
"""Independent reference of the direction a camera looks after each standard item of the Views menus.

An orbiting camera looks at its target along -z turned first about x by its up-down tumble, then about y by its
left-right tumble (right-handed rotations, column vectors): d = Ry(left-right) Rx(up-down) (0, 0, -1). The
items and the tumble angles of their views (degrees):

    79 Front (0, 0)        80 Back (180, 0)       81 High Right (30, -20)   82 High Left (-30, -20)
    83 Low Right (30, 20)  84 Low Left (-30, 20)  85 Right (90, 0)          86 Left (-90, 0)
    87 Top (0, -90)        88 Bottom (0, 90)

The script checks that each direction says what its label says (Front looks towards -z, a Right view from +x, a
High view downwards...) and writes one line per item: the label's string number, the unit direction, the label:

    /usr/bin/python3 tools/make_view_direction_reference.py > tests/data/views/view_directions.txt
"""
import numpy as np

ITEMS = [
    (79, "Front", 0.0, 0.0),
    (80, "Back", 180.0, 0.0),
    (81, "High Right", 30.0, -20.0),
    (82, "High Left", -30.0, -20.0),
    (83, "Low Right", 30.0, 20.0),
    (84, "Low Left", -30.0, 20.0),
    (85, "Right", 90.0, 0.0),
    (86, "Left", -90.0, 0.0),
    (87, "Top", 0.0, -90.0),
    (88, "Bottom", 0.0, 90.0),
]

# What each word of a label says of the direction the camera looks (the camera stands on the named side).
WORD_SIGNS = {"Front": (2, -1), "Back": (2, 1), "Right": (0, -1), "Left": (0, 1), "Top": (1, -1),
              "Bottom": (1, 1), "High": (1, -1), "Low": (1, 1)}


def rotation_x(degrees):
    c, s = np.cos(np.radians(degrees)), np.sin(np.radians(degrees))
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def rotation_y(degrees):
    c, s = np.cos(np.radians(degrees)), np.sin(np.radians(degrees))
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def direction(left_right, up_down):
    return rotation_y(left_right) @ rotation_x(up_down) @ np.array([0.0, 0.0, -1.0])


def main():
    print("# label number, unit view direction x y z, label")
    for number, label, left_right, up_down in ITEMS:
        d = direction(left_right, up_down)
        d[np.abs(d) < 1e-12] = 0.0
        assert abs(np.linalg.norm(d) - 1.0) < 1e-12
        for word in label.split():
            axis, sign = WORD_SIGNS[word]
            assert np.sign(d[axis]) == sign, (label, d)
        if " " not in label:
            assert abs(abs(d[WORD_SIGNS[label][0]]) - 1.0) < 1e-12, (label, d)
        print(f"{number} {d[0]:.15f} {d[1]:.15f} {d[2]:.15f} {label}")


main()
