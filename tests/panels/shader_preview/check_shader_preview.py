#!/usr/bin/env python3
"""The shader parameter dialog's preview against numpy: for each fixture shader the dump tool writes the shader's
RGBA at the preview's (u, v) and the preview the dialog drew in its three views; numpy composites the RGBA over the
8 x 8 checkerboard of 1.0 and 0.8 (straight "over"), shows alpha as grey or drops it, and every pixel must match
within one level. Usage: check_shader_preview.py <dump tool>. Needs Debian's python3-numpy."""
import subprocess
import sys
import tempfile

import numpy as np

SIZE = 250


def expected_views(rgba):
    colour, alpha = rgba[..., :3], rgba[..., 3:4]
    i, j = np.indices((SIZE, SIZE))
    light = ((i // 8) % 2) == ((j // 8) % 2)
    square = np.where(light, np.float32(1.0), np.float32(0.8))[..., None].astype(np.float32)
    over = colour * alpha + square * (np.float32(1.0) - alpha)
    composite = np.where(alpha >= 1.0, colour, np.where(alpha <= 0.0, square, over))
    grey = np.repeat(alpha, 3, axis=2)
    return {"rgba": composite, "rgb": colour, "alpha": grey}


def to_bytes(values):
    clean = np.nan_to_num(values, nan=0.0)
    return np.floor(np.clip(clean, 0.0, 1.0) * np.float32(255.0)).astype(np.int32)


def main():
    tool = sys.argv[1]
    failures = []
    for shader in ("cloudy", "cellular", "grid"):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([tool, shader, folder], check=True)
            rgba = np.fromfile(f"{folder}/rgba.f32", dtype="<f4").reshape(SIZE, SIZE, 4)
            see_through = np.count_nonzero(rgba[..., 3] < 1.0)
            if see_through == 0:
                failures.append(f"{shader}: the fixture has no see-through pixel")
            for view, values in expected_views(rgba).items():
                shown = np.fromfile(f"{folder}/{view}.rgb", dtype=np.uint8).reshape(SIZE, SIZE, 3).astype(np.int32)
                worst = int(np.abs(shown - to_bytes(values)).max())
                if worst > 1:
                    failures.append(f"{shader} {view}: a pixel is {worst} levels off")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
