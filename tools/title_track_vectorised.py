#!/usr/bin/python3
"""A title track in numpy's vectorised form, the yardstick of the track manager's benchmark: N letters held in a
pose, carried by a bowed transition with overlapping launch windows and an ease, and held in the title's layout,
evaluated at every frame 0..89 into each letter's world matrix (Euler rotation, then translation, row vectors).
Prints the seconds per frame of the best of `runs` passes over the 90 frames.

    /usr/bin/python3 tools/title_track_vectorised.py <letters> [runs, default 3]
"""
import sys
import time

import numpy as np

from transition_vectorised import rebuild, place

PI = 3.1415927


def world_matrices(pos, rot):
    a = np.radians(rot) * (PI / np.pi)
    c, s = np.cos(a), np.sin(a)
    n = len(pos)
    m = np.zeros((n, 4, 4))
    cx, cy, cz, sx, sy, sz = c[:, 0], c[:, 1], c[:, 2], s[:, 0], s[:, 1], s[:, 2]
    m[:, 0, 0] = cy * cz
    m[:, 0, 1] = cy * sz
    m[:, 0, 2] = -sy
    m[:, 1, 0] = sx * sy * cz - cx * sz
    m[:, 1, 1] = sx * sy * sz + cx * cz
    m[:, 1, 2] = sx * cy
    m[:, 2, 0] = cx * sy * cz + sx * sz
    m[:, 2, 1] = cx * sy * sz - sx * cz
    m[:, 2, 2] = cx * cy
    m[:, 3, :3] = pos
    m[:, 3, 3] = 1
    return m


def main():
    n = int(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    best = float("inf")
    for _ in range(runs):
        t = time.perf_counter()
        s = rebuild(n, 40, smooth=False)
        for frame in range(90):
            if frame < 20:
                pos, rot = s["start"], s["rot0"]
            elif frame >= 60:
                pos, rot = s["end"], s["rot1"]
            else:
                pos, rot = place(s, frame - 20, 40)
            world_matrices(pos, rot)
        best = min(best, (time.perf_counter() - t) / 90)
    print("%.9f" % best)


if __name__ == "__main__":
    main()
