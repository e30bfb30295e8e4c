#!/usr/bin/python3
"""Reference arrangements of the pose distribution, for tests/animation/PoseDistributionTest.cpp and the
distribution bench.

Written from the description of the pose distribution, independently of the program: seven elements with
random boxes and placements are laid out by every distribution type under the legacy and the current rules,
then offset, moved, scaled and turned. Points are row vectors (p @ M); a transform's matrix follows the order
"trs" (scale and rotation about the pivot, then the translation) with Euler angles "xyz" taken with pi as
3.1415927. The element centre the layouts ask for is, in these cases, the mean of the elements' positions
(pivot + translate).

Random numbers: Knuth's subtractive generator re-seeded at every call (seed offset 161803398, modulus 1e9,
four mixing rounds), its value times 1e-9 rounded to single precision; a seed of 0 continues from the previous
value's first six decimals.

Run once: /usr/bin/python3 tools/pose_distribution_reference.py > tests/data/animation/pose_distribution.txt

Placement of a pose's elements at a frame (--placement): each element's arranged transform turned by a Spin action
about y by the action progress times its amount, and faded on; the world matrices of elements under the scene
root at progress 0, 0.5 and 1 of an eleven-frame pose.
  /usr/bin/python3 tools/pose_distribution_reference.py --placement > tests/data/animation/pose_placement.txt
The bench runs the vectorised form of the same layouts: tools/pose_distribution_reference.py --bench N
"""
import sys
import time

import numpy as np

PI = 3.1415927
TO_RAD = 0.01745329278
TO_DEG = 57.2957786667

NONE, HLINE, VLINE, CX, CY, CZ, SQUARE = 10196, 10197, 10198, 10199, 10200, 10201, 10202
PUSHOUT, CYLINDER, DLINE = 10206, 10208, 10209
XAXIS, YAXIS = 10215, 10216
LINES = (HLINE, VLINE, DLINE)
RINGS = (CX, CY, CZ)


