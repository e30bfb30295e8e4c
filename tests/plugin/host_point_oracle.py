"""The importer's host points against numpy's inverse of the effect's host-matrix conversion.

Reads lines of: width height aspect, the scene point (3), the importer's host point (3) and the scene point the
effect made back from it (3). numpy turns each host point back into the scene as the effect's conversion is
defined (x from the composition's centre times the pixel aspect, y and z reversed) and prints the largest
difference from the original point over both roads, numpy's and the effect's.
"""
import sys

import numpy as np

rows = np.loadtxt(sys.argv[1], ndmin=2)
width, height, aspect = rows[:, 0], rows[:, 1], rows[:, 2]
scene, host, back = rows[:, 3:6], rows[:, 6:9], rows[:, 9:12]
inverse = np.stack([(host[:, 0] - width / 2.0) * aspect, height / 2.0 - host[:, 1], -host[:, 2]], axis=1)
print(max(np.abs(inverse - scene).max(), np.abs(back - scene).max()))
