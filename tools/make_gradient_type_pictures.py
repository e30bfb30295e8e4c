#!/usr/bin/env python3
"""Draws the gradient editor's six type buttons (20 x 16): each shape as a small black-to-white gradient in a
dark frame, as the toolkit's text pictures. Run once from the repository root; the output is committed in
app/resources/gradient/."""
import math
import os

OUT = os.path.join("app", "resources", "gradient")
W, H = 20, 16
LEVELS = "0123456789abcdef"
TYPES = [  # resource id, file, parameter of a pixel offset from the centre
    (1155, "type-linear", lambda x, y: (x + W / 2) / W),
    (1156, "type-radial", lambda x, y: (math.degrees(math.atan2(-x, y)) % 360) / 360),
    (1160, "type-mirror-wrap", lambda x, y: abs(math.degrees(math.atan2(x, y))) / 180),
    (1157, "type-circle", lambda x, y: math.hypot(x, y) / 9),
    (1158, "type-square", lambda x, y: max(abs(x), abs(y)) / 7.5),
    (1159, "type-triangle", lambda x, y: max(-2 * y, y - math.sqrt(3) * x, y + math.sqrt(3) * x) * 0.5 / 6),
]


def write(name, shape):
    with open(os.path.join(OUT, name + ".pic"), "w") as f:
        f.write("# Gradient type button: %s\nsize %d %d\ncolors\n" % (name, W, H))
        f.write("  k 404040\n")
        for i, ch in enumerate(LEVELS):
            level = round(i * 255 / (len(LEVELS) - 1))
            f.write("  %s %02X%02X%02X\n" % (ch, level, level, level))
        f.write("pixels\n")
        for y in range(H):
            row = ""
            for x in range(W):
                if x in (0, W - 1) or y in (0, H - 1):
                    row += "k"
                    continue
                t = min(max(shape(x - W / 2 + 0.5, y - H / 2 + 0.5), 0.0), 1.0)
                row += LEVELS[int(t * (len(LEVELS) - 1) + 0.5)]
            f.write("  %s\n" % row)


def main():
    os.makedirs(OUT, exist_ok=True)
    for _, name, shape in TYPES:
        write(name, shape)
    for resource, name, _ in TYPES:
        print('bitmap %d "gradient/%s.pic"' % (resource, name))


if __name__ == "__main__":
    main()
