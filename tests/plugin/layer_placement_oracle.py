#!/usr/bin/python3
"""A host layer's scene placement computed independently with numpy and scipy.

Arguments: composition width, height, pixel aspect, anchor x, y, z, then the host's 16 layer-to-world values
(row-major, points as row vectors). Prints the anchor-corrected scene matrix (16 values), the same without its
scale (16 values) and that matrix's Euler angles in the program's degrees for the program's "xyz" order (z turned first, then
y, then x), one group a line.
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation

values = [float(v) for v in sys.argv[1:]]
width, height, aspect = values[0:3]
anchor = np.array(values[3:6])
host = np.array(values[6:22]).reshape(4, 4)

# The host's axes (origin top left, y down, z away) into the scene's (origin centre, y up, z towards the viewer):
# conjugation by diag(1, -1, -1) and a shifted origin, then the pixel aspect on x.
flip = np.diag([1.0, -1.0, -1.0, 1.0])
scene = flip @ host @ flip
scene[3, 0] = host[3, 0] - width / 2
scene[3, 1] = height / 2 - host[3, 1]
scene[3, 2] = -host[3, 2]
scene = scene @ np.diag([aspect, 1.0, 1.0, 1.0])
shift = np.eye(4)
shift[3, 0:3] = [anchor[0], -anchor[1], anchor[2]]
placed = shift @ scene

scale = np.linalg.norm(placed[0:3, 0:3], axis=1)
unscaled = np.diag([1 / scale[0], 1 / scale[1], 1 / scale[2], 1.0]) @ placed
# Row vectors: the column-vector rotation is the transpose. z first, then y, then x is scipy's extrinsic "zyx".
# The program counts 180 / 3.1415927 degrees a radian.
z, y, x = Rotation.from_matrix(unscaled[0:3, 0:3].T).as_euler("zyx") * (180.0 / 3.1415927)

print(" ".join(repr(v) for v in placed.flatten()))
print(" ".join(repr(v) for v in unscaled.flatten()))
print(repr(x), repr(y), repr(z))
