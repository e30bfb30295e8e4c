#!/usr/bin/python3
"""The Bezier segments of a closed host mask, computed with numpy.

Arguments: the layer's width and height, then six numbers a vertex (x, y, in tangent x, y, out tangent x, y;
tangents relative to their vertex, host axes with y down). Prints one segment a line: its four points (anchor,
out handle, in handle, anchor) as x y pairs, centred on the layer with y up.
"""
import sys

import numpy as np

values = np.array([float(v) for v in sys.argv[1:]])
w, h = values[0:2]
vertices = values[2:].reshape(-1, 6)
# A closed mask returns to its first vertex.
vertices = np.vstack([vertices, vertices[0:1]])
flip = np.array([1.0, -1.0])
centre = np.array([w / 2, h / 2])
anchors = (vertices[:, 0:2] - centre) * flip
ins = (vertices[:, 2:4] + vertices[:, 0:2] - centre) * flip
outs = (vertices[:, 4:6] + vertices[:, 0:2] - centre) * flip
for i in range(1, len(vertices)):
    points = np.concatenate([anchors[i - 1], outs[i - 1], ins[i], anchors[i]])
    print(" ".join(repr(v) for v in points))
