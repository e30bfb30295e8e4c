#!/usr/bin/python3
"""Reference gradient pictures for the gradient picture renderer's tests.

Written from the rules of the picture renderer and of gradient sampling (RGB mixing with midpoints and
smoothness), independently of the C++ code. Writes raw 32-bit pixels (blue, green, red, alpha; top row first)
into tests/data/gradient_pictures/.

    tools/make_gradient_picture_reference.py tests/data/gradient_pictures
"""
import math
import os
import sys

import numpy as np

DEG = 0.01745329278
SQRT3 = 1.732050807568877

# The test gradient: RGB mixing, smooth, three colour stops (one off-centre midpoint) and a partly
# transparent opacity ramp, so every shape shows colour, midpoint and checkerboard at once.
COLOR_STOPS = [(0.0, (65535, 0, 0), 0.5), (0.4, (0, 65535, 13107), 0.3), (1.0, (0, 0, 65535), 0.5)]
OPACITY_STOPS = [(0.0, 65535, 0.5), (0.7, 19661, 0.5), (1.0, 65535, 0.5)]
SMOOTHNESS = 1.0

THUMBNAILS = [  # shape, angle, scale
    (0, 45.0, 1.0), (1, 0.0, 1.0), (2, 0.0, 0.5), (3, 0.0, 0.6), (4, 0.0, 0.52), (5, 0.0, 0.9)]


def sample_list(stops, e, smoothness):
    """One stop list at a position already inside 0..1: 16-bit components."""
    if not stops:
        return (65535, 65535, 65535)
    if e <= stops[0][0]:
        return stops[0][1]
    if e >= stops[-1][0]:
        return stops[-1][1]
    for pos, col, _ in stops[:-1]:
        if e == pos:
            return col
    for i in range(len(stops) - 1):
        p0, c0, m = stops[i]
        p1, c1, _ = stops[i + 1]
        if not (p0 < e < p1):
            continue
        t = (e - p0) * (1.0 / (p1 - p0))
        s = smoothness
        u = t * (1.0 - s) + s * (3.0 * t * t - 2.0 * t * t * t)
        mid = [(a + b) * 0.5 for a, b in zip(c0, c1)]
        if u <= m:
            start, end = [float(v) for v in c0], mid
            p = u * (0.0 if m == 0.0 else 1.0 / m)
        else:
            start, end = mid, [float(v) for v in c1]
            p = u - m if m == 1.0 else (u - m) * (1.0 / (1.0 - m))
        p = min(max(p, 0.0), 1.0)
        return tuple(int(a) if a == b else int(b * p + (1.0 - p) * a) for a, b in zip(start, end))
    return (0, 0, 0)


def colour_and_opacity(t, colour_stops, opacity_stops):
    t = min(max(t, 0.0), 1.0)
    colour = sample_list(colour_stops, t, SMOOTHNESS)
    grey = [(p, (v, v, v), m) for p, v, m in opacity_stops]
    return [c // 257 for c in colour], sample_list(grey, t, SMOOTHNESS)[0] / 65535.0


def direction_angle(x, y):
    length = math.sqrt(x * x + y * y)
    k = -(y / length) if length != 0.0 else -y
    ux = x / length if length != 0.0 else x
    if abs(1.0 - k) < 1e-8:
        return 0.0
    if abs(-1.0 - k) < 1e-8:
        return 180.0
    if abs(k) < 1e-8:
        return 90.0 if ux >= 0.0 else 270.0
    a = math.acos(k) * 57.2957786667
    return a if ux >= 0.0 else 360.0 - a


def parameter(shape, x, y, width, scale, cos_t, sin_t):
    """The gradient parameter of a sample point, or None for transparent black."""
    def rot(px, py):
        return px * cos_t - py * sin_t, px * sin_t + py * cos_t
    hw = width // 2
    if shape == 0:
        rx, _ = rot(x / scale, y / scale)
        return (rx + hw) / (width - 1)
    if shape == 1:
        t = direction_angle(*rot(x, y)) / scale / 360.0
        return t if 0.0 <= t <= 1.0 else None
    if shape == 2:
        a = direction_angle(*rot(x, y)) / 360.0
        if a > 0.5:
            a -= 1.0
        t = abs(a / scale)
        return t if t <= 1.0 else None
    if shape == 3:
        return math.sqrt(x * x + y * y) / scale / width
    if shape == 4:
        rx, ry = rot(x, y)
        return max(abs(rx), abs(ry)) / scale / width
    if shape == 5:
        rx, ry = rot(x, y)
        return max(-2.0 * ry, ry - SQRT3 * rx, ry + SQRT3 * rx) * 0.5 / scale / width
    return None


def render(width, height, shape, angle, scale, n, colour_stops=COLOR_STOPS, opacity_stops=OPACITY_STOPS):
    """Over the checkerboard, no frame, opaque, ends clamped."""
    base = 180.0 if shape in (1, 2) else 0.0
    theta = (base - angle) * DEG
    cos_t, sin_t = math.cos(theta), math.sin(theta)
    hw, hh = width // 2, height // 2
    step = 1.0 / (n - 1) if n >= 2 else 1.0
    out = np.zeros((height, width, 4), dtype=np.uint8)
    cached = shape == 0 and angle == 0.0
    cache = []
    for r in range(height):
        for c in range(width):
            if cached and r > 0:
                rgb, a = cache[c]
            else:
                sums, asum = [0, 0, 0], 0.0
                for i in range(n):
                    for j in range(n):
                        t = parameter(shape, c - hw + j * step, r - hh + i * step, width, scale, cos_t, sin_t)
                        if t is None:
                            continue
                        rgb_s, a_s = colour_and_opacity(t, colour_stops, opacity_stops)
                        sums = [s + v for s, v in zip(sums, rgb_s)]
                        asum += a_s
                rgb, a = [s // (n * n) for s in sums], asum / (n * n)
                if cached:
                    cache.append((rgb, int(a * 255.0) / 255.0))
            grey = 209 if ((c >> 2) & 1) == ((r >> 2) & 1) else 145
            if a < 1.0:
                rgb = [int((1.0 - a) * grey + a * v) for v in rgb]
            out[r, c] = (rgb[2], rgb[1], rgb[0], 255)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "tests/data/gradient_pictures"
    os.makedirs(folder, exist_ok=True)
    for shape, angle, scale in THUMBNAILS:
        render(50, 50, shape, angle, scale, 4).tofile(os.path.join(folder, f"thumbnail_{shape}.bgra"))
    render(505, 33, 0, 0.0, 1.0, 1).tofile(os.path.join(folder, "strip_505x33.bgra"))


if __name__ == "__main__":
    main()
