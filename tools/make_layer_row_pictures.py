#!/usr/bin/env python3
"""Draws the layer rows' switch pictures (expand, visibility, lock, solo, editor switches, link, the Animation
Settings menu, the render statuses and buttons) and the layer list's button bar pictures as the toolkit's text
pictures, and the resource list that names them. Switches are 20 x 20 (the expand switch 12 x 20, the render
statuses 12 x 20) on the row's grey; buttons are 24 x 22 faces, raised when normal and sunken when pressed. Run
once from the repository root; the output is committed in panels/layers/resources/."""
import math
import os

OUT = os.path.join("panels", "layers", "resources")
FOLDER = "rows"

FACE = 0xC0C0C0
LIGHT = 0xF4F4F4
DARK = 0x6E6E6E
INK = 0x101010
DIM = 0x8A8A8A
ACCENT = 0x2050B0
WARN = 0xC02020
OK = 0x208040


class Canvas:
    def __init__(self, w, h, back):
        self.w, self.h = w, h
        self.px = [[back] * w for _ in range(h)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=True):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill or x in (x0, x1) or y in (y0, y1):
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def ellipse(self, cx, cy, rx, ry, c, fill=False):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if (fill and d <= 1.0) or (not fill and 0.55 <= d <= 1.0):
                    self.dot(x, y, c)

    def triangle(self, pts, c):
        (ax, ay), (bx, by), (cx, cy) = pts
        for y in range(self.h):
            for x in range(self.w):
                d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
                d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
                d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.dot(x, y, c)

    def write(self, path, comment):
        colours = sorted({c for row in self.px for c in row})
        letters = "abcdefghijklmnopqrstuvwxyz"
        key = {c: letters[i] for i, c in enumerate(colours)}
        with open(path, "w") as f:
            f.write("# %s\n" % comment)
            f.write("size %d %d\ncolors\n" % (self.w, self.h))
            for c in colours:
                f.write("  %s %06X\n" % (key[c], c))
            f.write("pixels\n")
            for row in self.px:
                f.write("  " + "".join(key[c] for c in row) + "\n")


def switch(w=20, h=20):
    c = Canvas(w, h, FACE)
    c.rect(0, 0, w - 1, h - 1, DARK, fill=False)
    return c


def eye(c, colour):
    c.ellipse(9.5, 9.5, 7, 4, colour)
    c.ellipse(9.5, 9.5, 2, 2, colour, fill=True)


def padlock(c, colour):
    c.rect(5, 9, 14, 16, colour)
    c.ellipse(9.5, 8, 3.5, 4, colour)
    c.rect(6, 8, 13, 8, FACE)


def pencil(c, colour):
    c.line(5, 14, 14, 5, colour)
    c.line(6, 15, 15, 6, colour)
    c.dot(4, 15, colour)


def solo(c, state, colour):
    if state == 1:
        c.ellipse(9.5, 9.5, 4.5, 4.5, colour, fill=True)
    elif state == 2:
        c.ellipse(9.5, 9.5, 5, 5, colour)


def button(draw, pressed):
    c = Canvas(24, 22, 0x9C9CA8 if pressed else 0xC8C8C8)
    top, bottom = (DARK, LIGHT) if pressed else (LIGHT, DARK)
    c.line(0, 0, 23, 0, top)
    c.line(0, 0, 0, 21, top)
    c.line(0, 21, 23, 21, bottom)
    c.line(23, 0, 23, 21, bottom)
    draw(c, ACCENT if pressed else INK)
    return c


def trash(c, k):
    c.rect(8, 7, 15, 17, k, fill=False)
    c.line(6, 6, 17, 6, k)
    c.line(10, 4, 13, 4, k)
    for x in (10, 12):
        c.line(x, 9, x, 15, k)


def stacked(c, k, together):
    for i, y in enumerate((6, 11)):
        x = 6 + (0 if together else 3 * i)
        c.rect(x, y, x + 8, y + 3, k, fill=False)
    if together:
        c.line(4, 5, 4, 16, k)


def arrows(c, k):
    c.line(5, 8, 18, 8, k)
    c.triangle([(18, 5), (18, 11), (21, 8)], k)
    c.line(5, 14, 18, 14, k)
    c.triangle([(5, 11), (5, 17), (2, 14)], k)


def null_cross(c, k):
    c.line(6, 11, 17, 11, k)
    c.line(11.5, 5, 11.5, 17, k)
    c.ellipse(11.5, 11, 3, 3, k)


def lathe(c, k):
    c.ellipse(11.5, 11, 6, 6, k)
    c.line(11.5, 3, 11.5, 19, k)


def cube(c, k):
    c.rect(6, 8, 14, 16, k, fill=False)
    c.line(6, 8, 9, 5, k)
    c.line(14, 8, 17, 5, k)
    c.line(9, 5, 17, 5, k)
    c.line(17, 5, 17, 13, k)
    c.line(14, 16, 17, 13, k)


def letter_t(c, k):
    c.rect(6, 5, 17, 7, k)
    c.rect(10, 5, 13, 17, k)


def letters_ai(c, k):
    c.line(4, 17, 8, 5, k)
    c.line(8, 5, 12, 17, k)
    c.line(6, 12, 10, 12, k)
    c.rect(15, 5, 16, 17, k)


def model(c, k):
    c.triangle([(5, 17), (18, 17), (11, 4)], k)


