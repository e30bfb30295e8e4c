#!/usr/bin/env python3
"""Draws the gradient editor preview's background (176 x 142): a grey checkerboard of 8-pixel squares under a
soft band of colour, so that a gradient's transparent parts show both the squares and a hue through them. Run
once from the repository root; the output is committed in panels/resources/gradient/."""
import math
import os

OUT = os.path.join("panels", "resources", "gradient")
W, H = 176, 142
# Palette characters: two greys times eight levels of the band.
LEVELS = 8
LIGHT, DARK = (0xD0, 0xD0, 0xD0), (0x90, 0x90, 0x90)
BAND = (0x40, 0x70, 0xC0)
CHARS = "abcdefghijklmnopqrstuvwxyzABCDEF"


def mix(grey, level):
    t = level / (LEVELS - 1) * 0.45
    return tuple(round(g * (1 - t) + b * t) for g, b in zip(grey, BAND))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "preview-background.pic"), "w") as f:
        f.write("# The gradient editor preview's background\nsize %d %d\ncolors\n" % (W, H))
        for level in range(LEVELS):
            for k, grey in enumerate((LIGHT, DARK)):
                f.write("  %s %02X%02X%02X\n" % ((CHARS[2 * level + k],) + mix(grey, level)))
        f.write("pixels\n")
        for y in range(H):
            row = ""
            for x in range(W):
                dark = ((x // 8) + (y // 8)) % 2
                # The band runs from the lower left to the upper right and fades out at its sides.
                d = abs((x / W) - (1 - y / H)) * 3
                level = max(0, LEVELS - 1 - int(d * LEVELS))
                row += CHARS[2 * level + dark]
            f.write("  %s\n" % row)
    print('bitmap 1133 "gradient/preview-background.pic"')


if __name__ == "__main__":
    main()
