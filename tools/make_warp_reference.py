#!/usr/bin/python3
"""Writes tests/data/warp/warp_styles.txt: a small grid of points deformed by each warp style (and a few chains
and global-space cases), computed with numpy from the written description of the warps: points are row vectors,
a product A @ B applies A first, Euler angles in degrees turn about z first, then y, then x.

Run with Debian's python3 (python3-numpy) from the repository root. CI does not run it; the table is committed.
Each case is a block:
    case <name>
    warp <style> <axis> <amount> <limits> <smoothing> <waveLength> <propagation> <cx> <cy> <cz> <direction>
         <rotation> <globLoc> <ripple> <numWaves> <fadeWaves> <sphW> <sphH>     (one line, one per warp)
    points <n>
    <x y z> (n deformed points, in the order of the grid)
"""

import numpy as np

TWO_PI = 6.2831854
PI = 3.1415927
INV_PI = 0.3183098
SIZES = dict(left=200.0, right=200.0, top=150.0, bottom=150.0)

NONE, BEND, BEND1, FOLD, FOLD1, TWIST, TWIST1, BULGE, HUMP, FLATTEN, TAPER, LWAVE, RWAVE, SPH, SPH86, SPHC, ADV = \
    range(1, 18)


def grid():
    pts = []
    for z in (-30.0, 30.0):
        for y in np.linspace(-180.0, 180.0, 7):
            for x in np.linspace(-240.0, 240.0, 9):
                pts.append((x, y, z))
    return np.array(pts)


def rot_x(a):
    c, s = np.cos(np.radians(a)), np.sin(np.radians(a))
    m = np.eye(4)
    m[1, 1], m[1, 2], m[2, 1], m[2, 2] = c, s, -s, c
    return m


def rot_y(a):
    c, s = np.cos(np.radians(a)), np.sin(np.radians(a))
    m = np.eye(4)
    m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, -s, s, c
    return m


def rot_z(a):
    c, s = np.cos(np.radians(a)), np.sin(np.radians(a))
    m = np.eye(4)
    m[0, 0], m[0, 1], m[1, 0], m[1, 1] = c, s, -s, c
    return m


def euler(x, y, z):
    return rot_z(z) @ rot_y(y) @ rot_x(x)


def trans(v):
    m = np.eye(4)
    m[3, :3] = v
    return m


def scale(x, y, z):
    return np.diag([x, y, z, 1.0])


def apply(p, m):
    return (np.append(p, 1.0) @ m)[:3]


class Ease:
    """A cubic Bezier through four points, read as y(x) by bisection on the curve parameter."""

    def __init__(self, pts):
        self.p = np.array(pts, dtype=float)

    def at(self, t):
        p = self.p
        s = 1 - t
        return s ** 3 * p[0] + 3 * s * s * t * p[1] + 3 * s * t * t * p[2] + t ** 3 * p[3]

    def __call__(self, x):
        target = min(max(x, 0.0), 1.0)
        lo, hi, t = 0.0, 1.0, x
        step = 0
        while True:
            q = self.at(t)
            if abs(q[0] - target) <= 0.0001 or hi - lo <= 0.0001 or step == 64:
                return q[1]
            if q[0] > target:
                hi = t
                t = (lo + t) / 2
            else:
                lo = t
                t = (t + hi) / 2
            step += 1


class Warp:
    def __init__(self, style, axis=2, amount=25.0, limits=300.0, smoothing=0.0, wave=100.0, prop=0.0,
                 center=(0, 0, 0), direction=0.0, rotation=0.0, globloc=1, ripple=0, waves=5, fade=3,
                 sph=(800.0, 600.0)):
        self.style, self.axis, self.amount, self.limits, self.smoothing = style, axis, amount, limits, smoothing
        self.wave, self.prop, self.center = wave, prop, np.array(center, dtype=float)
        self.direction, self.rotation, self.globloc = direction, rotation, globloc
        self.ripple, self.waves, self.fade, self.sph = ripple, waves, fade, sph

    def copy(self, **kw):
        w = Warp(self.style)
        w.__dict__.update(self.__dict__)
        w.__dict__.update(kw)
        return w

    def line(self):
        v = [self.style, self.axis, self.amount, self.limits, self.smoothing, self.wave, self.prop,
             *self.center, self.direction, self.rotation, self.globloc, self.ripple, self.waves, self.fade,
             *self.sph]
        return 'warp ' + ' '.join(repr(float(x)) if isinstance(x, float) or isinstance(x, np.floating)
                                  else str(int(x)) for x in v)


