#!/usr/bin/env python3
"""Draws the reference pictures of the noise presets (the twenty "Cloudy Noise" presets and the eight "Cellular"
presets) over a 32 x 32 grid of texture footprints, worked out from the written rules alone: the random stream
and the tables of the gradient-noise generator, its lattice, fade and fractal sum; the cube hash, point count,
feature points, distance measures, neighbour search and value types of the cellular generator; the stretch,
black and white points, gamma curve, marble stripes and two-colour blend of the shaders; and the bytes of a
colour as the picture files keep them (a channel times 256, truncated, at most 255).

Every step the rules keep in single precision is rounded to single precision here after each operation (a sum
or product of two single-precision values rounded once from double precision is the single-precision result).
A noise shader samples its pattern at the footprint's lower corner, so pixel (x, y) of the picture is the
pattern at (x / 32, y / 32).

Where the rules name no precision, the script takes: the black and white points and the gamma curve worked in
double precision on the single-precision value and the result stored in single precision again; the blend of the
two colours in single precision; the stripes of the marble type in double precision; the feature point as the
single-precision sum of the cube coordinate and its random value; the Minkowski powers in double precision. A
gradient of the noise tables with no length (the rules leave it open) is kept as drawn and counted: none of the
presets' seeds draws one, and the script says so when one does.

Run from the repository root; the pictures go to tests/data/shading/cloudy_<preset>.png and
cellular_<preset>.png, RGBA, 8 bits, and are compared with the shader's own drawing by
tests/shading/ShaderPicturesTest.cpp."""
import math
import os
import struct

from make_shader_gradient_reference import OUT, SIZE, to_byte, write_png

_PACK = struct.Struct("f")
MASK32 = 0xFFFFFFFF


def f32(value):
    return _PACK.unpack(_PACK.pack(value))[0]


# ---------------------------------------------------------------------------------------------------------------
# Gradient-noise generator
# ---------------------------------------------------------------------------------------------------------------
LATTICE = 1024
LATTICE_MASK = 0x3FF
OFFSET = 4096.0


class GradientNoise:
    def __init__(self, kind, octaves, frequency, amplitude, persistence, seed):
        self.kind = kind
        self.octaves = octaves
        self.frequency = f32(frequency)
        self.amplitude = f32(amplitude)
        self.persistence = f32(persistence)
        self.frequency_factor = f32(1.0 / self.persistence)
        self.state = seed & MASK32
        self.build_tables()

    def random(self):
        self.state = (self.state * 1103515245 + 12345) & MASK32
        return (self.state >> 16) & 0x7FFF

    def component(self):
        return f32(((self.random() & 0x7FF) - 1024) * 0.0009765625)

    def build_tables(self):
        self.perm = list(range(LATTICE))
        self.grad1 = []
        self.grad2 = []
        self.grad3 = []
        self.zero_gradients = 0
        for _ in range(LATTICE):
            self.grad1.append(self.component())
            x, y = self.component(), self.component()
            self.grad2.append(self.normalised((x, y)))
            x, y, z = self.component(), self.component(), self.component()
            self.grad3.append(self.normalised((x, y, z)))
        for i in range(LATTICE - 1, 0, -1):
            j = self.random() & LATTICE_MASK
            self.perm[i], self.perm[j] = self.perm[j], self.perm[i]
        for table in (self.perm, self.grad1, self.grad2, self.grad3):
            table.extend(table[:LATTICE + 2])

    def normalised(self, vector):
        squares = 0.0
        for c in vector:
            squares = f32(squares + f32(c * c))
        if squares == 0.0:
            # The rules leave a zero gradient open; counted so that a seed that draws one is reported.
            self.zero_gradients += 1
            return vector
        scale = f32(1.0 / f32(math.sqrt(squares)))
        return tuple(f32(c * scale) for c in vector)

    @staticmethod
    def setup(v):
        t = f32(v + OFFSET)
        k = math.trunc(t)
        b0 = k & LATTICE_MASK
        b1 = (b0 + 1) & LATTICE_MASK
        r0 = f32(t - k)
        return b0, b1, r0, f32(r0 - 1.0)

    @staticmethod
    def fade(t):
        return f32(f32(t * t) * f32(3.0 - f32(2.0 * t)))

    @staticmethod
    def lerp(t, a, b):
        return f32(a + f32(t * f32(b - a)))

    def noise2(self, x, y):
        bx0, bx1, rx0, rx1 = self.setup(x)
        by0, by1, ry0, ry1 = self.setup(y)
        perm = self.perm
        i, j = perm[bx0], perm[bx1]
        b00, b10, b01, b11 = perm[i + by0], perm[j + by0], perm[i + by1], perm[j + by1]
        sx, sy = self.fade(rx0), self.fade(ry0)

        def at(b, rx, ry):
            q = self.grad2[b]
            return f32(f32(rx * q[0]) + f32(ry * q[1]))

        a = self.lerp(sx, at(b00, rx0, ry0), at(b10, rx1, ry0))
        b = self.lerp(sx, at(b01, rx0, ry1), at(b11, rx1, ry1))
        return self.lerp(sy, a, b)

    def fractal_sum2(self, x, y):
        x, y = f32(x * self.frequency), f32(y * self.frequency)
        total, weight = 0.0, self.amplitude
        for _ in range(max(self.octaves, 0)):
            if self.kind == 1:
                total = f32(total + f32(weight * self.noise2(x, y)))
            elif self.kind in (2, 3):
                total = f32(total + f32(weight * abs(self.noise2(x, y))))
            x, y = f32(x * self.frequency_factor), f32(y * self.frequency_factor)
            weight = f32(weight * self.persistence)
        return total


