"""The mean of a render's motion-blur samples as the host should get it, against the host's output.

Arguments: width, height, the samples (float32 r g b a pixels, one picture after another, rows as the output's),
the output (8-bit a r g b pixels without row padding). The samples are averaged, held to 1, un-premultiplied
where alpha lies inside (0, 1) and cut to bytes. Prints the largest difference from the output in byte steps.
"""
import sys

import numpy as np

width, height = int(sys.argv[1]), int(sys.argv[2])
samples = np.fromfile(sys.argv[3], dtype=np.float32).reshape(-1, height, width, 4)
mean = np.minimum(samples.astype(np.float64).mean(axis=0), 1.0)
alpha = mean[..., 3:4]
inside = (alpha > 0) & (alpha < 1)
rgb = np.where(inside, np.minimum(mean[..., :3] / np.where(inside, alpha, 1.0), 1.0), mean[..., :3])
want = np.floor(np.concatenate([alpha, rgb], axis=2) * 255).astype(int)
got = np.fromfile(sys.argv[4], dtype=np.uint8).reshape(height, width, 4).astype(int)
print(np.abs(got - want).max())
