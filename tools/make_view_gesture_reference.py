#!/usr/bin/python3
# Writes tests/data/views/view_gesture_reference.txt: gestures in a 3D view (press, drags and releases in view
# pixels, or arrow-key steps) and the placements they must leave: the world matrices of the dragged objects or the
# values of the dragged camera. Turns come from scipy's Rotation (rotation vectors and Euler angles), the rest from
# numpy, written out from the rules of the tools (rates per view span, Shift snapping, the dolly limits) and not
# from the program's code. Matrices are row-vector ones: a point is p @ M, rows 0-2 the axes, row 3 the origin.
# Run once; the table is committed.
import math
import os
import sys

import numpy as np
from scipy.spatial.transform import Rotation

VIEW = (0, 500, 400, 0)  # left, right, bottom, top
W = VIEW[1] - VIEW[0]
V = VIEW[3] - VIEW[2]
ASPECT = W / -V
PRESS = (250.0, 200.0)
# The arrow keys turn objects by 5 and 15 degrees, as the program's step table writes them in radians.
OBJECT_TURN_STEP, OBJECT_TURN_STEP_LARGE = 0.0872664638888889, 0.26179939166666666


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def translation(t):
    m = np.eye(4)
    m[3, :3] = t
    return m


def rotation_rows(r3):
    """A 3x3 column-vector rotation as a row-vector 4x4 matrix."""
    m = np.eye(4)
    m[:3, :3] = np.asarray(r3).T
    return m


def rotvec(v):
    return rotation_rows(Rotation.from_rotvec(v).as_matrix())


def placed(euler_xyz_degrees, scale, t):
    """An object's world matrix: scaled along its axes, turned (x, then y, then z, about the world axes), moved."""
    m = np.diag([scale[0], scale[1], scale[2], 1.0])
    return m @ rotation_rows(Rotation.from_euler("xyz", euler_xyz_degrees, degrees=True).as_matrix()) @ translation(t)


def look_at(eye, target):
    z = unit(np.asarray(eye, float) - np.asarray(target, float))
    x = unit(np.cross([0.0, 1.0, 0.0], z))
    y = unit(np.cross(z, x))
    m = np.eye(4)
    m[0, :3], m[1, :3], m[2, :3], m[3, :3] = x, y, z, eye
    return m


def u(k, x):
    return k * (x - PRESS[0]) / W


def v(k, y):
    return k * (y - PRESS[1]) / V


def snap(x, y, scale_tool):
    """Shift keeps the drag on the nearest of the axes (for Scale also the diagonals)."""
    dirs = [(1, 0), (0, 1), (-1, 0), (0, -1)]
    if scale_tool:
        d = 0.707
        dirs += [(d, d), (-d, d), (-d, -d), (d, -d)]
    dx, dy = x - PRESS[0], y - PRESS[1]
    best, chosen = -1.0, None
    for c in dirs:
        s = dx * c[0] + dy * c[1]
        if s > best:
            best, chosen = s, c
    sx, sy = best * chosen[0], best * chosen[1]
    if scale_tool:
        sx *= W / -V
    return PRESS[0] + sx, PRESS[1] + sy


def fmt(values):
    return " ".join("%.17g" % float(x) for x in values)


def rows12(m):
    return fmt(m[:, :3].reshape(-1))


out = []

# ---- objects, seen through a camera placed by its matrix ----
CAMERA_MATRIX = rotation_rows(Rotation.from_euler("xyz", [-20.0, 30.0, 0.0], degrees=True).as_matrix()) @ translation(
    [40.0, 30.0, 80.0])
LENS, APERTURE, ORTHO_WIDTH = 50.0, 36.0, 120.0

OBJECTS = {
    "A": dict(pivot=np.array([1.0, 2.0, 0.0]), world=placed([20.0, 35.0, -10.0], [1.5, 1.0, 2.0], [10.0, 5.0, -3.0])),
    "B": dict(pivot=np.array([0.0, 0.0, 0.0]), world=placed([0.0, -40.0, 15.0], [1.0, 1.0, 1.0], [-20.0, 0.0, 8.0])),
}


