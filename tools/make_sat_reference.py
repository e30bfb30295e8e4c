#!/usr/bin/python3
"""Reference averages for the summed-area table tests: a 13 x 9 RGBA picture of float32 values and 250 random
boxes with fractional edges inside it (in 1/64 texel steps, so the file stays small), with the area-weighted mean of the premultiplied colours over each box
computed by brute force (every texel's overlap with the box), each channel clamped to 0..1 as the table does.

Writes tests/data/pictures/sat_reference.txt: "picture W H" and W x H lines "r g b a"; then "boxes N" and N lines
"x0 y0 x1 y1 r g b a" with the edges in 64ths of a texel. Run with Debian's python3 (numpy) from the repository root."""
import os

import numpy as np

W, H = 13, 9


def main():
    rng = np.random.default_rng(20261217)
    picture = rng.random((H, W, 4)).astype(np.float32)
    picture[..., 3] = np.where(rng.random((H, W)) < 0.2, 1.0, picture[..., 3]).astype(np.float32)
    premultiplied = picture.astype(np.float64)
    premultiplied[..., :3] *= premultiplied[..., 3:4]
    lines = ["picture %d %d" % (W, H)]
    for y in range(H):
        for x in range(W):
            lines.append(" ".join("%.9g" % v for v in picture[y, x]))
    boxes = []
    while len(boxes) < 250:
        x0, x1 = sorted(rng.integers(0, W * 64 + 1, 2) / 64.0)
        y0, y1 = sorted(rng.integers(0, H * 64 + 1, 2) / 64.0)
        if x1 == x0 or y1 == y0:
            continue
        columns = np.clip(np.minimum(np.arange(W) + 1, x1) - np.maximum(np.arange(W), x0), 0, None)
        rows = np.clip(np.minimum(np.arange(H) + 1, y1) - np.maximum(np.arange(H), y0), 0, None)
        weights = rows[:, None] * columns[None, :]
        mean = (premultiplied * weights[..., None]).sum(axis=(0, 1)) / ((x1 - x0) * (y1 - y0))
        boxes.append((x0, y0, x1, y1, *np.clip(mean, 0.0, 1.0)))
    lines.append("boxes %d" % len(boxes))
    lines += [" ".join("%d" % round(v * 64) for v in box[:4]) + " " + " ".join("%.12g" % v for v in box[4:])
              for box in boxes]
    with open(os.path.join("tests", "data", "pictures", "sat_reference.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
