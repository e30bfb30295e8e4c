#!/usr/bin/python3
"""Writes tests/data/gradient_wipe_reference.txt (gradients drawn by cairo's linear and radial patterns) and
tests/data/gradient_transfer_reference.txt (wipe colours painted onto picture colours by cairo's operators).

A 176 x 142 picture is painted with a red - green - blue gradient (stops at 0, 0.5 and 1) starting at
(60.25, 50.5) with a length of 37.5 pixels: a linear pattern running from x = start + length back to the start
(the wipe's Linear kind at a rotation of 90 degrees runs that way), and a radial pattern of radius 0 to the
length around the start (the Circle kind), each with EXTEND_REPEAT, REFLECT, PAD and NONE. Every 7th pixel of
every 7th row is written as "kind extend x y r g b a" with cairo's 8-bit values.
Run once with Debian's Python (python3-cairo): /usr/bin/python3 tools/make_wipe_reference.py
"""
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "gradient_wipe_reference.txt")
WIDTH, HEIGHT = 176, 142
START = (60.25, 50.5)
LENGTH = 37.5
STOPS = [(0.0, (1, 0, 0)), (0.5, (0, 1, 0)), (1.0, (0, 0, 1))]
EXTENDS = [("Repeat", cairo.EXTEND_REPEAT), ("Mirror", cairo.EXTEND_REFLECT), ("Clamp", cairo.EXTEND_PAD),
           ("None", cairo.EXTEND_NONE)]


def pattern(kind):
    if kind == "Linear":
        return cairo.LinearGradient(START[0] + LENGTH, 0, START[0], 0)
    return cairo.RadialGradient(START[0], START[1], 0, START[0], START[1], LENGTH)


def main():
    lines = []
    for kind in ("Linear", "Circle"):
        for name, extend in EXTENDS:
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH, HEIGHT)
            context = cairo.Context(surface)
            source = pattern(kind)
            for offset, (r, g, b) in STOPS:
                source.add_color_stop_rgb(offset, r, g, b)
            source.set_extend(extend)
            context.set_source(source)
            context.paint()
            surface.flush()
            data = surface.get_data()
            stride = surface.get_stride()
            for y in range(3, HEIGHT, 7):
                for x in range(3, WIDTH, 7):
                    at = y * stride + 4 * x
                    blue, green, red, alpha = data[at], data[at + 1], data[at + 2], data[at + 3]
                    lines.append("%s %s %d %d %d %d %d %d" % (kind, name, x, y, red, green, blue, alpha))
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")
    with open(TRANSFER_OUT, "w") as transfer:
        transfer.write("\n".join(transfer_lines()) + "\n")


TRANSFER_OUT = os.path.join(HERE, "..", "tests", "data", "gradient_transfer_reference.txt")
OPERATORS = [("Normal", cairo.OPERATOR_OVER), ("Screen", cairo.OPERATOR_SCREEN),
             ("Multiply", cairo.OPERATOR_MULTIPLY), ("Overlay", cairo.OPERATOR_OVERLAY), ("Add", cairo.OPERATOR_ADD)]
WIPE_COLOURS = [(1.0, 0.5, 0.0), (0.2, 0.4, 0.8), (0.9, 0.9, 0.9), (0.0, 0.0, 0.0)]
PICTURE_COLOURS = [(0.25, 0.75, 0.5), (1.0, 1.0, 1.0), (0.6, 0.1, 0.3), (0.0, 0.0, 0.0)]


def transfer_lines():
    """An opaque picture colour with a wipe colour of opacity 1 or 0.6 painted onto it by each operator:
    "mode alpha wr wg wb pr pg pb r g b a", colours in 0..1 and cairo's 8-bit result."""
    lines = []
    for name, operator in OPERATORS:
        for alpha in (1.0, 0.6):
            for wipe in WIPE_COLOURS:
                for picture in PICTURE_COLOURS:
                    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)
                    context = cairo.Context(surface)
                    context.set_source_rgb(*picture)
                    context.paint()
                    context.set_operator(operator)
                    context.set_source_rgba(wipe[0], wipe[1], wipe[2], alpha)
                    context.paint()
                    surface.flush()
                    data = surface.get_data()
                    blue, green, red, a = data[0], data[1], data[2], data[3]
                    lines.append("%s %g %g %g %g %g %g %g %d %d %d %d" % ((name, alpha) + wipe + picture +
                                                                       (red, green, blue, a)))
    return lines


if __name__ == "__main__":
    main()