def world_pivot(o):
    return (np.append(o["pivot"], 1.0) @ o["world"])[:3]


def selection_pivot(names):
    return sum(world_pivot(OBJECTS[n]) for n in names) / len(names)


def object_case(name, names, tool, local, gesture, projection, expected):
    out.append("case " + name)
    out.append("camera transform %s %s" % (projection, fmt([LENS, APERTURE, ORTHO_WIDTH, ASPECT])))
    out.append("cameraMatrix " + rows12(CAMERA_MATRIX))
    for n in names:
        out.append("object %s %s %s" % (n, fmt(OBJECTS[n]["pivot"]), rows12(OBJECTS[n]["world"])))
    out.append("tool 0 %d %d" % (tool, local))
    out.extend(gesture)
    for n in names:
        out.append("world %s %s" % (n, rows12(expected[n])))
    out.append("end")


def mouse(x, y, shift=0, ctrl=0, alt=0):
    return ["press %s %d %d %d" % (fmt(PRESS), shift, ctrl, alt), "drag %s %d %d %d" % (fmt([x, y]), shift, ctrl, alt)]


def key(direction, shift=0):
    return ["key %d %d" % (direction, shift)]


def key_step(direction, h):
    return [(-h, 0.0), (h, 0.0), (0.0, h), (0.0, -h)][direction]


def about(pivot, m):
    return translation(-pivot) @ m @ translation(pivot)


def turned(names, turn):
    return {n: OBJECTS[n]["world"] @ turn for n in names}


cam_x, cam_y, cam_z = CAMERA_MATRIX[0, :3], CAMERA_MATRIX[1, :3], CAMERA_MATRIX[2, :3]
BOTH = ["A", "B"]
pivot = selection_pivot(BOTH)

# Tumble about the screen axes: one pixel right at right - left = 500 is 0.006 rad about the world's vertical.
for label, (x, y) in {"OnePixel": (251.0, 200.0), "Diagonal": (310.0, 150.0)}.items():
    r1 = -v(200, y) * 0.015 * cam_x
    r2 = np.array([0.0, u(200, x) * 0.015, 0.0])
    object_case("ObjectTumbleScreen" + label, BOTH, 0, 0, mouse(x, y), "perspective",
                turned(BOTH, about(pivot, rotvec(r2) @ rotvec(r1))))
# Tumble about one object's own axes, with the mouse and by key steps of 5 and 15 degrees.
A = OBJECTS["A"]
a_local = A["world"]
a_pivot = selection_pivot(["A"])
x, y = 290.0, 240.0
r1 = -v(200, y) * 0.015 * a_local[0, :3]
r2 = u(200, x) * 0.015 * a_local[1, :3]
object_case("ObjectTumbleLocal", ["A"], 0, 1, mouse(x, y), "perspective",
            turned(["A"], about(a_pivot, rotvec(r2) @ rotvec(r1))))
for direction, shift in [(1, 0), (2, 1)]:
    h = OBJECT_TURN_STEP_LARGE if shift else OBJECT_TURN_STEP
    kx, ky = key_step(direction, h)
    r1 = -ky * unit(cam_x)
    r2 = np.array([0.0, kx, 0.0])
    object_case("ObjectTumbleKey%d%d" % (direction, shift), BOTH, 0, 0, key(direction, shift), "perspective",
                turned(BOTH, about(pivot, rotvec(r2) @ rotvec(r1))))
# Roll about the view direction (screen) or the object's z axis (local); vertical movement is ignored.
x, y = 200.0, 260.0
object_case("ObjectRollScreen", BOTH, 1, 0, mouse(x, y), "perspective",
            turned(BOTH, about(pivot, rotvec(-u(200, x) * 0.015 * cam_z))))
object_case("ObjectRollLocal", ["A"], 1, 1, mouse(x, y), "perspective",
            turned(["A"], about(a_pivot, rotvec(-u(200, x) * 0.015 * a_local[2, :3]))))
object_case("ObjectRollKeyShift", BOTH, 1, 0, key(0, 1), "perspective",
            turned(BOTH, about(pivot, rotvec(OBJECT_TURN_STEP_LARGE * unit(cam_z)))))