# ---------------------------------------------------------------------------------------------------------------
# Tone mapping shared by both shaders
# ---------------------------------------------------------------------------------------------------------------
def gamma_curve(g):
    """Power-basis coefficients (a, b, c, P0) of the y coordinate of the tone curve."""
    if g > 0:
        points = [0.0, g + (1 - g) * 0.333333333, g + (1 - g) * 0.666666667, 1.0]
    else:
        c = -g
        points = [0.0, (1 - c) * 0.333333333, (1 - c) * 0.666666667, 1.0]
    p0, p1, p2, p3 = points
    c = 3 * (p1 - p0)
    b = 3 * (p2 - p1) - c
    a = p3 - p0 - c - b
    return a, b, c, p0


def tone(o, black, white, gamma):
    if black > 0 or white < 1:
        d = white - black
        if abs(d) < 0.00001:
            d = 0.00001
        o = f32((o - black) / d)
    if gamma != 0:
        a, b, c, p0 = gamma_curve(gamma)
        o = f32(a * o * o * o + b * o * o + c * o + p0)
    if math.isnan(o):
        return 1.0
    return min(max(o, 0.0), 1.0)


def premultiplied(channels):
    """The blend works on the premultiplied copy of a straight colour; a colour keeps its channels in single
    precision."""
    r, g, b, a = (f32(c) for c in channels)
    if a < 1:
        r, g, b = f32(r * a), f32(g * a), f32(b * a)
    return r, g, b, a


def blend(color1, color2, w):
    w = f32(w)
    keep = f32(1.0 - w)
    return tuple(f32(f32(c1 * keep) + f32(c2 * w)) for c1, c2 in zip(color1, color2))


def stretched(u, v, stretch):
    if stretch > 0:
        v = v / stretch
    elif stretch < 0:
        u = u / stretch
    return f32(u), f32(v)


def colour_bytes(colour):
    """The answer is un-premultiplied again, then kept as bytes."""
    r, g, b, a = colour
    if 0 < a < 1:
        r, g, b = f32(r / a), f32(g / a), f32(b / a)
    return bytes(to_byte(channel) for channel in (r, g, b, a))


# ---------------------------------------------------------------------------------------------------------------
# Cloudy noise presets
# ---------------------------------------------------------------------------------------------------------------
CLOUD, MARBLE, LAVA = 1, 2, 3
BLACK = (0.0, 0.0, 0.0, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)

