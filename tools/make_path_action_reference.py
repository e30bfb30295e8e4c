#!/usr/bin/python3
"""Writes tests/data/animation/path_action_reference.txt: what a path action does to one element, for every
action type, in pose mode and in transition mode, on the legacy and the current road, at action progress 0, 0.25,
0.5 and 1 (the current road's motion progress is the square of the action progress, so the two differ).

Written from the evaluation rules alone (numpy, no project code). Each line is

    road mode type t  rx ry rz  qx qy qz  tx ty tz

where the expected rotation is E(rx, ry, rz) x E(qx, qy, qz) with E the Euler rotation of the order "xyz" (the
second factor is zero except for the current road's pitch, spin and twirl in a transition, whose extra turn comes
first), and (tx, ty, tz) the expected translate. Rows the rules cannot give without a camera are left out (face
camera after its blend-in), as are follow and face-camera types in pose mode (poses are not offered them).

Usage (Debian python3-numpy): /usr/bin/python3 tools/make_path_action_reference.py > tests/data/animation/path_action_reference.txt
"""
import math
import sys

import numpy as np

TYPES = ["None", "Pitch", "Spin", "Twirl", "FreeTumble", "Follow2D", "Follow3D", "Follow3DTwirl", "FaceCamera",
         "PathWander", "PathFreeWander", "PathFreeWanderTumble", "PathFreeWanderTumble2",
         "PoseNone", "PoseTitleRollUp", "PoseTitleRollDown", "PoseTitleCrawlRight", "PoseTitleCrawlLeft",
         "PosePitch", "PoseSpin", "PoseTwirl", "PoseFreeTumble", "PoseWander", "PoseFreeWander",
         "PoseFreeWanderTumble", "PoseFreeWanderTumble2"]

# The fixed settings of every row.
AMOUNTS = (90.0, 2.0, 3.0, 4.0)
SEED = 17
ELEMENT = 3
BLENDING = 0.3
BASE_ROT = np.array([5.0, 6.0, 7.0])       # pose mode: the element's own transform
BASE_POS = np.array([1.0, 2.0, 3.0])
FROM_ROT = np.array([10.0, 20.0, 30.0])    # transition mode: working transform = start pose rotation
TO_ROT = np.array([40.0, -50.0, 200.0])
FOLLOW_START = np.array([15.0, -25.0, 40.0])
TWO_PI = 6.2831854
H = 2.5 / math.sqrt(TWO_PI)

MBIG, MSEED = 1000000000, 161803398


