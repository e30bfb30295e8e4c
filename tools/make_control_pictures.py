#!/usr/bin/env python3
"""Draws the pictures of the rotation ball, the scale box, the proportion lock, the twirl
triangles and the Select All Children button as the toolkit's text pictures. Run once from the
repository root; the output is committed in toolkit/resources/controls/."""
import math
import os

OUT = os.path.join("toolkit", "resources", "controls")


def write(name, comment, width, height, colors, pixel):
    rows = ["".join(pixel(x, y) for x in range(width)) for y in range(height)]
    with open(os.path.join(OUT, name), "w") as f:
        f.write("# %s\nsize %d %d\ncolors\n" % (comment, width, height))
        for ch, rgb in colors.items():
            f.write("  %s %06X\n" % (ch, rgb))
        f.write("pixels\n")
        for r in rows:
            f.write("  %s\n" % r)


BALL_W, BALL_H, BALL_R, BALL_CX, BALL_CY = 62, 63, 29, 30, 31
RING = 2.2222222222222223


def ball(mode):
    """Mode 0 plain, 1 the ball lit, 2 the vertical ring, 3 the horizontal ring, 4 the rim."""
    colors = {"b": 0x8C8C8C, "d": 0x5A5A6E, "m": 0x8A8AA0, "l": 0xC0C0D4, "w": 0xEEEEF6,
              "r": 0x303030, "h": 0xE0B020}

    def pixel(x, y):
        dx, dy = x - BALL_CX, y - BALL_CY
        d = math.hypot(dx, dy)
        if d > BALL_R + 0.5:
            return "b"
        if abs(d - BALL_R) < 1.0:
            return "h" if mode == 4 else "r"
        flat = math.hypot(dx, dy * RING)
        narrow = math.hypot(dx * RING, dy)
        if abs(flat - BALL_R) < 0.8:
            return "h" if mode == 3 else "r"
        if abs(narrow - BALL_R) < 0.8:
            return "h" if mode == 2 else "r"
        # Lit from the upper left.
        light = max(0.0, (-dx - dy) / (BALL_R * 1.42) + 0.35)
        shade = "dmlw"[min(3, int(light * 3.2))]
        if mode == 1 and shade in "dm":
            shade = "l"
        return shade

    return colors, pixel


BOX_W, BOX_H = 60, 50


def box(mode):
    """An oblique cube; mode 2 lights its horizontal edges, 3 the vertical ones, 4 the receding."""
    colors = {"b": 0x8C8C8C, "f": 0xD8D8D8, "t": 0xF0F0F0, "s": 0xB4B4B4, "r": 0x303030, "h": 0xE0B020}
    s, B, x0, y0 = 32, 14, 20, 34

    def pixel(x, y):
        px, py = x - 4, y  # the control draws the picture 4 pixels left of its edge
        front = x0 - B <= px <= x0 - B + s and y0 - B <= py <= y0 - B + s
        horizontal = front and (py in (y0 - B, y0 - B + s))
        vertical = front and (px in (x0 - B, x0 - B + s))
        top = py < y0 - B and 0 <= (y0 - B) - py <= B and x0 - B + ((y0 - B) - py) <= px <= x0 - B + s + ((y0 - B) - py)
        side = px > x0 - B + s and 0 <= px - (x0 - B + s) <= B and y0 - B - (px - (x0 - B + s)) <= py <= y0 - B + s - (px - (x0 - B + s))
        receding = (top or side) and ((px - (x0 - B)) == ((y0 - B) - py) or (px - (x0 - B + s)) == ((y0 - B) - py)
                                      or (px - (x0 - B + s)) == ((y0 - B + s) - py))
        if receding:
            return "h" if mode == 4 else "r"
        if horizontal:
            return "h" if mode == 2 else "r"
        if vertical:
            return "h" if mode == 3 else "r"
        if front:
            return "t" if mode == 1 else "f"
        if top:
            return "t"
        if side:
            return "s"
        return "b"

    return colors, pixel