def disk_plus(c, k):
    c.rect(5, 6, 14, 16, k, fill=False)
    c.line(17, 8, 17, 14, k)
    c.line(14, 11, 20, 11, k)


def current_plus(c, k):
    c.ellipse(9, 11, 4, 4, k, fill=True)
    c.line(17, 8, 17, 14, k)
    c.line(14, 11, 20, 11, k)


def main():
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    pictures = []

    def save(number, name, canvas, comment):
        canvas.write(os.path.join(OUT, FOLDER, name + ".pic"), comment)
        pictures.append((number, name))

    for number, name, on in ((20496, "expand-closed", False), (20495, "expand-open", True)):
        c = Canvas(12, 20, FACE)
        if on:
            c.triangle([(2, 8), (9, 8), (5.5, 13)], INK)
        else:
            c.triangle([(3, 6), (3, 13), (8, 9.5)], INK)
        save(number, name, c, "The row's expand switch, " + ("open" if on else "closed"))
    for number, name, on in ((1174, "visibility-off", False), (1175, "visibility-on", True)):
        c = switch()
        if on:
            eye(c, INK)
        save(number, name, c, "The visibility switch, " + ("on" if on else "off"))
    for number, name, on in ((1180, "lock-off", False), (1181, "lock-on", True)):
        c = switch()
        if on:
            padlock(c, INK)
        save(number, name, c, "The lock switch, " + ("on" if on else "off"))
    for state, number in enumerate((1177, 1178, 1179)):
        c = switch()
        solo(c, state, INK)
        save(number, "track-solo-%d" % state, c, "The track solo switch, state %d" % state)
    c = switch()
    c.line(4, 4, 15, 15, DIM)
    save(1201, "warp-solo", c, "A warp track's solo switch, never on")
    for number, name, on in ((20490, "editor-visibility-off", False), (20491, "editor-visibility-on", True)):
        c = switch()
        if on:
            pencil(c, INK)
        save(number, name, c, "The drawing window visibility switch, " + ("on" if on else "off"))
    for state, number in enumerate((20492, 20493, 20494)):
        c = switch()
        solo(c, state, ACCENT)
        save(number, "editor-solo-%d" % state, c, "The 2D editor solo switch, state %d" % state)
    for number, name, on in ((20829, "link-off", False), (20830, "link-on", True)):
        c = switch()
        c.ellipse(7, 9.5, 3.5, 2.5, INK if on else DIM)
        c.ellipse(12, 9.5, 3.5, 2.5, INK if on else DIM)
        save(number, name, c, "The link switch, " + ("on" if on else "off"))
    for number, name, pressed in ((20807, "animation-menu", False), (20808, "animation-menu-pressed", True)):
        c = switch()
        c.triangle([(5, 8), (14, 8), (9.5, 13)], ACCENT if pressed else INK)
        save(number, name, c, "The Animation Settings menu" + (", pressed" if pressed else ""))
    statuses = [
        (20816, "status-queued", lambda c: (c.rect(3, 6, 8, 12, INK, fill=False), c.line(7, 11, 9, 14, INK))),
        (20821, "status-waiting", lambda c: c.rect(3, 9, 8, 10, INK)),
        (20820, "status-rendered", lambda c: (c.line(2, 10, 5, 13, OK), c.line(5, 13, 10, 6, OK))),
        (20818, "status-error", lambda c: (c.rect(5, 4, 6, 11, WARN), c.rect(5, 14, 6, 15, WARN))),
        (20819, "status-partial", lambda c: (c.ellipse(5.5, 9.5, 4, 4, INK), c.rect(2, 10, 9, 13, INK))),
        (20817, "status-rendering", lambda c: c.triangle([(3, 5), (3, 14), (9, 9.5)], ACCENT)),
    ]
    for number, name, draw in statuses:
        c = Canvas(12, 20, FACE)
        draw(c)
        save(number, name, c, "A render item's status: " + name[7:])
    c = switch()
    c.rect(4, 6, 15, 14, INK, fill=False)
    c.rect(4, 6, 8, 8, INK)
    save(20823, "output-location", c, "A render item's output location button")
    c = switch()
    for y in (6, 9, 12):
        c.line(5, y, 14, y, INK)
    save(20822, "text-batch", c, "A render item's text batch button")

    buttons = [
        (1654, "delete", trash), (20485, "ungroup", lambda c, k: stacked(c, k, False)),
        (20483, "group", lambda c, k: stacked(c, k, True)), (20622, "convert", arrows),
        (20620, "create-null", null_cross), (20481, "create-lathe", lathe), (20610, "create-primitive", cube),
        (20612, "create-text", letter_t), (20614, "open-illustrator", letters_ai), (20616, "import-model", model),
        (20812, "add-project", disk_plus), (20814, "add-current-project", current_plus),
    ]
    for number, name, draw in buttons:
        save(number, "button-" + name, button(draw, False), "The list's %s button" % name)
        save(number + 1, "button-" + name + "-pressed", button(draw, True), "The list's %s button, pressed" % name)

    with open(os.path.join(OUT, "layers.res"), "w") as f:
        f.write("# The layer rows' switches and the layer list's buttons (tools/make_layer_row_pictures.py).\n")
        for number, name in sorted(pictures):
            f.write('bitmap %d "%s/%s.pic"\n' % (number, FOLDER, name))


if __name__ == "__main__":
    main()