class Pass:
    """One application: frame D, E, the meshes and the per-vertex transforms."""

    def __init__(self, warp, target, source, per_vertex):
        self.w, self.target, self.source, self.pv = warp, target, source, per_vertex
        self.local = warp.globloc == 1
        w = warp
        if w.direction == 0 and w.rotation == 0:
            r = np.eye(4)
        elif w.axis == 1:
            r = euler(w.direction, 0, w.rotation)
        elif w.axis == 2:
            r = euler(0, w.direction, w.rotation)
        else:
            r = euler(w.rotation, 0, w.direction)
        self.D = np.linalg.inv(np.linalg.inv(r) @ trans(w.center))  # the object matrices are the identity
        self.E = np.linalg.inv(self.D)

    def point(self, i):
        q = self.source[i] if self.local else self.target[i]
        return apply(q, self.D)

    def finish(self, i, W):
        Q = self.D @ W @ self.E
        if self.local:
            Q = self.pv[i] @ Q
            self.pv[i] = Q
            self.target[i] = apply(self.source[i], Q)
        else:
            self.target[i] = apply(self.target[i], Q)

    def with_warp(self, w):
        p = Pass.__new__(Pass)
        p.__dict__.update(self.__dict__)
        p.w = w
        return p

    def n(self):
        return len(self.target)


AXIS_VECTORS = {1: np.array([1.0, 0, 0]), 2: np.array([0, 1.0, 0]), 3: np.array([0, 0, 1.0])}


def bend_table(axis):
    # coordinate of s, a, t, n, w, g
    if axis == 1:
        return 1, AXIS_VECTORS[1], AXIS_VECTORS[2], AXIS_VECTORS[3], AXIS_VECTORS[2], 1.0
    if axis == 2:
        return 0, AXIS_VECTORS[2], AXIS_VECTORS[1], AXIS_VECTORS[3], AXIS_VECTORS[1], -1.0
    return 0, AXIS_VECTORS[3], AXIS_VECTORS[1], AXIS_VECTORS[2], AXIS_VECTORS[1], 1.0


def rot_axis(a, theta):
    return euler(*(a * theta))


def bend(ps, ext=None):
    w = ps.w
    sz = SIZES
    if ext is None:
        ci, a, t, n, wv, g = bend_table(w.axis)
        L = (sz['top'] + sz['bottom']) / 2 if w.axis == 1 else (sz['left'] + sz['right']) / 2
        k = w.amount * 0.01
        r = (2 * L / k if k != 0 else 1) * 0.5 * INV_PI
        for i in range(ps.n()):
            P = ps.point(i)
            s = P[ci]
            T1 = -s * wv - r * n
            if abs(s) > w.limits:
                sig = -1.0 if s < 0 else 1.0
                e = abs(s) - w.limits
                sp = sig * w.limits
            else:
                sig, e, sp = 1.0, 0.0, s
            theta = sp * k * g * 180 / L
            R = rot_axis(a, theta)
            W = trans(T1) @ R @ trans(r * n)
            if e > 0:
                W = W @ trans(apply(sig * t, R * e))
            if w.style == BEND1 and ((w.axis == 1 and s >= 0) or (w.axis != 1 and s <= 0)):
                W = np.eye(4)
            ps.finish(i, W)
        return
    bax, h, m, b, c, d, o = ext
    ci, a, t, n, wv, g = bend_table(bax)
    k = h
    L = d
    r = (2 * L / k if k != 0 else 1) * 0.5 * INV_PI
    u = abs(m)
    r = abs(r) * (1 - u) + abs(2 * w.limits * c / k) * u
    if m < 0:
        r = -r
    L = b * L * u + (1 - u) * L
    for i in range(ps.n()):
        P = ps.point(i)
        if w.style == SPH:
            P = P - o
        s = P[ci] * b
        T1 = -s * wv - r * n
        if w.style in (SPH86, SPHC):
            T1 = T1 + (1 - b) * o
        elif w.style == SPH:
            T1 = T1 - o
        theta = s * k * g * 180 / L
        W = trans(T1) @ rot_axis(a, theta) @ trans(r * n)
        if b != 1:
            sx, sy = {1: (1, b), 2: (b, 1), 3: (1, 1)}[bax]
            W = scale(sx, sy, 1) @ W
        if w.axis == 3 and bax == 1:
            W = W @ euler(0, -90 * abs(m), 0) @ trans([2 * w.limits * m, 0, 0])
        ps.finish(i, W)


