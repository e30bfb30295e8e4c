#!/usr/bin/env python3
"""Draws the reference pictures of the grid shader's four styles (GridPaper turned by 15 degrees, RadialCircles,
RadialSquares, RadialTriangles, every other setting at its default) over a 32 x 32 grid of texture footprints,
worked out from the written rules alone: the footprint mapped into pattern coordinates, the rotation, the
intervals of the two line families (lines, rings and spokes), the coverage of a line by an interval, the
colours laid over each other and over the fill, and the bytes of a colour as the picture files keep them (a
channel times 256, truncated, at most 255). Colours are kept in single precision, as a colour's four channels
are.

Run from the repository root; the pictures go to tests/data/shading/grid_<style>.png, RGBA, 8 bits, and are
compared with the shader's own drawing by tests/shading/ShaderPicturesTest.cpp."""
import math
import os
import struct

from make_shader_gradient_reference import OUT, SIZE, to_byte, write_png

STYLES = {1: "GridPaper", 2: "RadialCircles", 3: "RadialSquares", 4: "RadialTriangles"}
ROOT3 = 1.732050807568877

W = H = 100.0
A = W / H
H_COLOR = (0.2, 0.2, 0.62, 1.0)
V_COLOR = (0.2, 0.2, 0.62, 1.0)
FILL = (0.5, 0.5, 1.0, 1.0)
H_WIDTH = V_WIDTH = 2.0
H_SPACING = V_SPACING = 10.0
H_CENTER = V_CENTER = H_SHIFT = V_SHIFT = 0.0


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def colour(r, g, b, a):
    return tuple(f32(c) for c in (r, g, b, a))


def over(front, back):
    """Front composited over back, the result not premultiplied; an opaque front stays as it is."""
    k = 1 - front[3]
    if k <= 0:
        return front
    alpha = front[3] + k * back[3]
    mixed = [k * back[3] * back[i] + front[3] * front[i] for i in range(3)]
    if 0 < alpha < 1:
        mixed = [m / alpha for m in mixed]
    return colour(mixed[0], mixed[1], mixed[2], alpha)


