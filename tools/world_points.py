#!/usr/bin/python3
"""Reference world-space vertices, normals and boxes of random meshes under random affine matrices, for
tests/scene/ObjectWorldTest.cpp.

Points are row vectors: p' = p M with the translation in row 3. Normals go through the inverse transpose of the
upper 3 x 3 part (n' = n (M^-1)^T restricted to 3 x 3) and are not renormalised. The world box of an object is
the box of the eight corners of its local box, each carried by M.

Run once: /usr/bin/python3 tools/world_points.py > tests/data/scene/world_points.txt
"""
import numpy as np


def main():
    rng = np.random.default_rng(4111)
    cases = 12
    print(cases)
    for _ in range(cases):
        m = np.identity(4)
        m[:3, :3] = rng.uniform(-2, 2, (3, 3))
        while abs(np.linalg.det(m[:3, :3])) < 0.2:
            m[:3, :3] = rng.uniform(-2, 2, (3, 3))
        m[3, :3] = rng.uniform(-50, 50, 3)
        count = int(rng.integers(3, 9))
        points = rng.uniform(-10, 10, (count, 3)).astype(np.float32).astype(np.float64)
        normals = rng.uniform(-1, 1, (count, 3)).astype(np.float32).astype(np.float64)
        print(count)
        print(" ".join("%.17g" % v for v in m.flatten()))
        inverse = np.linalg.inv(m)
        lo, hi = points.min(axis=0), points.max(axis=0)
        for p, n in zip(points, normals):
            world = np.append(p, 1.0) @ m
            world_normal = n @ inverse[:3, :3].T
            print(" ".join("%.17g" % v for v in list(p) + list(n) + list(world[:3]) + list(world_normal)))
        corners = np.array([[x, y, z, 1.0] for z in (lo[2], hi[2]) for y in (lo[1], hi[1]) for x in (lo[0], hi[0])])
        carried = corners @ m
        box = [carried[:, 0].min(), carried[:, 0].max(), carried[:, 1].min(), carried[:, 1].max(),
               carried[:, 2].min(), carried[:, 2].max()]
        print(" ".join("%.17g" % v for v in box))


if __name__ == "__main__":
    main()
