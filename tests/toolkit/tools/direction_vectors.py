#!/usr/bin/env python3
"""Prints the table of directions that ovDirectionTest checks ovDirection::vector against.

The direction of elevation A and azimuth B is the forward vector (0, 0, -1), tipped up by A about
the x axis and then turned by B about the vertical axis, with z reported towards the viewer. It is
built here from plain rotation matrices with Python's math module, independently of the C++ code.
"""
import math


def rotate_x(v, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    x, y, z = v
    # Row vector times [[1, 0, 0], [0, c, s], [0, -s, c]].
    return (x, y * c - z * s, y * s + z * c)


def rotate_y(v, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    x, y, z = v
    # Row vector times [[c, 0, -s], [0, 1, 0], [s, 0, c]].
    return (x * c + z * s, y, -x * s + z * c)


def direction(a, b):
    x, y, z = rotate_y(rotate_x((0.0, 0.0, -1.0), a), b)
    return (x, y, -z)


CASES = [(0, 0), (90, 0), (-90, 0), (0, 90), (0, -90), (45, 90), (-45, -90), (30, 60), (-20, 200), (10, 370)]

for a, b in CASES:
    x, y, z = direction(a, b)
    print("        {%g, %g, %.6f, %.6f, %.6f}," % (a, b, x, y, z))
