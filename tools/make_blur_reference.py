#!/usr/bin/python3
"""Reference blurs for the image filter tests, from scipy.ndimage on a 12 x 10 opaque RGBA picture of float32
values: the Gaussian blur of radius 2 (the system's kernel 2^(-2 (d / R)^2) is a Gaussian of sigma
R / (2 sqrt(ln 2)), cut at 2 pixels) and the 5 x 5 box of a box pass of radius 4, both with edge pixels
repeated ('nearest').

Writes tests/data/pictures/blur_reference.txt: "picture W H", "gaussian2" and "box4", each followed by H x W
lines "r g b a". Run with Debian's python3 (numpy, scipy) from the repository root."""
import math
import os

import numpy as np
from scipy import ndimage

W, H = 12, 10


def main():
    rng = np.random.default_rng(1712)
    picture = rng.random((H, W, 4)).astype(np.float32)
    picture[..., 3] = 1.0
    sigma = 2.0 / (2.0 * math.sqrt(math.log(2.0)))
    gaussian = np.stack([ndimage.gaussian_filter(picture[..., c].astype(np.float64), sigma, mode="nearest",
                                                 truncate=2.0 / sigma) for c in range(4)], axis=-1)
    box = np.stack([ndimage.uniform_filter(picture[..., c].astype(np.float64), size=5, mode="nearest")
                    for c in range(4)], axis=-1)
    lines = ["picture %d %d" % (W, H)]
    for name, image in (("picture", picture), ("gaussian2", gaussian), ("box4", box)):
        if name != "picture":
            lines.append(name)
        lines += [" ".join("%.9g" % v for v in image[y, x]) for y in range(H) for x in range(W)]
    with open(os.path.join("tests", "data", "pictures", "blur_reference.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