def fold(ps):
    w = ps.w
    ci, a, g = {1: (1, AXIS_VECTORS[1], 1.0), 2: (0, AXIS_VECTORS[2], -1.0), 3: (0, AXIS_VECTORS[3], 1.0)}[w.axis]
    k = w.amount * 0.01
    for i in range(ps.n()):
        s = ps.point(i)[ci]
        phi = k * g * 90
        if s < 0:
            phi = -phi
        if w.style == FOLD1 and s <= 0:
            phi = 0
        ps.finish(i, rot_axis(a, phi))


def twist(ps):
    w = ps.w
    one = w.style == TWIST1
    lim = 2 * w.limits if one else w.limits
    ease = Ease([(0, 0), (0, 0), (0.5, 1), (1, 1)]) if w.smoothing > 0 else None
    k = w.amount * 0.005
    a = AXIS_VECTORS[w.axis]
    ci = w.axis - 1
    o = a * (-lim / 2) if one else np.zeros(3)
    half = lim / 2
    f = abs(w.amount) / 50
    sm = half / f * w.smoothing if f >= 1 else half * w.smoothing * f
    sm2 = 2 * sm
    cut = lim - sm

    def th(v):
        return v * k / half * 180

    for i in range(ps.n()):
        s = ps.point(i)[ci]
        if one and s <= -sm:
            continue
        A = abs(s)
        if A > lim + sm:
            theta = th(lim) * (-1 if s < 0 else 1)
        elif A <= cut:
            if one and A < sm:
                e = ease((sm - s) / sm2)
                theta = (1 - e) * th(sm) + e * th(0)
            else:
                theta = th(s)
        else:
            e = ease((A - cut) / sm2)
            sg = -1 if s < 0 else 1
            theta = (1 - e) * sg * th(cut) + e * sg * th(lim)
        if theta != 0:
            ps.finish(i, trans(-o) @ rot_axis(a, theta) @ trans(o))


def bulge_hump(ps):
    w = ps.w
    if w.amount == 0:
        return
    ease = Ease([(0, 0), (w.smoothing, 0), (w.smoothing, 1), (1, 1)])
    sz = SIZES
    for i in range(ps.n()):
        P = ps.point(i)
        if w.style == HUMP:
            d = {1: P[1], 2: P[0], 3: np.linalg.norm(P)}[w.axis]
            wv = AXIS_VECTORS[w.axis]
            delta = w.amount * ease(1 - abs(d) / w.limits) if abs(d) < w.limits else 0.0
            ps.finish(i, trans(delta * wv))
        else:
            d = P[w.axis - 1]
            mask = np.ones(3)
            mask[w.axis - 1] = 0
            base = (sz['top'] + sz['bottom']) / 2 if w.axis == 1 else (sz['left'] + sz['right']) / 2
            Pp = P * mask
            rho = np.linalg.norm(Pp)
            delta = 0.0
            if abs(d) < w.limits:
                u = abs(d) / w.limits
                ww = min(rho / base, 1)
                delta = w.amount * abs(ww * np.sqrt(1 - u * u)) * ease(1 - u)
            nrm = Pp / rho if rho > 0 else Pp
            ps.finish(i, trans(delta * nrm))


def flatten_taper(ps):
    w = ps.w
    sm = w.smoothing
    ease = Ease([(0, 1), (sm, 1), (1 - sm, 0), (1, 0)]) if sm > 0 else None
    K = max(w.amount * 0.01 + 1, 0)
    sz = SIZES
    c_i, b_i, a_i, above, below = {1: (0, 1, 2, sz['top'], sz['bottom']), 2: (1, 0, 2, sz['right'], sz['left']),
                                   3: (2, 1, 0, sz['top'], sz['bottom'])}[w.axis]
    lim = w.limits
    for i in range(ps.n()):
        P = ps.point(i)
        c, b = P[c_i], P[b_i]
        bp = b if (above if b >= 0 else below) != 0 else 0
        if c < -lim:
            F = 1
        elif c > lim:
            F = K
        elif sm <= 0 or abs(c) >= lim:
            F = (1 - K) * (1 - (c + lim) / (2 * lim)) + K
        else:
            e = ease((c + lim) / (2 * lim))
            F = K * (1 - e) + e
        d = np.zeros(3)
        d[b_i] = (F - 1) * bp
        if w.style == TAPER:
            d[a_i] = (F - 1) * P[a_i]
        ps.finish(i, trans(d))


def ripple_train(w, U, fade):
    F0 = w.wave * w.prop
    behind = F0 - U
    n = np.trunc(behind / w.wave + 1)
    if U >= F0 or n > w.waves:
        return 0.0
    amp = 1.0
    if n > w.waves - w.fade:
        amp = 0.8 * (w.waves * w.wave - behind) / (w.fade * w.wave)
    if behind < 0.2 * w.wave:
        fade *= (behind / (0.2 * w.wave)) ** 2
    return -w.amount * amp * np.sin(TWO_PI * U / w.wave - TWO_PI * w.prop) * fade


