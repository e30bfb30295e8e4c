#!/usr/bin/env python3
"""The flag cloth in numpy's vectorised form, the yardstick of the cloth benchmark: the same grid, springs,
forces and pass count as the solver, but each constraint pass applies every spring at once from the positions
at the start of the pass (Jacobi-style, each particle moved by the mean of its springs'
corrections), without self-collision. Prints the seconds of the best of three runs.

    /usr/bin/python3 tools/cloth_vectorised.py <grid points a side> <frames> [runs, default 3]
"""
import sys
import time

import numpy as np


def build(n, width=640.0, height=480.0):
    dx, dy = width / (n - 1), height / (n - 1)
    ys, xs = np.mgrid[0:n, 0:n]
    pos = np.stack([-width / 2 + xs * dx, height / 2 - ys * dy, np.zeros_like(xs, float)], -1).reshape(-1, 3)
    idx = lambda r, c: r * n + c
    pairs, tols = [], []
    def add(a, b, t):
        pairs.append(np.stack([a.ravel(), b.ravel()], 1))
        tols.append(np.full(a.size, t))
    r, c = np.mgrid[0:n, 1:n]; add(idx(r, c - 1), idx(r, c), dx * 0.01)
    r, c = np.mgrid[0:n, 2:n]; add(idx(r, c - 2), idx(r, c), dx * 0.02)
    r, c = np.mgrid[1:n, 0:n]; add(idx(r - 1, c), idx(r, c), dy * 0.01)
    r, c = np.mgrid[2:n, 0:n]; add(idx(r - 2, c), idx(r, c), dy * 0.02)
    r, c = np.mgrid[1:n, 1:n]
    shear = np.hypot(dx, dy) * 0.01
    add(idx(r - 1, c - 1), idx(r, c), shear); add(idx(r - 1, c), idx(r, c - 1), shear)
    pairs, tols = np.concatenate(pairs), np.concatenate(tols)
    rest = np.linalg.norm(pos[pairs[:, 1]] - pos[pairs[:, 0]], axis=1)
    locked = np.zeros(n * n, bool)
    locked[[idx(0, 0), idx(n // 2, 0), idx(n - 1, 0)]] = True
    return pos, pairs, tols, rest, locked


def normals(pos, n):
    p = pos.reshape(n, n, 3)
    up = p[np.r_[0, 0:n - 1]]; down = p[np.r_[1:n, n - 1]]
    left = p[:, np.r_[0, 0:n - 1]]; right = p[:, np.r_[1:n, n - 1]]
    v = np.cross(left - right, up - down).reshape(-1, 3)
    length = np.linalg.norm(v, axis=1, keepdims=True)
    return np.where(length > 0, v / np.where(length > 0, length, 1), v)


def run(n, frames):
    pos, pairs, tols, rest, locked = build(n)
    pos = pos + np.array([0.0, 216.0, 0.0])
    anchor = pos[locked].copy()
    prev = pos.copy()
    free = ~locked
    wind = np.array([0.6, 0.0, -0.8]) * 11.0
    gravity = np.array([0.0, -980.0, 0.0])
    dt, damping = 1 / 30, 0.05
    normal = normals(pos, n)
    a, b = pairs[:, 0], pairs[:, 1]
    # Each particle takes the mean of its springs' corrections, which keeps simultaneous updates stable.
    springs_of = np.bincount(np.concatenate([a, b]), minlength=n * n)[:, None]
    for _ in range(frames):
        start = pos.copy()
        pos[locked] = anchor
        pressure = (normal @ wind) * 10.0
        acc = normal * pressure[:, None]
        step = pos + (pos - prev) * (1 - damping) + acc * dt + gravity * dt * dt
        pos = np.where(free[:, None], step, pos)
        for _ in range(7):
            d = pos[b] - pos[a]
            length = np.linalg.norm(d, axis=1)
            target = np.clip(length, rest - tols, rest + tols)
            scale = np.where(length > 0, 0.5 * (length - target) / np.where(length > 0, length, 1), 0.0)
            corr = d * scale[:, None]
            delta = np.zeros_like(pos)
            np.add.at(delta, a, corr)
            np.add.at(delta, b, -corr)
            pos = pos + np.where(free[:, None], delta / springs_of, 0.0)
        normal = normals(pos, n)
        prev = start
    return pos


def main():
    n, frames = int(sys.argv[1]), int(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    best = 1e9
    for _ in range(runs):
        t = time.perf_counter()
        run(n, frames)
        best = min(best, time.perf_counter() - t)
    print(best)


if __name__ == "__main__":
    main()
