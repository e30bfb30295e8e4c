#!/usr/bin/python3
"""The fit of one layer's own face into the default camera's view, computed with numpy from the formulas.

Arguments: worker (scaling or distance), fit mode, composition width, height, pixel aspect, the camera's scene
translation (x, y, z; no rotation), the face's scene translation (x, y, z), centre offset (x, y, z), scale
(x, y, z), width and height. Prints the x and y scale factors and the face's new scene position.
"""
import sys

import numpy as np

worker, mode = sys.argv[1], int(sys.argv[2])
v = [float(a) for a in sys.argv[3:]]
W, H, P = v[0:3]
camera = np.array(v[3:6])
face = np.array(v[6:9])
offset = np.array(v[9:12])
S = np.array(v[12:15])
width, height = v[15:17]
Z = W * P * 900 / 648  # the default camera's zoom

if worker == "scaling":
    dist = np.linalg.norm(camera - face - offset)
    sx = (W / 2 / Z) * P / (width / 2 / dist) / S[0]
    sy = (H / 2 / Z) / (height / 2 / dist) / S[1]
    if mode == 1:
        sy = sx
    if mode == 2:
        sx = sy
else:
    Fw, Fh = width * S[0], height * S[1]
    sx = sy = 1.0
    if mode == 1:
        dist = (Fw / 2) / (P * W / 2 / Z)
    else:
        dist = (Fh / 2) / (H / 2 / Z)
    if mode == 0:
        sx = (W / 2 / Z * P) / (Fw / 2 / dist)

# The camera has no turn: its matrix only moves the point.
placed = camera + np.array([-(S[0] * sx * offset[0]), S[1] * sy * offset[1], S[2] * offset[2] - dist])
print(repr(sx), repr(sy), repr(placed[0]), repr(placed[1]), repr(placed[2]))