# Scale along each object's own world axes about the common pivot.
def scaled(names, sx, sy, sz, pv):
    result = {}
    for n in names:
        world = OBJECTS[n]["world"]
        axes = np.array([unit(world[i, :3]) for i in range(3)])
        turn = np.eye(4)
        turn[:3, :3] = axes
        d = translation(-pv) @ turn.T @ np.diag([sx, sy, sz, 1.0]) @ turn @ translation(pv)
        result[n] = world @ d
    return result


x, y = 320.0, 170.0
object_case("ObjectScaleXY", BOTH, 6, 0, mouse(x, y), "perspective",
            scaled(BOTH, math.exp(0.01 * u(200, x)), math.exp(0.01 * v(200, y)), 1.0, pivot))
object_case("ObjectScaleZ", BOTH, 6, 0, mouse(x, y, ctrl=1), "perspective",
            scaled(BOTH, 1.0, 1.0, math.exp(0.01 * v(200, y)), pivot))
# Shift and swap: uniform, by the snapped horizontal drag only.
sx, sy = snap(330.0, 185.0, True)
f = math.exp(0.01 * u(200, sx))
object_case("ObjectScaleUniformShiftSwap", BOTH, 6, 0, mouse(330.0, 185.0, shift=1, ctrl=1), "perspective",
            scaled(BOTH, f, f, f, pivot))
# Shift snapping of Scale to a diagonal.
sx, sy = snap(330.0, 120.0, True)
object_case("ObjectScaleShiftDiagonal", BOTH, 6, 0, mouse(330.0, 120.0, shift=1), "perspective",
            scaled(BOTH, math.exp(0.01 * u(200, sx)), math.exp(0.01 * v(200, sy)), 1.0, pivot))
object_case("ObjectScaleKey", BOTH, 6, 0, key(1), "perspective", scaled(BOTH, 1.01, 1.0, 1.0, pivot))


# Track in the screen plane: an orthographic view moves by half its width per normalised unit.
def moved(names, d):
    result = {}
    for n in names:
        m = OBJECTS[n]["world"].copy()
        m[3, :3] += d
        result[n] = m
    return result


b = ORTHO_WIDTH * 0.5
axis_a, axis_b = unit(cam_x) * b, unit(cam_y) * (b / ASPECT)
x, y = 290.0, 230.0
object_case("ObjectTrackOrtho", BOTH, 2, 0, mouse(x, y), "orthographic", moved(BOTH, u(2, x) * axis_a + v(2, y) * axis_b))
sx, sy = snap(330.0, 185.0, False)
object_case("ObjectTrackShift", BOTH, 2, 0, mouse(330.0, 185.0, shift=1), "orthographic",
            moved(BOTH, u(2, sx) * axis_a + v(2, sy) * axis_b))
for direction, shift in [(0, 0), (0, 1), (2, 0)]:
    h = 10.0 if shift else 1.0
    kx, ky = key_step(direction, h)
    object_case("ObjectTrackKey%d%d" % (direction, shift), BOTH, 2, 0, key(direction, shift), "orthographic",
                moved(BOTH, kx * unit(cam_x) + ky * unit(cam_y)))
# In perspective the plane moves by the visible width at the selection's depth: the object follows the pointer.
OBJECTS["F"] = dict(pivot=np.zeros(3), world=placed([0, 0, 0], [1, 1, 1],
                                                   (np.array([6.0, -4.0, -70.0, 1.0]) @ CAMERA_MATRIX)[:3]))
depth = (OBJECTS["F"]["world"][3, :3] - CAMERA_MATRIX[3, :3]) @ -unit(cam_z)
b = APERTURE * (depth * 0.5) / LENS
x, y = 180.0, 310.0
object_case("ObjectTrackPerspective", ["F"], 2, 0, mouse(x, y), "perspective",
            moved(["F"], u(2, x) * unit(cam_x) * b + v(2, y) * unit(cam_y) * (b / ASPECT)))
