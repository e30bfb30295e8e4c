#!/usr/bin/env python3
"""Draws the reference pictures of the gradient shader's six types (Linear, Radial, MirrorWrap, Circle, Square,
Triangle) over a 32 x 32 grid of texture footprints, for the black, white, black stop set, worked out from the
written rules alone: the shader's choice of one point per footprint and its mapping into the gradient's plane,
the neutral sampler of a gradient sampled at a point (identity placement, unit size, 360 degrees, no stretch,
no repeats, the Repeat edge mode, the wrap flag off), the folding of the position by the edge mode, the stop
search, the smoothness curve, the midpoint colour of the Special RGB method and the 16-bit mix, and the bytes
of a colour as the picture files keep them (a channel times 256, truncated, at most 255).

Run from the repository root; the pictures go to tests/data/shading/gradient_<type>.png, RGBA, 8 bits, and are
compared with the shader's own drawing by tests/shading/ShaderPicturesTest.cpp."""
import math
import os
import struct
import zlib

SIZE = 32
OUT = os.path.join("tests", "data", "shading")
TYPES = ["Linear", "Radial", "MirrorWrap", "Circle", "Square", "Triangle"]

WHITE = 65535
# Black at 0, white at 0.5, black at 1, each with the midpoint 0.5; one white opacity stop at 0.5.
COLOR_STOPS = [(0.0, 0), (0.5, WHITE), (1.0, 0)]
MIDPOINT = 0.5
SMOOTHNESS = 1.0
TO_FLOAT = 0.00001525902189669642


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def angle_degrees(x, y):
    length = math.sqrt(x * x + y * y)
    if length > 0:
        x, y = x / length, y / length
    c = -y
    if abs(1 - c) < 1e-8:
        return 0.0
    if abs(-1 - c) < 1e-8:
        return 180.0
    if abs(c) < 1e-8:
        return 90.0 if x >= 0 else 270.0
    a = math.acos(c) * 57.2957786667
    return a if x >= 0 else 360 - a


def raw_value(kind, x, y):
    if kind == "Linear":
        return x
    if kind == "Radial":
        return angle_degrees(x, y)
    if kind == "MirrorWrap":
        a = angle_degrees(x, y)
        return abs(a - 360) if a > 180 else a
    if kind == "Circle":
        return math.sqrt(x * x + y * y)
    if kind == "Square":
        return max(abs(x), abs(y))
    root3 = math.sqrt(3.0)
    return max(2 * y, -y - root3 * x, root3 * x - y)


def position(kind, x, y):
    if kind == "Triangle":
        y = -y
    v = raw_value(kind, x, y)
    t = v / 360.0 if kind in ("Radial", "MirrorWrap") else v
    if kind == "Linear":
        t = 1 - t
    elif kind == "MirrorWrap":
        t = abs(t * 1.999)
    elif kind == "Triangle":
        t = t * 0.5
    return t


def fold_repeat(d):
    if d > 0:
        e = d - math.trunc(d)
        return 0.9999 if e == 0 else e
    if d == 0:
        return 0.0
    return d - math.trunc(d) + 1


def grey_at(e):
    """The 16-bit grey of the colour stops at the folded position."""
    if e <= COLOR_STOPS[0][0]:
        return COLOR_STOPS[0][1]
    if e >= COLOR_STOPS[-1][0]:
        return COLOR_STOPS[-1][1]
    for p, grey in COLOR_STOPS[:-1]:
        if e == p:
            return grey
    for (p0, g0), (p1, g1) in zip(COLOR_STOPS, COLOR_STOPS[1:]):
        if p0 < e < p1:
            t = (e - p0) / (p1 - p0)
            u = t * (1 - SMOOTHNESS) + SMOOTHNESS * (3 * t * t - 2 * t * t * t)
            # Special RGB: grey stops have no hue or saturation; the midpoint takes the average value, truncated.
            middle = (g0 + g1) // 2
            if u <= MIDPOINT:
                start, end, p = g0, middle, (u / MIDPOINT if MIDPOINT else 0.0)
            else:
                start, end, p = middle, g1, (u - MIDPOINT) / (1 - MIDPOINT)
            return int(end * p + (1 - p) * start)
    return 0


def to_byte(channel):
    scaled = channel * 256.0
    if not scaled > 0.0:
        return 0
    if scaled >= 255.0:
        return 255
    return int(scaled)


def footprint_point(lo, hi):
    value = lo
    if lo < 0 < hi:
        value = 0.0
    if lo < 1 < hi:
        value = 1.0
    return value


def pixel(kind, column, row):
    u = footprint_point(column / SIZE, (column + 1) / SIZE)
    v = footprint_point(row / SIZE, (row + 1) / SIZE)
    if kind == "Linear":
        x, y = v, u
    else:
        x, y = (0.5 - u) * 2, (v - 0.5) * 2
        if kind == "Triangle":
            y = -y
    grey = grey_at(fold_repeat(position(kind, x, y)))
    level = to_byte(f32(grey * TO_FLOAT))
    # The one opacity stop is white: the gradient is opaque everywhere.
    return bytes((level, level, level, to_byte(f32(WHITE * TO_FLOAT))))


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    for kind in TYPES:
        rows = [b"".join(pixel(kind, column, row) for column in range(SIZE)) for row in range(SIZE)]
        write_png(os.path.join(OUT, "gradient_%s.png" % kind), rows)


if __name__ == "__main__":
    main()