class Generator:
    """Knuth's subtractive generator, fresh at every call; a zero seed continues from the previous answer."""

    def __init__(self):
        self.ran = False
        self.saved = 0

    def __call__(self, seed):
        if seed == 0 and self.ran:
            seed = self.saved
        self.ran = True
        s = np.int32(abs(seed))
        total = int(np.int32(np.int64(s) + MSEED if np.int64(s) + MSEED < 2**31 else np.int64(s) + MSEED - 2**32))
        mj = abs(total) % MBIG
        table = [0] * 56
        table[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            table[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += MBIG
            mj = table[ii]
        for _ in range(4):
            for i in range(1, 56):
                table[i] -= table[1 + (i + 30) % 55]
                if table[i] < 0:
                    table[i] += MBIG
        mj = table[1] - table[32]
        if mj < 0:
            mj += MBIG
        r = mj * 1e-9
        self.saved = int(r * 1000000.0)
        return float(np.float32(r))


def draws(count):
    gen = Generator()
    gen(ELEMENT + SEED + 1)
    return [0.0] + [gen(0) for _ in range(count)]


def wrap(v):
    return np.array([x % 360.0 for x in v])


def shortest(v, ref):
    out = v.copy()
    for k in range(3):
        if abs(v[k] - ref[k]) > 180.0:
            out[k] = v[k] - 360.0 if v[k] > ref[k] else v[k] + 360.0
    return out


DEGREES = 3.1415927 / 180.0  # the system's own factor, not a more precise pi


def euler(angles):
    """E of the order "xyz" for row vectors (p' = p E): the letters apply from the last, so Z turns first."""
    x, y, z = np.asarray(angles, dtype=float) * DEGREES
    rx = np.array([[1, 0, 0], [0, math.cos(x), math.sin(x)], [0, -math.sin(x), math.cos(x)]])
    ry = np.array([[math.cos(y), 0, -math.sin(y)], [0, 1, 0], [math.sin(y), 0, math.cos(y)]])
    rz = np.array([[math.cos(z), math.sin(z), 0], [-math.sin(z), math.cos(z), 0], [0, 0, 1]])
    return rz @ ry @ rx


def kind(name):
    bare = name[4:] if name.startswith("Pose") and name not in ("PoseNone",) else name
    return bare


AXIS = {"Pitch": np.array([1.0, 0, 0]), "Spin": np.array([0, 1.0, 0]), "Twirl": np.array([0, 0, 1.0])}
ROTATION_TYPES = {"Pitch", "Spin", "Twirl", "FreeTumble", "Follow2D", "Follow3D", "Follow3DTwirl", "FaceCamera",
                  "FreeWanderTumble", "FreeWanderTumble2"}


def evaluate(road, mode, name, t):
    """Returns (first rotation, second rotation, translate), or None when the row is left out."""
    legacy = road == "legacy"
    pose = mode == "pose"
    a1, a2, a3, a4 = AMOUNTS
    zero = np.zeros(3)
    identity = (zero, zero, zero)
    h = t
    a = t if legacy else t * t
    k = kind(name)
    k = k.replace("Path", "") if k.startswith("Path") else k
    if name == "None":
        return identity if pose else (FROM_ROT, zero, BASE_POS)
    out_rot = BASE_ROT if pose else FROM_ROT
    out_pos = BASE_POS.copy()
    from_rot = out_rot
    to_rot = zero if pose else TO_ROT
    d = to_rot - from_rot
    if a <= 0.0:
        return identity if pose else (from_rot, zero, out_pos)
    e = BLENDING
    bs = 1.0 - e
    inv = 1.0 / e
    w, b = 0.0, zero
    if name in ("PathWander", "PathFreeWander", "PathFreeWanderTumble", "PathFreeWanderTumble2"):
        w, b = H * math.exp(-25.0 * (h - 0.5) ** 2), out_pos
    elif name in ("PoseWander", "PoseFreeWander", "PoseFreeWanderTumble", "PoseFreeWanderTumble2"):
        w = h
    count = {"FreeTumble": 3, "FreeWander": 3, "FreeWanderTumble": 6, "FreeWanderTumble2": 9}.get(k, 0)
    r = draws(count) if count else [0.0] * 10
    turns = np.array([2 * a1 * r[i] - a1 for i in (1, 2, 3)])

    def s(i):
        return 2.0 * (r[i] - 0.5)

    second = zero
    offset = None
    wander_rot = zero if legacy or pose else from_rot + a * d
    if k in AXIS:
        if pose:
            rot = h * a1 * AXIS[k]
        elif legacy:
            rot = from_rot + h * (d + a1 * AXIS[k])
        else:
            rot, second = h * a1 * AXIS[k], from_rot + a * d
    elif k == "FreeTumble":
        rot = h * turns if pose else (from_rot + h * (turns + d) if legacy else from_rot + h * turns + a * d)
    elif k in ("Follow2D", "Follow3D", "Follow3DTwirl", "FaceCamera"):
        if pose:
            return None
        if h < e:
            l = h * inv
            return (FOLLOW_START * l + wrap(from_rot) * (1 - l), zero, out_pos)
        if k == "FaceCamera":
            return None
        # The path frame is the identity and the path runs along Y with Z up: side, direction and up are the axes.
        rot = np.array([0.0, 0.0, h * (a1 if k == "Follow3DTwirl" else 0.0)])
    elif k in ("Wander",):
        rot, offset = wander_rot, b + w * np.array([a4, a3, a2])
    elif k == "FreeWander":
        rot, offset = wander_rot, b + w * a2 * np.array([s(1), s(2), s(3)])
    elif k in ("FreeWanderTumble", "FreeWanderTumble2"):
        rot = h * turns if pose else (from_rot + h * (turns + d) if legacy else from_rot + h * turns + a * d)
        if k == "FreeWanderTumble":
            offset = b + w * a2 * np.array([s(4), s(5), s(6)])
        else:
            wobble = zero
            if not pose and h > 0.5:
                wobble = math.sin((h - 0.5) * TWO_PI) * 0.5 * a1 * np.array([r[4], r[5], r[6]])
            drift = w * a2 * np.array([s(7), s(8), s(9)])
            offset = b + drift @ euler(turns * w + wobble)
    elif k.startswith("TitleRoll") or k.startswith("TitleCrawl"):
        run = h * a1
        rot = wander_rot
        offset = {"TitleRollUp": np.array([0, run, 0.0]), "TitleRollDown": np.array([0, -run, 0.0]),
                  "TitleCrawlRight": np.array([run, 0, 0.0]), "TitleCrawlLeft": np.array([-run, 0, 0.0])}[k]
    else:
        rot = zero if pose else from_rot
    if pose:
        return (rot, second, offset if offset is not None else zero)
    pos = offset if offset is not None else out_pos
    if a < bs:
        return (rot, second, pos)
    # The end blend, from a fresh state: the held rotation is this moment's.
    if second.any():
        # The current road's turn: the angles of the product, taken apart before the blend records them.
        m = euler(rot) @ euler(second)
        rot = angles_of(m)
        second = zero
    held = wrap(rot)
    end = shortest(wrap(to_rot), held)
    whole = k in AXIS and abs(a1) % 360.0 == 0.0
    if legacy:
        l = (1.0 - h) * inv
        m = shortest(wrap(rot), held)
        rot = m * l + h * end * (1 - l)
    elif k in ROTATION_TYPES and not whole:
        sv = 1.0 - (1.0 - a) * inv
        smooth = 3 * sv * sv - 2 * sv ** 3
        rot = held + (end - held) * smooth
    return (rot, second, pos)


def angles_of(m):
    y = math.asin(max(-1.0, min(1.0, m[2][0])))
    x = math.atan2(-m[2][1], m[2][2])
    z = math.atan2(-m[1][0], m[0][0])
    return np.array([x, y, z]) / DEGREES


def main():
    # The rows of E must agree with the rotation they were built from.
    probe = np.array([12.0, -34.0, 56.0])
    assert np.allclose(angles_of(euler(probe)), probe)
    out = sys.stdout
    out.write("# road mode type t  first rotation  second rotation  translate (tools/make_path_action_reference.py)\n")
    for road in ("legacy", "current"):
        for mode in ("pose", "transition"):
            for name in TYPES:
                for t in (0.0, 0.25, 0.5, 1.0):
                    row = evaluate(road, mode, name, t)
                    if row is None:
                        continue
                    values = " ".join("%.17g" % v for part in row for v in part)
                    out.write("%s %s %s %g %s\n" % (road, mode, name, t, values))


if __name__ == "__main__":
    main()