# Dolly: objects less than 50 units in front of the camera move as if they stood at 50.
near = {"A": dict(pivot=np.zeros(3), world=placed([0, 0, 0], [1, 1, 1], (np.array([0.0, 0.0, -20.0, 1.0]) @ CAMERA_MATRIX)[:3]))}
OBJECTS["N"] = near["A"]
depth_b = APERTURE * 50.0 * 0.5 / LENS
x, y = 250.0, 150.0
object_case("ObjectDollyNear", ["N"], 3, 0, mouse(x, y), "perspective",
            moved(["N"], v(2, y) * -unit(cam_z) * depth_b))
object_case("ObjectDollyKey", ["N"], 3, 0, key(2), "perspective", moved(["N"], -unit(cam_z)))


# ---- cameras ----
def camera_case(name, camera, tool, gesture, expected):
    out.append("case " + name)
    out.append("camera %s %s %s" % (camera["mode"], camera["projection"],
                                    fmt([camera["lens"], camera["aperture"], camera["orthoWidth"], ASPECT])))
    out.append("cameraValues " + fmt(list(camera["eye"]) + list(camera["target"]) +
                                     [camera["distance"], camera["tlr"], camera["tud"], camera["roll"]]))
    out.append("tool 2 %d 0" % tool)
    out.extend(gesture)
    e = dict(camera)
    e.update(expected)
    out.append("cameraOut " + fmt(list(e["eye"]) + list(e["target"]) +
                                  [e["distance"], e["tlr"], e["tud"], e["roll"], e["orthoWidth"]]))
    out.append("end")


def camera(mode, projection="perspective", **values):
    c = dict(mode=mode, projection=projection, lens=50.0, aperture=36.0, orthoWidth=80.0, eye=[0.0, 0.0, 0.0],
             target=[0.0, 0.0, 0.0], distance=100.0, tlr=10.0, tud=-5.0, roll=0.0)
    c.update(values)
    return c


orbit = camera("orbit")
x, y = 330.0, 140.0
camera_case("OrbitTumble", orbit, 0, mouse(x, y), dict(tlr=10.0 - u(200, x), tud=-5.0 + v(200, y)))
camera_case("OrbitTumbleKey", orbit, 0, key(1), dict(tlr=10.0 - 5.0))
camera_case("OrbitTumbleKeyShift", orbit, 0, key(2, 1), dict(tud=-5.0 + 15.0))
camera_case("OrbitRollBySwap", orbit, 0, mouse(x, y, ctrl=1), dict(roll=u(200, x)))
camera_case("OrbitRollKey", orbit, 1, key(0), dict(roll=-5.0))
handheld = camera("handheld", eye=[5.0, 2.0, 60.0])
camera_case("HandheldTumble", handheld, 0, mouse(x, y), dict(tlr=10.0 - u(67, x), tud=-5.0 + v(67, y)))
# Orbit dolly: up shortens the distance; never below 1.0 nor an orthographic width below 2.0.
camera_case("OrbitDolly", orbit, 3, mouse(250.0, 120.0), dict(distance=100.0 * math.exp(-v(2, 120.0)),
                                                             orthoWidth=80.0 * math.exp(-v(2, 120.0))))
camera_case("OrbitDollyStops", orbit, 3, mouse(250.0, -1800.0), dict(distance=1.0, orthoWidth=2.0))
camera_case("OrbitDollyKey", orbit, 3, key(2), dict(distance=99.0, orthoWidth=79.0))
camera_case("OrbitDollyKeyShiftDown", orbit, 3, key(3, 1), dict(distance=110.0, orthoWidth=90.0))
# Orbit track moves the target against the pointer; a camera without tumble has the world's axes.
flat = camera("orbit", tlr=0.0, tud=0.0, target=[3.0, -2.0, 1.0])
t = 100.0 * 0.5 * 36.0 / 50.0
x, y = 300.0, 260.0
d = u(2, x) * -t * np.array([1.0, 0, 0]) + v(2, y) * -(t / ASPECT) * np.array([0, 1.0, 0])
camera_case("OrbitTrack", flat, 2, mouse(x, y), dict(target=list(np.array(flat["target"]) + d)))
camera_case("OrbitTrackKey", flat, 2, key(0), dict(target=[4.0, -2.0, 1.0]))
camera_case("OrbitDollyBySwap", flat, 2, mouse(250.0, 120.0, ctrl=1),
            dict(distance=100.0 * math.exp(-v(2, 120.0)), orthoWidth=80.0 * math.exp(-v(2, 120.0))))