# name, type, colour 1, colour 2, size, complexity, stretch, gamma, black point, white point, narrow, stripes, seed
CLOUDY_PRESETS = [
    ("Anxiety", CLOUD, BLACK, WHITE, 19, 5, 6.7, 0, 0.49, 0.51, 1, 5, 52),
    ("Camo", CLOUD, BLACK, WHITE, 6.8, 1, 1, 0, 0.52, 0.53, 1, 5, 57),
    ("Cloud Cover", CLOUD, BLACK, WHITE, 5, 5, 1, 0, 0, 1, 1, 5, 50),
    ("Clouds", CLOUD, BLACK, WHITE, 5, 5, 1, 0, 0.49, 0.76, 1, 5, 50),
    ("Clouds-Sparse", CLOUD, BLACK, WHITE, 5, 5, 1, 0, 0.58, 0.76, 1, 5, 72),
    ("Dense Brushing", CLOUD, BLACK, WHITE, 16.8, 6, 21.1, 0.23, 0, 1, 1, 5, 50),
    ("Drips", LAVA, BLACK, WHITE, 25.7, 1, 13.3, 0, 0.67, 0.71, 1, 5, 47),
    ("Erosion", CLOUD, BLACK, WHITE, 5, 5, 1, 0, 0.49, 0.51, 1, 5, 50),
    ("Flames", MARBLE, (0.72549, 0, 0.05098, 1), (0.976471, 0.901961, 0, 1), 14.5, 1, 0, 0.7, 0, 1, 1, 3, 49),
    ("Fluffy", LAVA, BLACK, WHITE, 5, 5, 1, 0, 0, 1, 1, 5, 50),
    ("Grainy", CLOUD, BLACK, WHITE, 92.5, 1, 1, 0, 0.37, 0.71, 1, 5, 48),
    ("Marble Veins", LAVA, BLACK, WHITE, 6.3, 2, -4.4, 0.56, 0.33, 0.63, 1, 5, 62),
    ("Random Dots", LAVA, BLACK, WHITE, 16.8, 1, 0, 0, 0.67, 0.71, 1, 5, 50),
    ("Scratches", CLOUD, BLACK, WHITE, 68.1, 4, -22.2, 0.39, 0.77, 0.63, 1, 5, 54),
    ("Sparse Speckles", CLOUD, BLACK, WHITE, 53.4, 5, 1.1, -0.32, 1, 0.75, 1, 5, 50),
    ("Speckles", CLOUD, BLACK, WHITE, 118.9, 5, 1.1, 0.03, 1, 0.61, 1, 5, 50),
    ("Streaks-Smooth", CLOUD, BLACK, WHITE, 5.7, 5, 100, 0.18, 0, 1, 1, 5, 50),
    ("Streaks-Sparse", CLOUD, BLACK, WHITE, 16.8, 6, 21.1, 0.69, 0.31, 0.38, 1, 5, 38),
    ("Torn", MARBLE, BLACK, WHITE, 4.1, 5, 1, 0, 0.52, 0.85, 0.64, 10, 50),
    ("Torn Frosting", MARBLE, BLACK, WHITE, 5, 5, 1, 0, 0, 1, 1, 5, 50),
]


def cloudy_pixel(preset, noise, u, v):
    _, kind, color1, color2, _, _, stretch, gamma, black, white, narrow, stripes, _ = preset
    color1, color2 = premultiplied(color1), premultiplied(color2)
    x, y = stretched(u, v, stretch)
    o = f32((noise.fractal_sum2(x, y) + 1) * 0.5)
    o = tone(o, black, white, gamma)
    if kind != MARBLE:
        return blend(color1, color2, o)
    r = math.sin(2 * math.pi * (u + 2 * (o - 0.5))) * (narrow * 0.25) + math.trunc(stripes) * u
    k = math.trunc(r)
    h = narrow * 0.5
    if r - k < h:
        f = (r - k) / h
    elif (k + 1) - r < h:
        f = (r - (k + 1)) / h
    else:
        return color1
    if f <= -100:
        return color1
    return blend(color1, color2, abs(math.cos(f * math.pi / 2)))


def cloudy_picture(preset, persistence=0.5):
    _, kind, _, _, size, complexity, _, _, _, _, _, _, seed = preset
    noise = GradientNoise(kind, math.trunc(complexity), size, 1.0, persistence, seed)
    rows = []
    for row in range(SIZE):
        line = b"".join(colour_bytes(cloudy_pixel(preset, noise, column / SIZE, row / SIZE)) for column in range(SIZE))
        rows.append(line)
    return rows, noise.zero_gradients


# ---------------------------------------------------------------------------------------------------------------
# Cellular noise generator and presets
# ---------------------------------------------------------------------------------------------------------------
SOFT, HARD, RINGS, FLAT = 1, 2, 3, 4
EUCLIDEAN, MANHATTAN, CHEBYSHEV, MINKOWSKI = 1, 2, 3, 4
DENSITY = 3.0


def to_signed(value):
    return value - (1 << 32) if value & 0x80000000 else value


class CellStream:
    def __init__(self, state):
        self.state = state & MASK32

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & MASK32
        signed = to_signed(self.state)
        quotient = abs(signed) // 65536
        if signed < 0:
            quotient = -quotient
        return f32((quotient & 0x7FFF) / 32767.0)


