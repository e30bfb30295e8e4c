#!/usr/bin/env python3
"""Independent reference of the flag cloth: a rectangular grid of particles and springs stepped with the
damped Verlet step, the springs' dead-band constraint with its buckling push, the flag's wind and gravity, and
its pins, without self-collision. Every arithmetic step is written in the order the solver takes it, so that the
results agree to the last bits for the first frames and within 1e-12 relative throughout.

Writes the positions after every frame as little-endian doubles (frame, particle, xyz) to
tests/data/cloth/<name>.bin:

    python3 tools/cloth_reference.py tests/data/cloth
"""
import math
import struct
import sys
from pathlib import Path

FRAMES = 120


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def div(a, s):
    return (a[0] / s, a[1] / s, a[2] / s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(v, w):
    return (v[1] * w[2] - w[1] * v[2], w[0] * v[2] - v[0] * w[2], w[1] * v[0] - v[1] * w[0])


def length(v):
    s = dot(v, v)
    return math.sqrt(s) if s > 0.0 else 0.0


def unit(v):
    n = length(v)
    return v if n == 0.0 else div(v, n)


class Cloth:
    def __init__(self, cfg):
        self.cfg = cfg
        nu, nv = cfg["Nu"], cfg["Nv"]
        self.cols, self.rows = max(nu, 2), max(nv, 2)
        width = max(math.trunc(cfg["Width"]) * 1.0, 0.001)
        height = max(math.trunc(cfg["Height"]) * 1.0, 0.001)
        dx, dy = width / (self.cols - 1), height / (self.rows - 1)
        self.dt = 1.0 / 30.0
        self.iterations = max(cfg["AccuracySteps"], 1)
        self.damping = cfg["AirFriction"] * 0.01
        self.wind_dir = unit(cfg["wind"])
        self.wind_speed = 11.0
        self.gravity = (0.0, -9.8, 0.0)
        self.nudge = (0.0, 0.45 * math.trunc(cfg["Height"]), 0.0)
        mass, edge_mass = cfg["Mass"], cfg["Mass"] * 90.0 * 0.01
        self.pos, self.mass, self.locked = [], [], []
        y = height / 2
        for r in range(self.rows):
            x = -width / 2
            for c in range(self.cols):
                edge = r in (0, self.rows - 1) or c in (0, self.cols - 1)
                self.pos.append((x, y, 0.0))
                self.mass.append(edge_mass if edge else mass)
                self.locked.append(False)
                x += dx
            y -= dy
        n = len(self.pos)
        self.inv = [1.0 / m if m != 0.0 else 0.0 for m in self.mass]
        self.normal = [(0.0, 0.0, 1.0)] * n
        self.springs = []
        sx, bx = dx * 1.0 * 0.01, dx * 1.0 * 0.01 * 2
        sy, by = dy * 1.0 * 0.01, dy * 1.0 * 0.01 * 2
        sh = math.sqrt(dx * dx + dy * dy) * 1.0 * 0.01
        idx = lambda r, c: r * self.cols + c
        join = lambda r1, c1, r2, c2, t: self.springs.append(
            (idx(r1, c1), idx(r2, c2), length(sub(self.pos[idx(r2, c2)], self.pos[idx(r1, c1)])), t))
        for r in range(self.rows - 1, -1, -1):
            for c in range(1, self.cols):
                join(r, c - 1, r, c, sx)
        for r in range(self.rows):
            for c in range(2, self.cols):
                join(r, c - 2, r, c, bx)
        for r in range(1, self.rows):
            for c in range(self.cols):
                join(r - 1, c, r, c, sy)
        for r in range(2, self.rows):
            for c in range(self.cols):
                join(r - 2, c, r, c, by)
        for r in range(1, self.rows):
            for c in range(1, self.cols):
                main = cfg["MeshType"] in (1, 3, 4) or (cfg["MeshType"] == 5 and (r - 1 + c - 1) % 2 == 0)
                pair = [(r - 1, c - 1, r, c), (r - 1, c, r, c - 1)]
                for a in (pair if main else pair[::-1]):
                    join(*a, sh)
        self.update_normals()
        # Pins along the chosen edges, then the rest state and the placement (the identity moved by the nudge).
        for row, col in cfg["pins"](nu, nv):
            if 0 <= row < self.rows and 0 <= col < self.cols:
                self.locked[idx(row, col)] = True
        self.rest = list(self.pos)
        self.pos = [add(p, self.nudge) for p in self.rest]
        self.prev = list(self.pos)

    def update_normals(self):
        R, C = self.rows, self.cols
        p = self.pos
        self.normal = [unit(cross(sub(p[r * C + max(c - 1, 0)], p[r * C + min(c + 1, C - 1)]),
                                  sub(p[max(r - 1, 0) * C + c], p[min(r + 1, R - 1) * C + c])))
                       for r in range(R) for c in range(C)]

    def satisfy(self, a, b, rest, tol):
        d = sub(self.pos[b], self.pos[a])
        L = length(d)
        push = 0.0
        if L > rest + tol:
            target = rest + tol
        elif L < rest - tol:
            target = rest - tol
            if L < rest - 4.0 * tol:
                push = 0.005 * (rest - tol - L)
        else:
            return
        if L == 0.0:
            return
        corr = mul(d, 0.5 * (L - target) / L)
        la, lb = self.locked[a], self.locked[b]
        if la and lb:
            return
        if la:
            self.pos[b] = sub(self.pos[b], mul(corr, 2.0))
            if push != 0.0:
                self.pos[b] = add(self.pos[b], mul(self.normal[b], 2.0 * push))
        elif lb:
            self.pos[a] = add(self.pos[a], mul(corr, 2.0))
            if push != 0.0:
                self.pos[a] = add(self.pos[a], mul(self.normal[a], 2.0 * push))
        else:
            self.pos[a] = add(self.pos[a], corr)
            self.pos[b] = sub(self.pos[b], corr)
            if push != 0.0:
                self.pos[a] = add(self.pos[a], mul(self.normal[a], push))
                self.pos[b] = add(self.pos[b], mul(self.normal[b], push))

    def step(self):
        start = list(self.pos)
        for i, rest in enumerate(self.rest):
            if self.locked[i]:
                self.pos[i] = add(rest, self.nudge)
        variation = self.cfg["WindVariation"]
        for i in range(len(self.pos)):
            if self.locked[i] or self.mass[i] == 0.0:
                continue
            n = self.normal[i]
            pressure = dot(self.wind_dir, n) * (variation + self.wind_speed) * 10.0
            wind = mul(n, pressure * self.inv[i])
            grav = mul(self.gravity, 100.0)
            p = self.pos[i]
            self.pos[i] = add(add(add(p, mul(sub(p, self.prev[i]), 1.0 - self.damping)), mul(wind, self.dt)),
                              mul(grav, self.dt * self.dt))
        for _ in range(self.iterations):
            for a, b, rest, tol in self.springs:
                self.satisfy(a, b, rest, tol)
        self.update_normals()
        self.prev = start


def left_corners_one_centre(nu, nv):
    return [(0, 0), (nv // 2, 0), (nv - 1, 0)]


def left_right_corners(nu, nv):
    return [(row, col) for row in (0, nv - 1) for col in (0, nu - 1)]


CASES = {
    "flag5x4": dict(Nu=5, Nv=4, Width=100.7, Height=80.0, MeshType=1, AccuracySteps=7, AirFriction=5.0, Mass=1.0,
                    WindVariation=0.0, wind=(0.6, 0.0, -0.8), pins=left_corners_one_centre),
    "flag8x8": dict(Nu=8, Nv=8, Width=64.0, Height=48.0, MeshType=5, AccuracySteps=3, AirFriction=10.0, Mass=2.0,
                    WindVariation=2.0, wind=(0.3, 0.2, -1.0), pins=left_right_corners),
}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/data/cloth")
    out.mkdir(parents=True, exist_ok=True)
    for name, cfg in CASES.items():
        cloth = Cloth(cfg)
        values = []
        for _ in range(FRAMES):
            cloth.step()
            for p in cloth.pos:
                values.extend(p)
        (out / f"{name}.bin").write_bytes(struct.pack(f"<{len(values)}d", *values))


if __name__ == "__main__":
    main()