def lock(closed):
    colors = {"b": 0x7F7F7F, "k": 0x000000, "y": 0xD8C060, "g": 0xB0B0B0}

    def pixel(x, y):
        if 7 <= y <= 14 and 1 <= x <= 9:
            return "k" if y in (7, 14) or x in (1, 9) else "y"
        cx, top = 5, 1
        shackle = (y >= top and y <= 7 and (x in (3, 7)) or (y == top and 3 <= x <= 7))
        if not closed:
            shackle = (y >= top and y <= 5 and x in (3, 7)) or (y == top and 3 <= x <= 7)
            shackle = shackle and not (x == 7 and y >= 4)
        return "g" if shackle else "b"

    return colors, pixel


def twirl(open_look, background):
    colors = {"b": background, "k": 0x000000, "w": 0xFFFFFF, "l": 0xD0D0D0}

    def pixel(x, y):
        # The flat side on row 4 (open) or column 4 (closed), the point 4 pixels beyond it.
        u, v = (y - 4, x) if open_look else (x - 4, y)
        inside = 0 <= u <= 4 and abs(v - 4) <= 4 - u
        edge = inside and (u == 0 or abs(v - 4) == 4 - u)
        shadow = 1 <= u <= 5 and abs(v - 5) == 5 - u
        if edge:
            return "k"
        if inside:
            return "w" if (x + y) % 3 else "l"
        if shadow:
            return "l"
        return "b"

    return colors, pixel


def direction_background():
    """The backdrop of the shaded direction control: a dark disc with a lighter rim."""
    colors = {"b": 0x8C8C8C, "d": 0x3C3C46, "r": 0x6E6E78}

    def pixel(x, y):
        d = math.hypot(x - 31.5, y - 31.5)
        if d <= 29:
            return "d"
        if d <= 31:
            return "r"
        return "b"

    return colors, pixel


def select_children(pressed):
    """A parent box above two child boxes joined by lines: the button that selects an object's children."""
    face = 0x6E6E6E if pressed else 0xA8A8A8
    colors = {"b": face, "k": 0x000000, "w": 0xFFFFFF, "d": 0x505050, "r": 0xC83C3C, "g": 0x3CA03C}
    boxes = ((7, 2, "r"), (2, 13, "g"), (12, 13, "g"))

    def pixel(x, y):
        if x in (0, 19) or y in (0, 19):
            light = (x == 0 or y == 0) != pressed
            return "w" if light else "d"
        for left, top, fill in boxes:
            if left <= x <= left + 5 and top <= y <= top + 4:
                return "k" if x in (left, left + 5) or y in (top, top + 4) else fill
        # The links: down from the parent, across, and down to each child.
        if (x in (9, 10) and 7 <= y <= 9) or (y == 9 and 4 <= x <= 15) or (x in (4, 15) and 9 <= y <= 12):
            return "k"
        return "b"

    return colors, pixel


def main():
    for mode in range(5):
        write("rotation-ball-%d.pic" % mode, "The rotation ball, drag mode %d" % mode, BALL_W, BALL_H, *ball(mode))
        write("scale-box-%d.pic" % mode, "The scale box, drag mode %d" % mode, BOX_W, BOX_H, *box(mode))
    write("lock-open.pic", "The proportion lock, open", 11, 15, *lock(False))
    write("lock-closed.pic", "The proportion lock, closed", 11, 15, *lock(True))
    write("select-children.pic", "Select All Children", 20, 20, *select_children(False))
    write("select-children-pressed.pic", "Select All Children, pressed", 20, 20, *select_children(True))
    write("direction-background.pic", "The backdrop of the shaded direction control", 64, 64, *direction_background())
    for name, background in (("titled", 0x8C8C8C), ("framed", 0x7F7F7F)):
        write("twirl-%s-closed.pic" % name, "The %s twirl, closed" % name, 10, 10, *twirl(False, background))
        write("twirl-%s-open.pic" % name, "The %s twirl, open" % name, 10, 10, *twirl(True, background))


if __name__ == "__main__":
    main()