def linear_wave(ps):
    w = ps.w
    if w.wave == 0:
        return
    L = w.limits
    sm = w.smoothing * L
    ci = 1 if w.axis == 1 else 0
    dirv = AXIS_VECTORS[w.axis]
    for i in range(ps.n()):
        s = ps.point(i)[ci]
        delta = 0.0
        if not w.ripple:
            if abs(s) <= L:
                fade = 1.0
                if abs(s) > L - sm:
                    fade = (1 - (abs(s) - (L - sm)) / sm) ** 2
                delta = -w.amount * np.sin(TWO_PI * s / w.wave - TWO_PI * w.prop) * fade
        else:
            U = s + L
            if 0 <= U <= 2 * L:
                fade = 1.0
                if U > 2 * L - 2 * sm:
                    fade = (1 - (U - (2 * L - 2 * sm)) / (2 * sm)) ** 2
                delta = ripple_train(w, U, fade)
        ps.finish(i, trans(delta * dirv))


def radial_wave(ps):
    w = ps.w
    if w.wave == 0:
        return
    L = w.limits
    sm = w.smoothing * L
    dirv = AXIS_VECTORS[w.axis]
    for i in range(ps.n()):
        rho = np.linalg.norm(ps.point(i))
        delta = 0.0
        if rho <= L:
            fade = 1.0
            if rho > L - sm:
                fade = (1 - (rho - (L - sm)) / sm) ** 2
            if w.ripple:
                delta = ripple_train(w, rho, fade)
            else:
                delta = -w.amount * np.sin(TWO_PI * rho / w.wave - TWO_PI * w.prop) * fade
        ps.finish(i, trans(delta * dirv))


def spherify(ps):
    w = ps.w
    sz = SIZES
    M = min(max(w.amount * 0.01, -1), 1)
    A = abs(M)
    W0, H0 = w.sph
    left, right, top, bottom = sz['left'], sz['right'], sz['top'], sz['bottom']
    if w.axis in (1, 3):
        if w.style == SPH:
            base1, o1 = (left + right) / 2, np.array([(right - left) * 0.5 * A, 0, 0])
        elif w.style == SPH86:
            base1, o1 = 400.0, np.zeros(3)
        else:
            base1, o1 = W0 / 2, np.zeros(3)
        b1 = ((1 - A) * base1 + w.limits * TWO_PI * A) / base1
        bend(ps, (2, M / 2, M, b1, 0.5, base1, o1))
        if w.style == SPH:
            base2, o2 = (top + bottom) / 2, np.array([0, (top - bottom) * 0.5 * A, 0])
        elif w.style == SPH86:
            base2, o2 = 300.0, o1
        else:
            base2, o2 = H0 / 2, o1
        b2 = ((1 - A) * base2 + w.limits * PI * A) / base2
        bend(ps, (1, M, M, b2, 1.0, base2, o2))
    else:
        if w.style == SPH:
            base1, o1 = (top + bottom) / 2, np.array([0, (top - bottom) * 0.5 * A, 0])
        elif w.style == SPH86:
            base1, o1 = 300.0, np.array([0, (bottom - top) * 0.5, 0])
        else:
            base1, o1 = H0 / 2, np.array([0, (bottom - top) * 0.5, 0])
        b1 = ((1 - A) * base1 + w.limits * PI * A) / base1
        bend(ps, (1, M / 2, M, b1, 0.5, base1, o1))
        if w.style == SPH:
            base2, o2 = (left + right) / 2, np.array([(right - left) * 0.5 * A, 0, 0])
        elif w.style == SPH86:
            base2, o2 = 400.0, np.array([(left - right) * 0.5, 0, 0])
        else:
            base2, o2 = W0 / 2, np.array([(left - right) * 0.5, 0, 0])
        b2 = ((1 - A) * base2 + w.limits * TWO_PI * A) / base2
        bend(ps, (2, M, M, b2, 1.0, base2, o2))