class Random:
    def __init__(self):
        self.has_run = False
        self.saved = 0

    def __call__(self, seed):
        seed = int(np.int32(np.uint32(seed & 0xFFFFFFFF)))
        if seed == 0 and self.has_run:
            seed = self.saved
        self.has_run = True
        mbig = 1000000000
        mag = (-seed) & 0xFFFFFFFF if seed < 0 else seed
        s = int(np.int32(np.uint32((mag + 161803398) & 0xFFFFFFFF)))
        mj = (abs(s) & 0xFFFFFFFF) % mbig
        ma = [0] * 56
        ma[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            ma[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += mbig
            mj = ma[ii]
        for _ in range(4):
            for i in range(1, 56):
                ma[i] -= ma[1 + (i + 30) % 55]
                if ma[i] < 0:
                    ma[i] += mbig
        mj = ma[1] - ma[32]
        if mj < 0:
            mj += mbig
        value = mj * 1e-9
        self.saved = int(value * 1000000.0)
        return float(np.float32(value))


def rot_axis(axis, degrees):
    a = degrees * PI / 180.0
    c, s = np.cos(a), np.sin(a)
    m = np.identity(4)
    if axis == 0:
        m[1, 1], m[1, 2], m[2, 1], m[2, 2] = c, s, -s, c
    elif axis == 1:
        m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, -s, s, c
    else:
        m[0, 0], m[0, 1], m[1, 0], m[1, 1] = c, s, -s, c
    return m


def euler(r):
    # The letters of "xyz" apply from the last to the first.
    return rot_axis(2, r[2]) @ rot_axis(1, r[1]) @ rot_axis(0, r[0])


def tr(v):
    m = np.identity(4)
    m[3, :3] = v
    return m


def sc(v):
    return np.diag([v[0], v[1], v[2], 1.0])


class Element:
    """A transform as values (pivot, translate, rotate, scale) until a matrix is set; then pivot and matrix."""

    def __init__(self, pivot, translate, rotate, scale):
        self.pivot = np.array(pivot, float)
        self.t = np.array(translate, float)
        self.r = np.array(rotate, float)
        self.s = np.array(scale, float)
        self.m = None

    def matrix(self):
        if self.m is not None:
            return self.m.copy()
        p = self.pivot
        return tr(-p) @ sc(self.s) @ euler(self.r) @ tr(p) @ tr(self.t)

    def position(self):
        return np.append(self.pivot, 1.0) @ self.matrix()

    def add_translate(self, o):
        if self.m is None:
            self.t = self.t + o
        else:
            self.m[3, :3] += o

    def place(self, position, rotate):
        self.m = None
        self.t = np.array(position, float) - self.pivot
        self.r = np.array(rotate, float)
        self.s = np.ones(3)

    def set_matrix(self, m):
        self.m = m

    def scale_by(self, g):
        if self.m is None:
            self.s = self.s * g
            return
        a = self.m[:3, :3].copy()
        b = (a.T * g).T
        self.m[:3, :3] = b
        self.m[3, :3] += self.pivot @ (a - b)

    def add_rotate(self, r):
        assert self.m is None, "local rotation after a matrix is not part of the reference cases"
        self.r = self.r + r


def wrap_once(t):
    return t + 1.0 if t < 0.0 else (t - 1.0 if t > 1.0 else t)


def share(part, total):
    return part / total if total != 0.0 else 0.0


def shape_of(size, p1, legacy):
    h = ((p1 * 500.0 / 500.0) * p1 / 500.0) * p1 / 500.0 if legacy else p1 * p1 * p1 * 4e-06
    a = size / (1.0 - 0.04 * h) if h < 0.0 else size
    b = size / (1.0 + 0.04 * h) if h > 0.0 else size
    return a, b


def arc_table(a, b):
    k = np.arange(1000)
    ang = k / 999.0 * 360.0 * TO_RAD
    x, y = 5.0 * b * np.cos(ang), 5.0 * a * np.sin(ang)
    steps = np.sqrt(np.diff(x) ** 2 + np.diff(y) ** 2)
    lengths = np.zeros(1000)
    acc = 0.0
    for i in range(1, 1000):
        if steps[i - 1] != 0.0:
            acc += steps[i - 1]
        lengths[i] = acc
    return lengths


def arc_angle(lengths, s):
    hits = np.nonzero(s <= lengths)[0]
    k = hits[0] if len(hits) else 0
    return k / 999.0 * 360.0


def lines(els, st, legacy):
    n = len(els)
    rows = int(np.trunc(st["p1"]))
    rows = min(max(rows, 1), 10)
    unit = 1.0 / (rows if legacy else min(rows, n))
    typ = st["type"]
    horizontal = typ == HLINE
    W, H = sum(e["size"][0] for e in els), sum(e["size"][1] for e in els)

    def fraction(i, p, by_width):
        e = els[i]
        if not by_width:
            return share(e["size"][1] / 2.0 + p[1], H)
        return share(e["size"][0] / 2.0 + p[0] if legacy else p[0] - e["box"][0], W)

    def row_of(f):
        r = f / unit
        if not r > 0.0:
            return 0
        return rows - 1 if r >= rows - 1 else int(r)

    def start(i):
        e = els[i]
        if not horizontal:
            return e["size"][1] / 2.0
        return e["size"][0] / 2.0 if legacy else -e["box"][0]

    def end(i):
        e = els[i]
        if not horizontal:
            return e["size"][1] / 2.0
        return e["size"][0] / 2.0 if legacy else e["box"][1]

    first, last, index, count = [0.0] * rows, [0.0] * rows, [0] * rows, [0] * rows
    p = np.zeros(3)
    r = 0
    for i in range(n):
        r = row_of(fraction(i, p, horizontal))
        if count[r] == 0:
            first[r] = start(i)
            if r > 0 and i > 0:
                last[r - 1] = end(i - 1)
            index[r] = i
        count[r] += 1
        p = p + els[i]["size"]
    last[r] = end(n - 1)
    size = st["size"]
    step = st["p2"] / (rows - 1) if rows > 1 else 0.0
    half = st["p2"] / 2.0 if rows > 1 else 0.0
    depth = typ == DLINE
    p = np.zeros(3)
    for i in range(n):
        e = els[i]
        by_width = horizontal or (depth and not legacy)
        r = row_of(fraction(i, p, by_width))
        f = (i - index[r]) / (count[r] - 1) if count[r] > 1 else 0.5
        gap = size - first[r] - last[r]
        if legacy and gap < 0.0:
            gap = 0.0
        lift = (rows - 1 - r) * step - half
        if horizontal:
            y = e["size"][1] / 2.0 if legacy else e["box"][2] + e["ref"][1]
            pos = (first[r] - size / 2.0 + f * gap, y + lift, 0.0)
        elif depth and not legacy:
            pos = (0.0, e["box"][2] + e["ref"][1] + lift, -f * size)
        else:
            pos = (r * step - half, size / 2.0 - first[r] - f * gap, 0.0)
        e["el"].place(pos, (0.0, 0.0, 0.0))
        p = p + e["size"]


def rings(els, st, legacy):
    size = st["size"]
    if not size > 0.0:
        return
    typ = st["type"]
    A, B = shape_of(size, st["p1"], legacy)
    lengths = arc_table(A, B)
    perimeter = lengths[999]
    W, H = sum(e["size"][0] for e in els), sum(e["size"][1] for e in els)
    p2, p2b = st["p2"], st["p2b"]
    p = np.zeros(3)
    for i, e in enumerate(els):
        sz, box, ref = e["size"], e["box"], e["ref"]
        if i > 0:
            p = p + (sz / 2.0 if legacy else np.array([-box[0], sz[1] - ref[1], sz[2] / 2.0]))
        frac = share(p[1], H) if typ == CX else share(p[0], W)
        t = wrap_once(p2 / 360.0 + frac if legacy else p2 / 360.0 + (p2b - p2) / 360.0 * frac)
        a = arc_angle(lengths, t * perimeter) * TO_RAD
        c, sa = np.cos(a), np.sin(a)
        L = np.sqrt(c * c * A * A + sa * sa * B * B)
        ha, hb = A / 2.0, B / 2.0
        q = {CX: np.array([0.0, hb * c, ha * sa]), CY: np.array([ha * sa, 0.0, hb * c]),
             CZ: np.array([ha * sa, hb * c, 0.0])}[typ]
        ee = np.arccos(np.clip(A * c / L if L > 0.0 else 1.0, -1.0, 1.0)) * TO_DEG
        below = sa * B < 0.0
        turned = 0.0 if ee == 0.0 else 360.0 - ee
        phi = (ee if below else turned) if typ == CZ else (turned if below else ee)
        rot = {CX: (phi, 0.0, 0.0), CY: (0.0, phi, 0.0), CZ: (0.0, 0.0, phi)}[typ]
        push = 0.0
        if typ == CZ:
            push = sz[1] / 2.0 if legacy else box[2] + ref[1]
        if typ == CZ and not legacy:
            pos = q * (1.0 + 2.0 * push / size)
        else:
            length = np.sqrt(q @ q)
            pos = q + q * (push / length) if length != 0.0 else q
        if typ == CY and not legacy:
            pos = pos + np.array([0.0, box[2] + ref[1], 0.0])
        if typ == CX:
            pos = (np.append(pos, 1.0) @ euler((90.0, 0.0, 0.0)))[:3]
        e["el"].place(pos, rot)
        p = p + (sz / 2.0 if legacy else np.array([box[1], ref[1], sz[2] / 2.0]))


def square(els, st, legacy):
    size = st["size"]
    if not size > 0.0:
        return
    A, B = shape_of(size, st["p1"], legacy)
    Lq = 2.0 * A + 2.0 * B
    W = sum(e["size"][0] for e in els)
    p2, p2b = st["p2"], st["p2b"]
    p = np.zeros(3)
    for i, e in enumerate(els):
        sz, box, ref = e["size"], e["box"], e["ref"]
        if i > 0:
            p = p + sz
        else:
            p = p + (sz / 2.0 if legacy else np.array([-box[0], ref[1], sz[2] / 2.0]))
        along = p[0] - sz[0] / 2.0
        t = wrap_once(share(along, W) + p2 / 360.0 if legacy else share(along * ((p2b - p2) / 360.0), W) + p2 / 360.0)
        d = t * Lq
        z = sz[1] / 2.0 if legacy else box[2] + ref[1]
        if d < A / 2.0:
            pos, turn = (d, B / 2.0 + z, 0.0), 0.0
        elif d < A / 2.0 + B:
            pos, turn = (A / 2.0 + z, B / 2.0 - (d - A / 2.0), 0.0), -90.0
        elif d < 1.5 * A + B:
            pos, turn = (A / 2.0 - (d - A / 2.0 - B), -B / 2.0 - z, 0.0), 180.0
        elif d < 1.5 * A + 2.0 * B:
            pos, turn = (-A / 2.0 - z, (d - 1.5 * A - B) - B / 2.0, 0.0), 90.0
        else:
            pos, turn = (d - Lq, B / 2.0 + z, 0.0), 0.0
        e["el"].place(pos, (0.0, 0.0, turn))


def union_centre(els):
    lo = np.min([e["pbox"][0::2] for e in els], axis=0)
    hi = np.max([e["pbox"][1::2] for e in els], axis=0)
    return (lo + hi) / 2.0


def push_out(els, st):
    rnd = Random()
    p2 = st["p2"]
    rnd(int(np.trunc(p2)))
    uc = union_centre(els)
    for e in els:
        pb = e["pbox"]
        b = np.array([(pb[0] + pb[1]) / 2.0, (pb[2] + pb[3]) / 2.0, (pb[4] + pb[5]) / 2.0])
        o = (b - uc) * st["size"] / 100.0
        if st["p1"] != 0.0:
            o = o + o * (rnd(0) * st["p1"] / 100.0)
        e["el"].add_translate(o)


def cylinder(els, st):
    size = st["size"]
    if size == 0.0:
        return 0.0
    F = size * 0.01156
    G = abs(F) ** 3
    uc = union_centre(els)
    x_axis = st["menu1"] != YAXIS
    D = (1 - G) * 1100 + G * 300 if x_axis else (1 - G) * 850 + G * 300
    R = D / F * 0.5 * 0.3183098
    for e in els:
        p = e["el"].position()
        if x_axis:
            angle = (p[1] - uc[1]) * (-360.0 * F) / D
            M = tr((0.0, -p[1], R)) @ euler((angle, 0.0, 0.0)) @ tr((0.0, uc[1], -R))
        else:
            angle = (p[0] - uc[0]) * (360.0 * F) / D
            M = tr((-p[0], 0.0, R)) @ euler((0.0, angle, 0.0)) @ tr((uc[0], 0.0, -R))
        e["el"].set_matrix(e["el"].matrix() @ M)
    return R


def centre_of(els):
    return np.mean([e["el"].position()[:3] for e in els], axis=0)


def factors(v):
    return np.array([(x if x != 0.0 else 0.1) / 100.0 for x in v])


def distribute(els, st, legacy):
    if st["moveToCenter"] and st["camera"]:
        c = centre_of(els)
        for e in els:
            e["el"].add_translate(-c)
    if st["spread"] != 0.0:
        c = centre_of(els)
        for e in els:
            p = e["el"].position()
            e["el"].add_translate(np.array([(p[0] - c[0]) * st["spread"] / 100.0, 0.0, 0.0]))
    typ = st["type"]
    R = 0.0
    if typ in LINES:
        lines(els, st, legacy)
    elif typ in RINGS:
        rings(els, st, legacy)
    elif typ == SQUARE:
        square(els, st, legacy)
    elif typ == PUSHOUT and not legacy:
        push_out(els, st)
    elif typ == CYLINDER and not legacy:
        R = cylinder(els, st)
    rd = st["rdist"]
    if rd > 0.0:
        rnd = Random()
        for i, e in enumerate(els):
            rnd(i + st["rseed"] + 1)
            rx, ry, rz = rnd(0), rnd(0), rnd(0)
            e["el"].add_translate(np.array([2 * rd * rx - rd, 2 * rd * ry - rd, 2 * rd * rz - rd]))
    move = np.zeros(3)
    if st["mdist"] > 0.0:
        move = np.array(st["mdir"]) * st["mdist"]
        for e in els:
            e["el"].add_translate(move)
    centre = np.zeros(3)
    gs, gr = np.array(st["gscale"]), np.array(st["grot"])
    if st["useCentre"] or np.any(gs != 100.0) or np.any(gr != 0.0):
        if legacy:
            centre = centre_of(els)
        elif typ in (CX, CZ, SQUARE):
            centre = move.copy()
        elif typ == CY:
            centre = np.array([move[0], centre_of(els)[1], move[2]])
        elif typ == CYLINDER:
            centre = move.copy()
            if st["check1"]:
                centre[2] -= R
        else:
            centre = centre_of(els)
    if np.any(gs != 100.0):
        g = factors(gs)
        M = tr(-centre) @ sc(g) @ tr(centre)
        for e in els:
            if e["inGroup"]:
                continue
            p = e["el"].position()
            e["el"].add_translate((p @ M)[:3] - p[:3])
            e["el"].scale_by(g)
    ls = np.array(st["lscale"])
    if np.any(ls != 100.0):
        for e in els:
            e["el"].scale_by(factors(ls))
    if np.any(gr != 0.0):
        M = tr(-centre) @ euler(gr) @ tr(centre)
        for e in els:
            if not e["inGroup"]:
                e["el"].set_matrix(e["el"].matrix() @ M)
    lr = np.array(st["lrot"])
    if np.any(lr != 0.0):
        for e in els:
            e["el"].add_rotate(lr)
    return centre


def default_settings(typ):
    return dict(type=typ, size=100.0, p1=50.0, p2=0.0, p2b=360.0, menu1=XAXIS, check1=1, rseed=0, rdist=0.0,
                mdist=0.0, mdir=(0.0, 0.0, -1.0), lscale=(100.0, 100.0, 100.0), gscale=(100.0, 100.0, 100.0),
                grot=(0.0, 0.0, 0.0), lrot=(0.0, 0.0, 0.0), moveToCenter=0, spread=0.0, useCentre=0, camera=1)


SETTING_KEYS = ["type", "size", "p1", "p2", "p2b", "menu1", "check1", "rseed", "rdist", "mdist", "mdir", "lscale",
                "gscale", "grot", "lrot", "moveToCenter", "spread", "useCentre", "camera"]


def make_elements(rng, n):
    els = []
    for _ in range(n):
        w, h, d = rng.uniform(5, 40), rng.uniform(5, 60), rng.uniform(1, 20)
        box = np.array([-w / 2, w / 2, 0.0, h, -d / 2, d / 2])
        size = np.array([w, h, d]) * rng.uniform(0.8, 1.2)
        centre = rng.uniform(-80, 80, 3)
        pbox = np.array([centre[0] - w / 2, centre[0] + w / 2, centre[1] - h / 2, centre[1] + h / 2,
                         centre[2] - d / 2, centre[2] + d / 2])
        els.append(dict(box=box, ref=np.array([0.0, h / 2, 0.0]), size=size, pbox=pbox,
                        inGroup=int(rng.uniform() < 0.2), pivot=rng.uniform(-5, 5, 3),
                        translate=rng.uniform(-50, 50, 3), rotate=rng.uniform(-30, 30, 3),
                        scale=rng.uniform(0.5, 1.5, 3)))
    return els


def cases():
    out = []
    for typ in (HLINE, VLINE, DLINE, CX, CY, CZ, SQUARE, PUSHOUT, CYLINDER):
        for legacy in (1, 0):
            st = default_settings(typ)
            if typ in LINES:
                st.update(size=240.0, p1=3.0, p2=60.0)
            elif typ in RINGS or typ == SQUARE:
                st.update(size=300.0, p1=120.0, p2=30.0, p2b=300.0)
            elif typ == PUSHOUT:
                st.update(size=80.0, p1=40.0, p2=123.0)
            else:
                st.update(size=25.0)
            out.append(("%s_%s" % (typ, "legacy" if legacy else "current"), legacy, st))
    extra = [
        ("hline_offsets_scales", 0, dict(type=HLINE, size=300.0, p1=2.0, p2=40.0, rseed=17, rdist=10.0,
                                         mdist=25.0, mdir=(0.6, 0.0, -0.8), gscale=(150.0, 0.0, 100.0),
                                         lscale=(50.0, 100.0, 200.0), lrot=(10.0, 20.0, 30.0))),
        ("circlez_turned", 0, dict(type=CZ, size=200.0, p1=-80.0, p2=-45.0, p2b=270.0, grot=(20.0, -35.0, 50.0),
                                    useCentre=1, mdist=12.0)),
        ("cylinder_y_scaled", 0, dict(type=CYLINDER, size=-60.0, menu1=YAXIS, check1=1, gscale=(80.0, 120.0, 100.0),
                                       grot=(0.0, 15.0, 0.0))),
        ("circley_centre", 0, dict(type=CY, size=150.0, p1=0.0, p2=10.0, p2b=200.0, useCentre=1, mdist=5.0,
                                    mdir=(0.0, 1.0, 0.0))),
        ("square_legacy_spread", 1, dict(type=SQUARE, size=120.0, p1=-200.0, p2=90.0, spread=50.0, moveToCenter=1,
                                          gscale=(120.0, 120.0, 120.0))),
        ("none_spread_move", 0, dict(type=NONE, spread=100.0, moveToCenter=1, rseed=5, rdist=3.0)),
        ("vline_one_row_below", 0, dict(type=VLINE, size=100.0, p1=0.0, p2=500.0)),
    ]
    for name, legacy, changes in extra:
        st = default_settings(changes["type"])
        st.update(changes)
        out.append((name, legacy, st))
    return out


def fmt(values):
    return " ".join("%.17g" % v for v in values)


def golden():
    rng = np.random.default_rng(20261218)
    all_cases = cases()
    print(len(all_cases))
    for name, legacy, st in all_cases:
        raw = make_elements(rng, 7)
        els = []
        for r in raw:
            e = dict(r)
            e["el"] = Element(r["pivot"], r["translate"], r["rotate"], r["scale"])
            els.append(e)
        print(name, legacy)
        settings = []
        for key in SETTING_KEYS:
            v = st[key]
            settings.extend(v if isinstance(v, tuple) else [v])
        print(fmt(settings))
        print(len(els))
        for e in els:
            print(fmt(list(e["box"]) + list(e["ref"]) + list(e["size"]) + list(e["pbox"]) + [e["inGroup"]] +
                      list(e["pivot"]) + list(e["translate"]) + list(e["rotate"]) + list(e["scale"])))
        centre = distribute(els, st, legacy)
        for e in els:
            print(fmt(e["el"].matrix().flatten()))
        print(fmt(centre))


def bench(n):
    """The vectorised form of the horizontal line and the cylinder wrap over n elements, timed."""
    rng = np.random.default_rng(1)
    w = rng.uniform(5, 40, n)
    h = rng.uniform(5, 60, n)
    pivot = rng.uniform(-5, 5, (n, 3))
    results = {}
    t0 = time.perf_counter()
    reps = 20
    for _ in range(reps):
        # Horizontal line, one row: running x, gap spread evenly.
        px = np.concatenate(([0.0], np.cumsum(w)[:-1]))
        first, last = w[0] / 2, w[-1] / 2
        f = np.arange(n) / max(n - 1, 1)
        x = first - 250.0 + f * (500.0 - first - last)
        pos = np.stack([x, h / 2, np.zeros(n)], axis=1)
        translate = pos - pivot
        _ = px, translate
    results["line"] = (time.perf_counter() - t0) / reps
    t0 = time.perf_counter()
    for _ in range(reps):
        F = 25 * 0.01156
        G = F ** 3
        D = (1 - G) * 1100 + G * 300
        R = D / F * 0.5 * 0.3183098
        p = pivot + rng.uniform(-50, 50, (n, 3))
        uy = (p[:, 1].min() + p[:, 1].max()) / 2
        ang = (p[:, 1] - uy) * (-360 * F) / D * PI / 180
        c, s = np.cos(ang), np.sin(ang)
        m = np.zeros((n, 4, 4))
        m[:, 0, 0] = 1
        m[:, 1, 1], m[:, 1, 2], m[:, 2, 1], m[:, 2, 2] = c, s, -s, c
        m[:, 3, 3] = 1
        m[:, 3, 1] = -p[:, 1] * c + R * -s + uy
        m[:, 3, 2] = -p[:, 1] * s + R * c - R
        world = np.einsum("nij,njk->nik", np.broadcast_to(np.identity(4), (n, 4, 4)), m)
        _ = world
    results["cylinder"] = (time.perf_counter() - t0) / reps
    for key, value in results.items():
        print("numpy %s %d %.9f" % (key, n, value))


def placement():
    rng = np.random.default_rng(20261219)
    amount = 270.0
    start_frame, duration = 10, 11
    elements = []
    for _ in range(3):
        elements.append((rng.uniform(-5, 5, 3), rng.uniform(-50, 50, 3), rng.uniform(-40, 40, 3),
                         rng.uniform(0.5, 1.5, 3)))
    print(amount, start_frame, duration, len(elements))
    for el in elements:
        print(fmt(np.concatenate(el)))
    for frame in (10, 15, 20):
        e = min(max((frame - start_frame) / (duration - 1.0), 0.0), 1.0)
        print(frame, "%.17g" % e)
        for pivot, translate, rotate, scale in elements:
            turned = rotate + np.array([0.0, e * amount, 0.0]) if e > 0.0 else rotate
            el = Element(pivot, translate, turned, scale)
            print(fmt(el.matrix().flatten()))


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--placement":
        placement()
    elif len(sys.argv) > 2 and sys.argv[1] == "--bench":
        bench(int(sys.argv[2]))
    else:
        golden()