# Look-at cameras tumble by a rotation vector about their own axes and keep the target.
eye, target = np.array([30.0, 20.0, 50.0]), np.array([2.0, 1.0, -3.0])
lookat = camera("lookat", eye=list(eye), target=list(target))
m = look_at(eye, target)
x, y = 300.0, 250.0
r = -0.01 * u(200, x) * m[1, :3] + 0.01 * v(200, y) * m[0, :3]
turned_eye = Rotation.from_rotvec(r).apply(eye - target) + target
camera_case("LookAtTumble", lookat, 0, mouse(x, y), dict(eye=list(turned_eye)))
# The key's step of 5 is taken in degrees, as for the other cameras.
r = math.radians(5.0) * unit(m[0, :3])
camera_case("LookAtTumbleKey", lookat, 0, key(1), dict(eye=list(Rotation.from_rotvec(r).apply(eye - target) + target)))
ortho_lookat = camera("lookat", "orthographic", eye=list(eye), target=list(target))
t = 80.0 / 2.0
d = u(0.67, x) * -t * m[0, :3] + v(0.67, y) * -(t / ASPECT) * m[1, :3]
camera_case("LookAtTrackOrtho", ortho_lookat, 2, mouse(x, y), dict(eye=list(eye + d), target=list(target + d)))


# Click zooms at the release point.
def zoom_click_case(name, cam, x, y, out_flag):
    fx = (x - VIEW[0]) / W - 0.5
    fy = (y - VIEW[2]) / V - 0.5
    world = translation([0.0, 0.0, cam["distance"]]) @ translation(cam["target"])
    to_world = lambda p: (np.append(p, 1.0) @ world)[:3]
    expected = {}
    if cam["projection"] == "orthographic":
        w = cam["orthoWidth"]
        s = 0.6666666666666667 if out_flag else 0.4
        q = np.array([w * fx * s, w * fy * s / ASPECT, 0.0])
        qw, rw = to_world(q), to_world([q[0], q[1], -cam["distance"]])
        if out_flag:
            expected.update(eye=list(2 * np.array(cam["eye"]) - qw), target=list(2 * np.array(cam["target"]) - rw))
        else:
            expected.update(eye=list(qw), target=list(rw))
        expected["orthoWidth"] = w * (1.6666666666666667 if out_flag else 0.6)
    else:
        f = cam["distance"] / (1.0 if out_flag else 2.0)
        i = f / cam["lens"]
        ap = cam["aperture"]
        sign = -1.0 if out_flag else 1.0
        q = np.array([sign * ap * i * fx, sign * ap * i * fy / ASPECT, -sign * f])
        e, tt = to_world(q), to_world([q[0], q[1], -cam["distance"]])
        expected.update(eye=list(e), target=list(tt), distance=float(np.linalg.norm(e - tt)))
    gesture = ["press %s 0 0 %d" % (fmt([x, y]), out_flag), "release"]
    camera_case(name, cam, 4, gesture, expected)


zoom_click_case("ZoomClickPerspectiveIn", flat, 320.0, 150.0, 0)
zoom_click_case("ZoomClickPerspectiveOut", flat, 320.0, 150.0, 1)
zoom_click_case("ZoomClickOrthoIn", camera("orbit", "orthographic", tlr=0.0, tud=0.0), 100.0, 300.0, 0)
zoom_click_case("ZoomClickOrthoOut", camera("orbit", "orthographic", tlr=0.0, tud=0.0), 100.0, 300.0, 1)
# Closer than the focal length a perspective click zooms in not at all.
close = camera("orbit", tlr=0.0, tud=0.0, distance=30.0)
camera_case("ZoomClickTooClose", close, 4, ["press 320 150 0 0 0", "release"], {})

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "views",
                    "view_gesture_reference.txt")
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w") as f:
    f.write("# viewport %s\n" % fmt(VIEW))
    f.write("\n".join(out) + "\n")
sys.stdout.write("wrote %d cases\n" % sum(1 for line in out if line.startswith("case ")))
