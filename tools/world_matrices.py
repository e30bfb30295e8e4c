#!/usr/bin/python3
"""Reference world matrices of random node chains, for tests/scene/WorldMatrixTest.cpp.

Each node's local matrix follows the transform order "trs" with points as row vectors: scale and rotation
about the pivot, then the translation; the Euler rotation applies the letters of its order from the last to
the first, with pi taken as 3.1415927. A chain's world matrix is the product of the local matrices from the
node up to the top (the root adds the identity).

Run once: /usr/bin/python3 tools/world_matrices.py > tests/data/scene/world_matrices.txt
"""
import numpy as np

PI = 3.1415927
ORDERS = ["xyz", "zyx", "yxz", "xzy", "zxy", "yzx"]


def rotation(axis, degrees):
    a = degrees * PI / 180.0
    c, s = np.cos(a), np.sin(a)
    m = np.identity(4)
    if axis == "x":
        m[1, 1], m[1, 2], m[2, 1], m[2, 2] = c, s, -s, c
    elif axis == "y":
        m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, -s, s, c
    else:
        m[0, 0], m[0, 1], m[1, 0], m[1, 1] = c, s, -s, c
    return m


def translation(v):
    m = np.identity(4)
    m[3, :3] = v
    return m


def local_matrix(pivot, translate, rotate, scale, order):
    euler = np.identity(4)
    for letter in reversed(order):
        euler = euler @ rotation(letter, rotate["xyz".index(letter)])
    s = np.diag([scale[0], scale[1], scale[2], 1.0])
    about_pivot = translation(-pivot) @ s @ translation(pivot) @ translation(-pivot) @ euler @ translation(pivot)
    return about_pivot @ translation(translate)


def main():
    rng = np.random.default_rng(20261217)
    cases = 40
    print(cases)
    for _ in range(cases):
        depth = int(rng.integers(1, 6))
        print(depth)
        nodes = []
        for _ in range(depth):
            pivot = rng.uniform(-5, 5, 3)
            translate = rng.uniform(-20, 20, 3)
            rotate = rng.uniform(-180, 180, 3)
            scale = rng.uniform(0.3, 2.5, 3) * rng.choice([-1.0, 1.0], 3, p=[0.15, 0.85])
            order = ORDERS[int(rng.integers(0, len(ORDERS)))]
            nodes.append((pivot, translate, rotate, scale, order))
        # Nodes are listed from the top of the chain down to the leaf.
        for pivot, translate, rotate, scale, order in nodes:
            values = list(pivot) + list(translate) + list(rotate) + list(scale)
            print(" ".join("%.17g" % v for v in values), order)
        world = np.identity(4)
        for pivot, translate, rotate, scale, order in nodes:
            world = local_matrix(pivot, translate, rotate, scale, order) @ world
        print(" ".join("%.17g" % v for v in world.flatten()))


if __name__ == "__main__":
    main()
