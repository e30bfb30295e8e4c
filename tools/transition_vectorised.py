#!/usr/bin/python3
"""A transition in numpy's vectorised form, the yardstick of the transition benchmark: N elements travel from a
row of start places to a row of end places over a number of frames, with overlapping launch windows, an ease
curve, a bowed path turned onto each element's line of travel, interpolated rotation and scale, and auto-smoothing
curves sampled by chord length, one sample a frame of the transition as the program samples them. Prints two
numbers: the seconds of the best of `runs` rebuilds (windows, profiles, travel frames, smooth-curve tables) and of
the best of `runs` passes over every frame (placing every element).

    /usr/bin/python3 tools/transition_vectorised.py <elements> <frames> [runs, default 3]
"""
import sys
import time

import numpy as np


def bezier(ctrl, t):
    """Points of cubics ctrl (n, 4, 3) at parameters t (n, m) by the Bernstein form."""
    s = 1 - t
    w = np.stack([s ** 3, 3 * t * s * s, 3 * t * t * s, t ** 3], -1)
    return np.einsum("nmk,nkd->nmd", w, ctrl)


def rebuild(n, frames, overlap=60.0, smooth=True, samples=None):
    if samples is None:
        samples = max(frames, 1)
    i = np.arange(n)
    start = np.stack([i % 100, i // 100, np.zeros(n)], 1).astype(float)
    end = start + np.array([0.0, 0.0, -50.0])
    F = frames + 1.0
    q = (100 - overlap) * 0.01
    L = F / ((1 - q) * n + q)
    t0 = i * (L - q * L) / F
    t1 = (L * (i + 1) - q * L * i) / F
    d = end - start
    dist = np.linalg.norm(d, axis=1)
    fwd = d / dist[:, None]
    side = np.cross(fwd, [0.0, 1.0, 0.0])
    side /= np.linalg.norm(side, axis=1)[:, None]
    up = np.cross(side, fwd)
    prof = np.array([[0, 0], [0.1, 0.8], [0.9, 0.8], [1, 0]], float)
    tables = None
    if smooth:
        ctrl = np.stack([start, start + d * 0.3875, end - d * 0.3875, end], 1)
        u = np.concatenate([np.tile((np.arange(samples) + 1) / (samples + 1), (n, 1)), np.ones((n, 1))], 1)
        pts = bezier(ctrl, u)
        seg = np.linalg.norm(np.diff(np.concatenate([start[:, None], pts], 1), axis=1), axis=2)
        cum = np.cumsum(seg, 1)
        tables = (cum / cum[:, -1:], pts)
    return dict(start=start, end=end, t0=t0, t1=t1, fwd=fwd, side=side, up=up, dist=dist, prof=prof,
                rot0=np.zeros((n, 3)), rot1=np.tile([0, 0, 90.0], (n, 1)), tables=tables)


def place(s, frame, frames):
    t = (frame + 1) / (frames + 1)
    span = np.maximum(s["t1"] - s["t0"], 1e-5)
    local = np.clip((t - s["t0"]) / span, 0, 1)
    eased = local * local * (3 - 2 * local)
    if s["tables"] is not None:
        params, pts = s["tables"]
        k = np.minimum((params < eased[:, None]).sum(1), params.shape[1] - 1)
        r = np.arange(len(k))
        prev = np.maximum(k - 1, 0)
        lo, hi = params[r, prev], params[r, k]
        w = np.where(hi > lo, (eased - lo) / np.where(hi > lo, hi - lo, 1), 1)
        pos = pts[r, prev] * (1 - w)[:, None] + pts[r, k] * w[:, None]
    else:
        p = bezier(np.broadcast_to(s["prof"][None, :, :], (len(eased), 4, 2)), eased[:, None])[:, 0]
        pos = s["start"] + (s["fwd"] * p[:, :1] + s["up"] * p[:, 1:]) * s["dist"][:, None]
    rot = s["rot0"] + (s["rot1"] - s["rot0"]) * eased[:, None]
    return pos, rot


def main():
    n, frames = int(sys.argv[1]), int(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    best_build = best_place = float("inf")
    for _ in range(runs):
        t = time.perf_counter()
        s = rebuild(n, frames)
        best_build = min(best_build, time.perf_counter() - t)
        t = time.perf_counter()
        for f in range(frames):
            place(s, f, frames)
        best_place = min(best_place, time.perf_counter() - t)
    print("%.9f %.9f" % (best_build, best_place))


if __name__ == "__main__":
    main()
