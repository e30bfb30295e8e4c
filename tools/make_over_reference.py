#!/usr/bin/python3
"""Writes tests/data/raster_over_reference.txt: stacks of surface layers composited with cairo's OVER operator.

Each layer is an unlit colour (r, g, b) with a transparency t, as the renderer's samples shade it: premultiplied
(r, g, b) x (1 - t) with alpha 1 - t. The layers are painted from the back to the front onto a transparent pixel
with cairo.OPERATOR_OVER; the line holds the layers (front first) and the pixel cairo gives, in 0..1.
Run once with Debian's Python (python3-cairo): /usr/bin/python3 tools/make_over_reference.py
"""
import os
import random

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "raster_over_reference.txt")


def over(layers):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)
    context = cairo.Context(surface)
    context.set_operator(cairo.OPERATOR_OVER)
    for r, g, b, t in reversed(layers):
        context.set_source_rgba(r, g, b, 1.0 - t)
        context.paint()
    surface.flush()
    data = surface.get_data()
    blue, green, red, alpha = data[0], data[1], data[2], data[3]
    return [red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0]


def main():
    random.seed(54)
    cases = [
        [(0.8, 0.2, 0.4, 0.0)],
        [(0.8, 0.2, 0.4, 0.5), (0.1, 0.9, 0.3, 0.0)],
        [(1.0, 0.0, 0.0, 0.75), (0.0, 1.0, 0.0, 0.5), (0.0, 0.0, 1.0, 0.0)],
        [(0.5, 0.5, 0.5, 1.0), (0.2, 0.4, 0.6, 0.25)],
    ]
    for _ in range(24):
        depth = random.randint(1, 5)
        cases.append([(round(random.random(), 3), round(random.random(), 3), round(random.random(), 3),
                       round(random.choice([0.0, 0.1, 0.3, 0.5, 0.8, 0.95, 1.0]), 3)) for _ in range(depth)])
    with open(OUT, "w") as out:
        out.write("# layers (front first: r g b transparency) then cairo's OVER pixel (r g b a); "
                  "made by tools/make_over_reference.py\n")
        for layers in cases:
            fields = [str(len(layers))]
            for layer in layers:
                fields += ["%.3f" % v for v in layer]
            fields += ["%.6f" % v for v in over(layers)]
            out.write(" ".join(fields) + "\n")


if __name__ == "__main__":
    main()
