#!/usr/bin/python3
"""Independent reference of a transition's motion, written from the descriptions of the launch sequence, the motion
path and the transition evaluation, with numpy (and scipy for arc lengths). It writes tests/data/animation/:

  transition_curves.txt    BezierCurve3 points by the Bernstein form, arc-length fractions by scipy.integrate.quad,
                           and the bow profiles of a few path settings;
  transition_frames.csv    per case, element and frame of a transition: translate, the point's place along the
                           line of travel and its height off it (in travel lengths), rotate, scale and pivot;
  transition_long_smooth.csv  a 300-frame auto-smoothed transition of one element over 1000 units, on a gentle
                           curve and on a loop: the point at each frame's progress along the curve's true length
                           (scipy's quad for the length, brentq for the parameter), not along a sample table.

The cases drive a track pose - transition - pose (the 7-segment track P T P T P T P for the smoothing cases) of
null objects whose poses hold the placements listed below; the C++ test builds the same scene.

Run: /usr/bin/python3 tools/make_transition_reference.py (Debian python3-numpy and python3-scipy)  (writes both files; the output is committed beside this script)
"""
import math
import os

import numpy as np
from scipy import integrate

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "animation")


# ---- the generator: Knuth's subtractive generator, re-seeded at every draw, its chain fed by the last draw ----
class Generator:
    def __init__(self):
        self.saved = None

    def draw(self, seed):
        if seed == 0 and self.saved is not None:
            seed = self.saved
        big, offset = 1000000000, 161803398
        mj = abs(abs(seed) + offset) % big
        table = [0] * 56
        table[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            table[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += big
            mj = table[ii]
        for _ in range(4):
            for i in range(1, 56):
                table[i] -= table[1 + (i + 30) % 55]
                if table[i] < 0:
                    table[i] += big
        mj = table[1] - table[32]
        if mj < 0:
            mj += big
        value = mj * 1e-9
        self.saved = int(value * 1000000.0)
        f = float(np.float32(value))
        return f if f < 1.0 else float(np.nextafter(np.float32(1.0), np.float32(0.0)))


def draw_after_seed(seed):
    g = Generator()
    g.draw(seed)
    return g.draw(0)


def single(v):
    return float(np.float32(v))


# ---- curves in the plane: one Bezier over all points ----
def casteljau2(points, t):
    q = np.array(points, dtype=float)
    n = len(q)
    while len(q) > 2:
        q = q[:-1] * (1 - t) + q[1:] * t
    p = q[0] * (1 - t) + q[1] * t if n > 1 else q[0]
    chord = q[1] - q[0] if n > 1 else np.zeros(2)
    if chord @ chord < 0.00001:
        chord = np.array(points[-1], float) - np.array(points[0], float)
    return p, chord


def bisect(points, value, axis):
    target = min(max(value, 0.0), 1.0)
    lo, hi, t = 0.0, 1.0, value
    for step in range(65):
        p, _ = casteljau2(points, t)
        if abs(p[axis] - target) <= 0.0001 or hi - lo <= 0.0001 or step == 64:
            return p
        if p[axis] > target:
            hi, t = t, (lo + t) / 2
        else:
            lo, t = t, (t + hi) / 2


def ease_points(start_ease, end_ease, amount):
    if start_ease <= 0 and end_ease <= 0:
        return []
    s, e, a = start_ease * 0.0099, end_ease * 0.0099, amount * 0.0099
    d = 0.33333 if a <= 0.5 else (0.25 if a >= 0.66666 else 0.33333 - (a - 0.5) * 0.5)
    m = 1 / (1 - a * e - a * s)
    u = m * s - a * s * m
    r = m * (1 - e) - a * s * m
    D = (1 - e) - s
    v = 1.0 if abs(D) < 0.00001 else (r - u) / D
    w = u - v * s
    line = lambda x: v * x + w
    pts = []
    if s > 0:
        x = s - (s - a * s) * d
        pts += [(0, 0), (a * s, 0), (x, line(x)), (s, u)]
    if D > 0:
        if s == 0:
            pts.append((0, u))
        x1, x2 = s + D * 0.33333333, (1 - e) - D * 0.33333333
        pts += [(x1, line(x1)), (x2, line(x2))]
        if e == 0:
            pts.append((1 - e, r))
    if e > 0:
        x = (1 - e) + ((1 - a * e) - (1 - e)) * d
        pts += [(1 - e, r), (x, line(x)), (1 - a * e, 1), (1, 1)]
    return pts


# ---- launch windows ----
def window(slot, n, duration, overlap):
    F = duration + 1.0
    q = (100 - overlap) * 0.01
    den = (1 - q) * n + q
    if slot < 0 or den == 0:
        return 0.0, 1.0
    L = F / den
    return slot * (L - q * L) / F, (L * (slot + 1) - q * L * slot) / F


def windows(n, duration, seq):
    F = duration + 1.0
    q = (100 - seq["overlap"]) * 0.01
    den = (1 - q) * n + q
    step = q * (F / den) / F if den != 0 else 0.0
    out = []
    clump, first = -1, 0.0
    for p in range(n):
        s, e = window(p, n, duration, seq["overlap"])
        if seq["startGaps"] > 0:
            s = min(max(s + (0.5 - draw_after_seed(p + 1000) * seq["startGaps"] * 0.01) * step, 0), 1)
        if seq["endGaps"] > 0:
            e = min(max(e + (0.5 - draw_after_seed(p + 2000) * seq["endGaps"] * 0.01) * step, 0), 1)
        if seq["clumps"] > 1:
            if clump > 0:
                s = first + (s - first) * seq["blendingRange"]
            else:
                first = s
                clump = int((draw_after_seed(p + 100000) * 0.5 + 0.75) * seq["clumps"])
            clump -= 1
        out.append((s, e))
    return out


def launch_order(n, seq):
    order = list(range(n))
    if seq["launchType"] == "RevBirth":
        order.reverse()
    elif seq["launchType"] == "Random":
        g = Generator()
        g.draw(seq["launchSeed"] + 1)
        for j in range(1, n):
            k = int(g.draw(0) * (j + 1))
            if k:
                order[j], order[j - k] = order[j - k], order[j]
    return order


# ---- the bow profile and its points ----
def profile(path, slot, n):
    a, b = path["bowAmount"], path["bowAmount2"]
    style = path.get("bowAmountStyle", "same")
    v = a
    if n > 1 and slot >= 0:
        if style == "even":
            v = a + (b - a) * slot / (n - 1)
        elif style == "two_point":
            v = a if slot % 2 == 0 else b
    ang = (v * 0.9 - 14.47751218403955) * 0.01745329278
    x, y = math.cos(ang), math.sin(ang)
    if x < 0.75:
        y += 0.75 - x
        x = 0.75
    p1, p2 = np.array([x - 0.75, y + 0.25]), np.array([1 - (x - 0.75), y + 0.25])
    c = path["bowCenter"]
    span = p2[0] if c < 0 else 1 - p1[0]
    shift = single(c * 0.01 * span)
    for p in (p1, p2):
        x = p[0] + shift
        p[0] = 0.0 if x < 0 else (1.0 if x >= 1 else x)

    def turn(p, centre, deg):
        r = math.radians(deg)
        d = p - centre
        return centre + np.array([d[0] * math.cos(r) - d[1] * math.sin(r), d[0] * math.sin(r) + d[1] * math.cos(r)])

    p1 = turn(p1, np.zeros(2), path["startOvershoot"])
    p2 = turn(p2, np.array([1.0, 0.0]), -path["endOvershoot"])
    p1[1] = p1[1] - single(path["startPinch"] * 0.01 * p1[1])
    p2[1] = p2[1] - single(path["endPinch"] * 0.01 * p2[1])
    return [(0.0, 0.0), tuple(p1), tuple(p2), (1.0, 0.0)]


# ---- the space curve of auto-smoothing ----
def bezier3(ctrl, t):
    c = np.array(ctrl, float)
    q = c.copy()
    while len(q) > 2:
        q = q[:-1] * (1 - t) + q[1:] * t
    point = q[0] * (1 - t) + q[1] * t
    tangent = q[1] - q[0]
    ln = np.linalg.norm(tangent)
    if ln > 0:
        tangent = tangent / ln
    normal = np.array([tangent[0] * tangent[1], -(tangent[0] ** 2 + tangent[2] ** 2), tangent[2] * tangent[1]])
    return point, tangent, normal


def bernstein(ctrl, t):
    c = np.array(ctrl, float)
    w = np.array([(1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3])
    return w @ c


def sample_table(ctrl, count):
    pts = [bezier3(ctrl, (i + 1) * (1.0 / (count + 1)))[0] for i in range(count)] + [bezier3(ctrl, 1.0)[0]]
    params = []
    prev = bezier3(ctrl, 0.0)[0]
    walked = 0.0
    for i in range(count):
        walked += np.linalg.norm(pts[i] - prev)
        params.append(walked)
        prev = pts[i]
    params.append(1.0)
    total = walked + np.linalg.norm(bezier3(ctrl, 1.0)[0] - prev)
    scale = 1.0 if total < 0.0001 else 1.0 / total
    params = [p * scale for p in params[:count]] + [1.0]
    return params, pts


def arc_point(ctrl, params, pts, s):
    for i, p in enumerate(params):
        if s <= p:
            if i == 0:
                return pts[0]
            w = (s - params[i - 1]) / (p - params[i - 1]) if p != params[i - 1] else 1.0
            return pts[i - 1] * (1 - w) + pts[i] * w
    return pts[-1]


def handles(p0, p3, pp, nn, start_smooth, end_smooth):
    def unit(v):
        n = np.linalg.norm(v)
        return v / n if n > 0 else v

    def bent(frm, to, far, length):
        u, w = unit(frm - to), unit(frm - far)
        d = float(u @ w)
        th = math.pi if d <= -1 else (0.0 if d >= 1 else math.acos(d))
        axis = unit(np.cross(u, w))
        v = -u * length
        # Rodrigues' turn of v by -th about the axis.
        a = -th
        return frm + v * math.cos(a) + np.cross(axis, v) * math.sin(a) + axis * (axis @ v) * (1 - math.cos(a))

    ln = np.linalg.norm(p3 - p0)
    sl, el = start_smooth * 0.003875 * ln, end_smooth * 0.003875 * ln
    if pp is not None:
        p1 = p0 + unit(p3 - pp) * sl
    elif nn is None:
        p1 = p0 + unit(p3 - p0) * sl
    else:
        p1 = bent(p0, p3, nn, sl)
    if nn is not None:
        p2 = p3 + unit(p0 - nn) * el
    elif pp is None:
        p2 = p3 + unit(p0 - p3) * el
    else:
        p2 = bent(p3, p0, pp, el)
    return [p0, p1, p2, p3]


# ---- the scene of the cases ----
def placements(count, pose):
    """Pose k of a track of `count` null objects: translate, rotate, scale and pivot of element i."""
    out = []
    for i in range(count):
        t = np.array([10.0 * i + 3 * pose, 2.0 * pose + 0.5 * i, -4.0 * pose - (i % 3)])
        if pose == 1:
            t += np.array([7.0, -3.0 + i, 11.0])
        r = np.array([0.0, 0.0, 0.0]) if pose == 0 else np.array([15.0 * pose, 90.0, 350.0 - i])
        s = np.array([1.0, 1.0, 1.0]) + 0.25 * pose
        pv = np.array([0.5 * pose, 0.0, 0.25 * i])
        out.append((t, r, s, pv))
    return out


def minimize(ra, rb):
    a = np.array([x % 360.0 for x in ra])
    b = np.array([x % 360.0 for x in rb])
    for k in range(3):
        if abs(b[k] - a[k]) >= 180:
            b[k] += 360 if b[k] < a[k] else -360
    return a, b


def case_frames(name, count, seq, path, smooth, poses=(0, 1), track=None):
    """Rows of one case: the transition between poses[0] and poses[1], optionally inside the 7-segment track."""
    duration = seq.get("duration", 24)
    start_frame = 30
    order = launch_order(count, seq)
    wins = windows(count, duration, seq)
    win_of, slot_of = {}, {}
    for p, z in enumerate(order):
        win_of[z] = wins[p]
        slot_of[z] = p
    ease = ease_points(seq["startEase"], seq["endEase"], seq["easeAmount"])
    A, B = placements(count, poses[0]), placements(count, poses[1])
    PP = placements(count, track[0]) if track and track[0] is not None else None
    NN = placements(count, track[1]) if track and track[1] is not None else None
    rows = []
    for z in range(count):
        (ta, ra, sa, pa), (tb, rb, sb, pb) = A[z], B[z]
        ra2, rb2 = minimize(ra, rb)
        if smooth:
            chans_a, chans_b = [pa, ta, ra, sa], [pb, tb, rb, sb]
            curves = []
            for c in range(4):
                pp = PP[z][[3, 0, 1, 2][c]] if PP else None
                nn = NN[z][[3, 0, 1, 2][c]] if NN else None
                curves.append(handles(chans_a[c], chans_b[c], pp, nn, smooth[0], smooth[1]))
            params, pts = sample_table(curves[1], duration)
        prof = profile(path, slot_of[z], count)
        for frame in range(start_frame, start_frame + duration):
            t = (frame - start_frame + 1) / (duration + 1)
            s, e = win_of[z]
            if t <= s:
                eased = action = 0.0
            elif t >= e:
                eased = action = 1.0
            else:
                local = 0.0 if e - s < 0.00001 else (t - s) / (e - s)
                eased = bisect(ease, local, 0)[1] if ease else local
                action = eased
            if eased >= 0.999999:
                tr, rot, sc = tb, rb2, sb
            elif smooth:
                tr = arc_point(curves[1], params, pts, eased)
                rot = ra + (rb - ra) * eased
                sc = sa + (sb - sa) * eased
            else:
                x = eased
                p, _ = casteljau2(prof, x)
                along, height = p[0], p[1]
                tr = None
                rot = ra2 + (rb2 - ra2) * eased
                sc = sa + (sb - sa) * eased
            pivot = pa * (1 - action) + pb * action
            d = tb - ta
            L = np.linalg.norm(d)
            if tr is not None:
                rel = tr - ta
                along = float(rel @ d) / (L * L)
                height = float(np.linalg.norm(rel - along * d)) / L
                known = 1
            else:
                # A bow turned about the line of travel by the twist and direction: its height is the profile's.
                known = 0
                tr = ta + d * along
            rows.append(("%s%d" % (name, count), z, frame, *tr, along, abs(height), *rot, *sc, *pivot, known))
    return rows


def cases():
    base = dict(overlap=0.0, startGaps=0.0, endGaps=0.0, clumps=0.0, startEase=0.0, endEase=0.0, easeAmount=50.0,
                blendingRange=0.25, launchType="Birth", launchSeed=4242)
    straight = dict(bowAmount=0.0, bowAmount2=100.0, bowCenter=0.0, startOvershoot=0.0, endOvershoot=0.0,
                    startPinch=0.0, endPinch=0.0)
    bowed = dict(straight, bowAmount=60.0, bowCenter=20.0, startOvershoot=10.0, endPinch=30.0)
    even = dict(bowed, bowAmountStyle="even", bowAmount2=100.0)
    rows = []
    for count in (3, 12):
        rows += case_frames("overlap0", count, dict(base), straight, None)
        rows += case_frames("overlap50", count, dict(base, overlap=50.0), bowed, None)
        rows += case_frames("overlap100", count, dict(base, overlap=100.0), even, None)
        rows += case_frames("ease", count, dict(base, overlap=50.0, startEase=30.0, endEase=45.0, easeAmount=80.0),
                            bowed, None)
        rows += case_frames("clumpsgaps", count,
                            dict(base, overlap=70.0, startGaps=80.0, endGaps=60.0, clumps=3.0), straight, None)
        rows += case_frames("random", count, dict(base, overlap=60.0, launchType="Random"), bowed, None)
        rows += case_frames("smooth", count, dict(base, overlap=40.0), straight, (100.0, 60.0))
        rows += case_frames("smoothnext", count, dict(base, overlap=40.0), straight, (100.0, 100.0), (0, 1), (None, 2))
        rows += case_frames("smoothprev", count, dict(base), straight, (80.0, 100.0), (1, 2), (0, None))
    return rows


def curve_lines():
    lines = []
    ctrl = [(0.0, 0.0, 0.0), (1.0, 2.0, 0.5), (3.0, -1.0, 2.0), (4.0, 1.0, -1.0)]
    for t in (0.0, 0.1, 0.35, 0.5, 0.8, 1.0):
        p = bernstein(ctrl, t)
        lines.append("bernstein %.17g %.17g %.17g %.17g" % (t, *p))
    c = np.array(ctrl)
    speed = lambda u: np.linalg.norm(3 * (1 - u) ** 2 * (c[1] - c[0]) + 6 * (1 - u) * u * (c[2] - c[1]) +
                                     3 * u * u * (c[3] - c[2]))
    total = integrate.quad(speed, 0, 1, epsabs=1e-13, epsrel=1e-13)[0]
    for t in (0.2, 0.5, 0.7, 0.9):
        part = integrate.quad(speed, 0, t, epsabs=1e-13, epsrel=1e-13)[0]
        p = bernstein(ctrl, t)
        lines.append("arc %.17g %.17g %.17g %.17g %.17g" % (part / total, t, *p))
    for name, path in (("straight", dict(bowAmount=0.0)), ("full", dict(bowAmount=100.0)),
                       ("mixed", dict(bowAmount=40.0, bowCenter=-30.0, startOvershoot=12.0, endOvershoot=-7.0,
                                      startPinch=25.0, endPinch=50.0))):
        full = dict(bowAmount2=100.0, bowCenter=0.0, startOvershoot=0.0, endOvershoot=0.0, startPinch=0.0,
                    endPinch=0.0)
        full.update(path)
        prof = profile(full, 0, 0)
        lines.append("profile %s %.17g %.17g %.17g %.17g" % (name, *prof[1], *prof[2]))
        for x in (0.25, 0.5, 0.9):
            p, chord = casteljau2(prof, x)
            lines.append("profilepoint %s %.17g %.17g %.17g %.17g %.17g" % (name, x, *p, *chord))
    for s_e_a in ((30.0, 45.0, 80.0), (0.0, 50.0, 50.0), (100.0, 0.0, 100.0)):
        pts = ease_points(*s_e_a)
        for x in (0.1, 0.3, 0.5, 0.7, 0.95):
            lines.append("ease %.17g %.17g %.17g %.17g %.17g" % (*s_e_a, x, bisect(pts, x, 0)[1]))
    return lines


LONG_SMOOTH_FRAMES = 300
# Pose translations of the long cases, in track order; the transition under test runs from "from" to "to".
LONG_SMOOTH_CASES = {
    "gentle": dict(before=None, start=(0.0, 0.0, 0.0), end=(1000.0, 0.0, 0.0), after=(1000.0, 400.0, 0.0),
                   smooth=(100.0, 100.0)),
    "loop": dict(before=(2000.0, 800.0, 0.0), start=(0.0, 0.0, 0.0), end=(1000.0, 0.0, 0.0),
                 after=(-1000.0, 800.0, 0.0), smooth=(100.0, 100.0)),
}


def point_at_true_length(ctrl, s):
    """The point of the cubic at the fraction s of its length."""
    from scipy import optimize
    c = np.array(ctrl)
    speed = lambda u: np.linalg.norm(3 * (1 - u) ** 2 * (c[1] - c[0]) + 6 * (1 - u) * u * (c[2] - c[1]) +
                                     3 * u * u * (c[3] - c[2]))
    total = integrate.quad(speed, 0, 1, epsabs=1e-10, epsrel=1e-12, limit=200)[0]
    if s <= 0:
        return c[0]
    if s >= 1:
        return c[3]
    u = optimize.brentq(lambda u: integrate.quad(speed, 0, u, epsabs=1e-10, epsrel=1e-12, limit=200)[0] / total - s,
                        0.0, 1.0, xtol=1e-14)
    return np.array(bernstein(ctrl, u))


def long_smooth_lines():
    lines = ["case,frame,tx,ty,tz"]
    for name, case in LONG_SMOOTH_CASES.items():
        pp = None if case["before"] is None else np.array(case["before"])
        nn = None if case["after"] is None else np.array(case["after"])
        ctrl = handles(np.array(case["start"]), np.array(case["end"]), pp, nn, *case["smooth"])
        ctrl = [tuple(float(x) for x in p) for p in ctrl]
        # One element, no overlap and no easing: its progress at frame f is (f + 1) / (duration + 1).
        for f in range(LONG_SMOOTH_FRAMES):
            p = point_at_true_length(ctrl, (f + 1) / (LONG_SMOOTH_FRAMES + 1))
            lines.append("%s,%d,%.17g,%.17g,%.17g" % (name, f, *p))
    return lines


def main():
    with open(os.path.join(OUT, "transition_long_smooth.csv"), "w") as f:
        f.write("\n".join(long_smooth_lines()) + "\n")
    with open(os.path.join(OUT, "transition_curves.txt"), "w") as f:
        f.write("\n".join(curve_lines()) + "\n")
    with open(os.path.join(OUT, "transition_frames.csv"), "w") as f:
        f.write("case,count_element,frame,tx,ty,tz,along,height,rx,ry,rz,sx,sy,sz,px,py,pz,translate_known\n")
        for row in cases():
            name, z, frame = row[0], row[1], row[2]
            f.write("%s,%d,%d," % (name, z, frame) + ",".join("%.17g" % v for v in row[3:-1]) + ",%d\n" % row[-1])


if __name__ == "__main__":
    main()