def rotate(points, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def bounds(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), max(xs), min(ys), max(ys)


def coverage(a, b, m, periodic):
    if a > b:
        a, b = b, a
    ta, tb = math.trunc(a), math.trunc(b)
    a2 = a - ta
    b2 = b - tb + (1 if ta < tb else 0)
    if periodic:
        if a2 < 0 and b2 < 0:
            a2 += 1
            b2 += 1
        if a2 > 0.5:
            if b2 > 0.5:
                a2 -= 1
                b2 -= 1
            if a2 > 0.5 and b2 < 0.5:
                a2 -= 1
    if m <= a2 or b2 <= -m:
        return 0.0
    if -m <= a2 and b2 <= m:
        return 1.0
    if a2 <= -m and m <= b2:
        return 2 * m / (b2 - a2)
    if -m <= a2 <= m <= b2:
        return (m - a2) / (b2 - a2)
    if a2 <= -m <= b2 <= m:
        return (b2 + m) / (b2 - a2)
    return 0.0


def angle_from_y(x, y):
    length = math.sqrt(x * x + y * y)
    if length == 0:
        return 90.0
    c = max(-1.0, min(1.0, y / length))
    a = math.acos(c) * 57.2957786667
    return 360 - a if x < 0 else a


def nearest(value):
    whole = math.trunc(value)
    return whole + 1 if value - whole > 0.5 else whole


def family_coverages(style, rotation, u0, v0, u1, v1):
    hc, vc = H_CENTER * 0.01 + 0.5, V_CENTER * 0.01 + 0.5
    if style == 1:
        sx = W / V_SPACING if V_SPACING else 1.0
        sy = H / H_SPACING if H_SPACING else 1.0
        x0, x1 = (u0 - hc) * sx, (u1 - hc) * sx
        y0, y1 = (v0 - vc) * sy, (v1 - vc) * sy
        if rotation != 0:
            k = sy * A / sx
            corners = [(x0, y0), (x1, y1), (x0, y1), (x1, y0)]
            corners = [(x * k, y) for x, y in corners]
            corners = rotate(corners, rotation)
            corners = [(x / k, y) for x, y in corners]
            x0, x1, y0, y1 = bounds(corners)
        x0, x1 = x0 - V_SHIFT * 0.01, x1 - V_SHIFT * 0.01
        y0, y1 = y0 - H_SHIFT * 0.01, y1 - H_SHIFT * 0.01
        m_h = (H_WIDTH / W) * 0.5 * sy * A
        m_v = (V_WIDTH / W) * 0.5 * sx
        return coverage(y0, y1, m_h, True), coverage(x0, x1, m_v, True)
    s = W / H_SPACING if H_SPACING else 1.0
    x0, x1 = (u0 - vc) * s, (u1 - vc) * s
    y0, y1 = (v0 - hc) * s / A, (v1 - hc) * s / A
    corners = [(x0, y0), (x1, y1), (x0, y1), (x1, y0)]
    if rotation != 0 or V_SHIFT != 0:
        corners = rotate(corners, rotation + V_SHIFT * 0.01 * V_SPACING)
        x0, x1, y0, y1 = bounds(corners)
        corners = [(x0, y0), (x1, y1), (x0, y1), (x1, y0)]
    if style == 2:
        squares = [x * x + y * y for x, y in corners]
        ring = (math.sqrt(min(squares)), math.sqrt(max(squares)))
    elif style == 3:
        d = [max(abs(x), abs(y)) for x, y in corners[:2]]
        ring = (min(d), max(d))
    else:
        t = [max(-2 * y, y - ROOT3 * x, y + ROOT3 * x) for x, y in corners]
        ring = (0.5 * min(t), 0.5 * max(t))
    ring = (ring[0] - H_SHIFT * 0.01, ring[1] - H_SHIFT * 0.01)
    ch = coverage(ring[0], ring[1], (H_WIDTH / W) * 0.5 * s, True)
    bx0, bx1, by0, by1 = bounds(corners)
    cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
    n = nearest(angle_from_y(cx, cy) / V_SPACING)
    turned = rotate(corners, n * V_SPACING)
    scale = H_SPACING / W
    m_v = (V_WIDTH / W) * 0.5
    xs = [x for x, _ in turned]
    cv = coverage(min(xs) * scale, max(xs) * scale, m_v, False)
    if bx0 < 0 and bx1 * scale >= -m_v and cy >= 0:
        cv = max(cv, coverage(bx0 * scale, bx1 * scale, m_v, False))
    return ch, cv


def pixel(style, column, row):
    rotation = 15.0 if style == 1 else 0.0
    ch, cv = family_coverages(style, rotation, column / SIZE, row / SIZE, (column + 1) / SIZE, (row + 1) / SIZE)
    h = colour(H_COLOR[0], H_COLOR[1], H_COLOR[2], H_COLOR[3] * ch)
    v = colour(V_COLOR[0], V_COLOR[1], V_COLOR[2], V_COLOR[3] * cv)
    line = over(h, v)
    c = ch + (1 - ch) * cv
    result = line
    if FILL[3] > 0.0001 and c < 1:
        fill = colour(FILL[0], FILL[1], FILL[2], FILL[3] * (1 - c))
        result = over(line, fill)
        result = colour(result[0], result[1], result[2], line[3] + fill[3])
    return bytes(to_byte(channel) for channel in result)


def main():
    for style, name in STYLES.items():
        rows = [b"".join(pixel(style, column, row) for column in range(SIZE)) for row in range(SIZE)]
        write_png(os.path.join(OUT, "grid_%s.png" % name), rows)


if __name__ == "__main__":
    main()
