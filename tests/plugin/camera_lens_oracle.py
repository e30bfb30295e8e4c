"""The lens of each recorded frame of a composition camera, from its zoom and the camera's film width.

Arguments: film width, layer width, pixel aspect, the keys as frame:zoom,frame:zoom,..., the frame count, then
the recorded lenses. The zoom between keys is linear (held outside them); a camera of that zoom sees the
layer's width times the pixel aspect, so its lens (focal length over film width) is film width x zoom / (width
x aspect). Prints the largest relative difference from the recorded lenses.
"""
import sys

import numpy as np

film, width, aspect = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
keys = np.array([[float(v) for v in key.split(":")] for key in sys.argv[4].split(",")])
frames = int(sys.argv[5])
recorded = np.array([float(v) for v in sys.argv[6:]])
zoom = np.interp(np.arange(frames), keys[:, 0], keys[:, 1])
want = film * zoom / (width * aspect)
if recorded.shape != want.shape:
    print("count", recorded.size, "instead of", want.size)
    sys.exit(0)
print(np.abs(recorded / want - 1.0).max())