class CellularNoise:
    def __init__(self, kind, metric, scale, seed, ring_complexity, exponent_setting, flat_quality):
        self.kind = kind
        self.metric = metric
        self.scale = f32(scale)
        self.seed = seed
        self.ring_complexity = math.trunc(ring_complexity)
        self.exponent = f32(exponent_setting / 20 + 0.3)
        self.flat_quality = flat_quality
        self.rings = GradientNoise(1, self.ring_complexity, self.ring_complexity, 1.0, 0.5, seed)

    def cell_seed(self, x, y, z):
        return x * 65536 + y * 256 + z + self.seed

    def measure(self, dx, dy, dz):
        if self.metric == EUCLIDEAN:
            return dx * dx + dy * dy + dz * dz
        if self.metric == MANHATTAN:
            return abs(dx) + abs(dy) + abs(dz)
        if self.metric == CHEBYSHEV:
            return max(f32(abs(dx)), f32(abs(dy)), f32(abs(dz)))
        p = self.exponent
        return abs(dx) ** p + abs(dy) ** p + abs(dz) ** p

    def add_cube(self, cube, point, found):
        cx, cy, cz = cube
        stream = CellStream(self.cell_seed(cx, cy, cz))
        e = stream.next()
        count = max(int((1 - e) * (DENSITY * 0.5) + e * (DENSITY * 2) + 0.5), 1)
        inserted = False
        for _ in range(count):
            z = f32(cz + stream.next())
            y = f32(cy + stream.next())
            x = f32(cx + stream.next())
            d = self.measure(point[0] - x, point[1] - y, point[2] - z)
            for i in range(len(found)):
                if d < found[i]:
                    found[i + 1:] = found[i:-1]
                    found[i] = d
                    inserted = True
                    break
        return inserted

    def nearest(self, point, order):
        nudged = tuple(c + 1e-7 for c in point)
        home = tuple(math.floor(c) for c in nudged)
        found = [math.inf] * order
        best = home
        self.add_cube(home, point, found)
        upper, lower = [], []
        for c in nudged:
            if c >= 0:
                f = c - math.trunc(c)
                upper.append((1 - f) ** 2)
                lower.append(f * f)
            else:
                g = abs(c) - math.trunc(abs(c))
                upper.append(g * g)
                lower.append((1 - g) ** 2)

        def visit(offset):
            nonlocal best
            cube = tuple(h + o for h, o in zip(home, offset))
            if self.add_cube(cube, point, found):
                best = cube

        for axis in range(3):
            for step, faces in ((1, upper), (-1, lower)):
                if faces[axis] < found[-1]:
                    offset = [0, 0, 0]
                    offset[axis] = step
                    visit(offset)
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                for k in (-1, 0, 1):
                    if abs(i) + abs(j) + abs(k) <= 1:
                        continue
                    reach = 0.0
                    for step, axis in ((i, 0), (j, 1), (k, 2)):
                        if step == 1:
                            reach += upper[axis]
                        elif step == -1:
                            reach += lower[axis]
                    if reach < found[-1]:
                        visit((i, j, k))
        if self.kind == FLAT:
            bx, by, bz = best
            return CellStream(5 * bx + 17 * by + 11 * bz).next()
        return found[-1]

    def distance(self, point, order):
        d = self.nearest(point, order)
        return d if self.kind == FLAT else math.sqrt(d)

    def value(self, point):
        point = tuple(c / self.scale for c in point)
        if self.kind == SOFT:
            return f32(self.distance(point, 1))
        if self.kind == HARD:
            return f32(self.distance(point, 2) - self.distance(point, 1))
        if self.kind == RINGS:
            f = f32(self.distance(point, 1))
            return f32(f32(self.rings.fractal_sum2(f, f) + 1) * 0.5)
        if self.flat_quality <= 1:
            return f32(self.distance(point, 1))
        q = self.flat_quality
        total = 0.0
        for i in range(-((q - 1) // 2), q // 2 + 1):
            for j in range(-((q - 1) // 2), q // 2 + 1):
                total += self.distance((point[0] + j * f32(0.005), point[1] + i * f32(0.005), point[2]), 1)
        return f32(total / (q * q))


# name, type, method, colour 1, colour 2, size, stretch, gamma, black, white, ring complexity, exponent, flat
# quality, seed
CELLULAR_PRESETS = [
    ("Cellular", SOFT, EUCLIDEAN, BLACK, WHITE, 5, 1, 0, 0, 1, 5, 5, 1, 50),
    ("Spots", SOFT, EUCLIDEAN, (1, 1, 0, 1), BLACK, 10, 1, 0, 0, 0.3, 5, 5, 1, 50),
    ("Gravel", HARD, EUCLIDEAN, (0.07, 0.07, 0.07, 1), (0.7, 0.7, 0.7, 1), 20, 1, 1, 0, 0.3, 5, 5, 1, 72),
    ("Tile", HARD, EUCLIDEAN, BLACK, (0.9, 0.9, 0.9, 1), 5, 1, 1, 0, 0.08, 5, 5, 1, 56),
    ("Multi-Tile", FLAT, EUCLIDEAN, BLACK, WHITE, 5, 1, 0, 0, 1, 5, 5, 1, 50),
    ("Trippy Circles", RINGS, EUCLIDEAN, (0, 0, 1, 1), (1, 1, 0, 1), 4, 1, 0, 0, 1, 20, 5, 1, 50),
    ("Trippy Squares", RINGS, CHEBYSHEV, (0, 0, 1, 1), (1, 1, 0, 1), 4, 1, 0, 0, 1, 20, 5, 1, 50),
    ("Starry Night", SOFT, MINKOWSKI, (1, 1, 0.9, 1), BLACK, 10, 1, -0.75, 0.5, 1, 20, 2, 1, 50),
]


def cellular_picture(preset):
    _, kind, metric, color1, color2, size, stretch, gamma, black, white, rings, exponent, quality, seed = preset
    color1, color2 = premultiplied(color1), premultiplied(color2)
    noise = CellularNoise(kind, metric, f32(1.0 / size), seed, rings, exponent, quality)
    rows = []
    for row in range(SIZE):
        line = b""
        for column in range(SIZE):
            x, y = stretched(column / SIZE, row / SIZE, stretch)
            o = tone(noise.value((x, y, 0.0)), black, white, gamma)
            line += colour_bytes(blend(color1, color2, o))
        rows.append(line)
    return rows, noise.rings.zero_gradients if kind == RINGS else 0


# Settings no preset uses, drawn the same way: a half-transparent Cloud mirrored by a stretch of -1 (so the
# lattice sees negative coordinates) with a persistence of 0.7; Manhattan cells mirrored the same way; flat cells
# supersampled on grids of 2 and of 3; Marble stripes of width 0.3 under a stretch of -2.5.
CLOUDY_SETTINGS = [
    (("HalfClearMirrored", CLOUD, (0.2, 0.6, 1, 0.5), (1, 0.4, 0, 1), 7.5, 4, -1, 0, 0, 1, 1, 5, 23), 0.7),
    (("NarrowStripes", MARBLE, (0.1, 0.1, 0.3, 1), (1, 1, 0.8, 1), 3, 3, -2.5, 0, 0, 1, 0.3, 7, 11), 0.5),
]
CELLULAR_SETTINGS = [
    ("ManhattanMirrored", SOFT, MANHATTAN, BLACK, WHITE, 6, -1, 0, 0, 1, 5, 5, 1, 9),
    ("FlatQualityTwo", FLAT, EUCLIDEAN, BLACK, WHITE, 30, 1, 0, 0, 1, 5, 5, 2, 31),
    ("FlatQualityThree", FLAT, EUCLIDEAN, BLACK, WHITE, 30, 1, 0, 0, 1, 5, 5, 3, 31),
]


def slug(name):
    return "".join(c if c.isalnum() else "_" for c in name)


def main():
    for preset in CLOUDY_PRESETS:
        rows, zeros = cloudy_picture(preset)
        if zeros:
            print("%s: %d zero gradients drawn" % (preset[0], zeros))
        write_png(os.path.join(OUT, "cloudy_%s.png" % slug(preset[0])), rows)
    for preset in CELLULAR_PRESETS:
        rows, zeros = cellular_picture(preset)
        if zeros:
            print("%s: %d zero gradients drawn" % (preset[0], zeros))
        write_png(os.path.join(OUT, "cellular_%s.png" % slug(preset[0])), rows)
    for preset, persistence in CLOUDY_SETTINGS:
        rows, _ = cloudy_picture(preset, persistence)
        write_png(os.path.join(OUT, "cloudy_settings_%s.png" % preset[0]), rows)
    for preset in CELLULAR_SETTINGS:
        rows, _ = cellular_picture(preset)
        write_png(os.path.join(OUT, "cellular_settings_%s.png" % preset[0]), rows)


if __name__ == "__main__":
    main()