def adventure(ps):
    w = ps.w
    a = w.amount * 0.01
    lm = w.limits
    amt1 = -240 * a if a <= 0.25 else -60 - (a - 0.25) * 15 / 0.75
    flatten_taper(ps.with_warp(w.copy(style=FLATTEN, axis=1, limits=lm, amount=amt1)))
    amt2 = -52 * a if a <= 0.25 else -13 - (a - 0.25) * 5 / 0.75
    bend(ps.with_warp(w.copy(style=BEND, axis=3, limits=2.5 * lm, amount=amt2)))
    amt3 = -160 * a if a <= 0.25 else -40 - (a - 0.25) * 20 / 0.75
    flatten_taper(ps.with_warp(w.copy(style=FLATTEN, axis=2, limits=0.375 * lm, amount=amt3)))
    phi = 20 * a if a <= 0.25 else 5 - (a - 0.25) * 2 / 0.75
    Q = ps.D @ euler(0, 0, phi) @ ps.E
    for i in range(ps.n()):
        ps.target[i] = apply(ps.target[i], Q)


ROUTINES = {BEND: bend, BEND1: bend, FOLD: fold, FOLD1: fold, TWIST: twist, TWIST1: twist, BULGE: bulge_hump,
            HUMP: bulge_hump, FLATTEN: flatten_taper, TAPER: flatten_taper, LWAVE: linear_wave,
            RWAVE: radial_wave, SPH: spherify, SPH86: spherify, SPHC: spherify, ADV: adventure}


def deform(warps):
    source = grid()
    target = source.copy()
    pv = [np.eye(4) for _ in source]
    for w in warps:
        if w.style == NONE or w.amount == 0:
            continue
        ROUTINES[w.style](Pass(w, target, source, pv))
    return target


CASES = [
    ('BendFromCenter', [Warp(BEND, axis=3, amount=50, limits=150)]),
    ('BendOneSide', [Warp(BEND1, axis=1, amount=40, limits=120, center=(10, -5, 3))]),
    ('BendFromCenterY', [Warp(BEND, axis=2, amount=-70, limits=170, direction=15, rotation=-25)]),
    ('FoldFromCenter', [Warp(FOLD, axis=2, amount=60, direction=20)]),
    ('FoldOneSide', [Warp(FOLD1, axis=3, amount=-45)]),
    ('TwistFromCenter', [Warp(TWIST, axis=2, amount=70, limits=150, smoothing=0.25)]),
    ('TwistOneSide', [Warp(TWIST1, axis=1, amount=50, limits=100, smoothing=0.2)]),
    ('Bulge', [Warp(BULGE, axis=3, amount=40, limits=160, smoothing=0.3)]),
    ('Hump', [Warp(HUMP, axis=3, amount=35, limits=170, smoothing=0.4)]),
    ('HumpX', [Warp(HUMP, axis=1, amount=-25, limits=120, smoothing=0.0)]),
    ('Flatten', [Warp(FLATTEN, axis=1, amount=-60, limits=150, smoothing=0.25)]),
    ('Taper', [Warp(TAPER, axis=2, amount=50, limits=140)]),
    ('LinearWave', [Warp(LWAVE, axis=3, amount=20, limits=200, smoothing=0.2, wave=120, prop=0.3)]),
    ('LinearWaveRipple', [Warp(LWAVE, axis=1, amount=12, limits=210, smoothing=0.1, wave=80, prop=3.3, ripple=1,
                               waves=4, fade=2)]),
    ('RadialWave', [Warp(RWAVE, axis=2, amount=15, limits=220, smoothing=0.1, wave=90, prop=2.2, ripple=1,
                         waves=4, fade=2)]),
    ('Spherify', [Warp(SPH, axis=3, amount=80, limits=50)]),
    ('Spherify800x600', [Warp(SPH86, axis=2, amount=60, limits=60)]),
    ('SpherifyCustom', [Warp(SPHC, axis=3, amount=100, limits=50, sph=(480.0, 360.0))]),
    ('SpherifyY', [Warp(SPH, axis=2, amount=-70, limits=70)]),
    ('Adventure', [Warp(ADV, amount=40, limits=200)]),
    ('AdventureLow', [Warp(ADV, amount=20, limits=150)]),
    ('ChainLocal', [Warp(TWIST, axis=1, amount=40, limits=200), Warp(BEND, axis=3, amount=30, limits=180)]),
    ('ChainGlobal', [Warp(TAPER, axis=1, amount=40, limits=200, globloc=2),
                     Warp(FOLD, axis=3, amount=30, globloc=2, center=(20, 0, 0))]),
]


def main():
    lines = ['# Warp styles on a 9 x 7 x 2 grid, from tools/make_warp_reference.py (numpy). Do not edit.']
    for name, warps in CASES:
        lines.append('case ' + name)
        for w in warps:
            lines.append(w.line())
        out = deform(warps)
        lines.append('points %d' % len(out))
        for p in out:
            lines.append('%.10f %.10f %.10f' % tuple(p))
    with open('tests/data/warp/warp_styles.txt', 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
