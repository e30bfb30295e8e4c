#!/usr/bin/env python3
"""Draws the Animation Timeline's button pictures (transport, loop modes, motion paths, zoom and fit) as the
toolkit's text pictures, with the glyph pieces and face drawing of the tool shelf's pictures, and the resource
list that names them. Every button has a released and a pressed picture; Play and Play Work Area also have a
pair shown while they play (a stop square). Transport faces are 36 x 22, zoom faces 25 x 16. The track area's
three column headings (visibility, solo, lock, over the switch columns of the track names) are flat 20 x 20
glyphs on the header strip's grey. Run once from the repository root; the output is committed in panels/resources/timeline/ and panels/resources/timeline.res."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shelf_pictures as shelf  # noqa: E402

OUT = os.path.join("panels", "resources")
FOLDER = "timeline"


def play(cx, cy):
    return [shelf.solid([(cx - 4, cy - 6), (cx + 5, cy), (cx - 4, cy + 6)])]


def stop(cx, cy):
    return [shelf.box(cx - 5, cy - 5, cx + 5, cy + 5, "solid")]


def bar(x, cy):
    return shelf.box(x, cy - 6, x + 2, cy + 6, "solid")


def step_back(cx, cy):
    return [bar(cx - 6, cy), shelf.solid([(cx + 5, cy - 6), (cx - 3, cy), (cx + 5, cy + 6)])]


def step_forward(cx, cy):
    return [bar(cx + 4, cy), shelf.solid([(cx - 5, cy - 6), (cx + 3, cy), (cx - 5, cy + 6)])]


def to_first(cx, cy):
    return [bar(cx - 8, cy), shelf.solid([(cx, cy - 6), (cx - 6, cy), (cx, cy + 6)]),
            shelf.solid([(cx + 7, cy - 6), (cx + 1, cy), (cx + 7, cy + 6)])]


def to_last(cx, cy):
    return [bar(cx + 6, cy), shelf.solid([(cx, cy - 6), (cx + 6, cy), (cx, cy + 6)]),
            shelf.solid([(cx - 7, cy - 6), (cx - 1, cy), (cx - 7, cy + 6)])]


def work_area(cx, cy, playing):
    # The green and red markers either side of the glyph.
    marks = [shelf.box(cx - 13, cy - 6, cx - 11, cy + 6, "filled"), shelf.box(cx + 11, cy - 6, cx + 13, cy + 6, "filled")]
    return marks + (stop(cx, cy) if playing else play(cx, cy))


def loop(cx, cy, pause):
    pieces = [shelf.ring(cx, cy, 7, 5, 1.4, 30, 330), shelf.head((cx + 6.2, cy - 3.4), (cx + 3.5, cy - 5.5))]
    if pause:
        pieces += [shelf.box(cx - 2, cy - 2, cx - 1, cy + 2, "solid"), shelf.box(cx + 1, cy - 2, cx + 2, cy + 2, "solid")]
    return pieces


def paths(cx, cy):
    points = shelf.curve_points((cx - 12, cy + 5), (cx, cy - 12), (cx + 12, cy + 5), 12)
    return [shelf.stroke(points, 1.2)] + [shelf.disc(x, y, 1.2, 1.2, "solid") for x, y in points[::4]]


def magnifier(cx, cy, plus):
    pieces = [shelf.ring(cx - 2, cy - 1, 4, 4, 1.2), shelf.stroke([(cx + 1, cy + 2), (cx + 5, cy + 6)], 1.6),
              shelf.stroke([(cx - 4, cy - 1), (cx, cy - 1)], 1.0)]
    if plus:
        pieces.append(shelf.stroke([(cx - 2, cy - 3), (cx - 2, cy + 1)], 1.0))
    return pieces


def fit(cx, cy):
    return shelf.both_ways((cx - 8, cy), (cx + 8, cy)) + [shelf.box(cx - 10, cy - 5, cx - 9, cy + 5, "solid"),
                                                          shelf.box(cx + 9, cy - 5, cx + 10, cy + 5, "solid")]


TRANSPORT = (36, 22)
ZOOM = (25, 16)
# name, size, pieces, (released id, pressed id)
BUTTONS = [
    ("first-frame", TRANSPORT, to_first(18, 11), (1029, 1030)),
    ("previous-frame", TRANSPORT, step_back(18, 11), (1039, 1065)),
    ("play-work-area", TRANSPORT, work_area(18, 11, False), (1040, 1041)),
    ("play-work-area-playing", TRANSPORT, work_area(18, 11, True), (1060, 1061)),
    ("play", TRANSPORT, play(18, 11), (1042, 1031)),
    ("play-playing", TRANSPORT, stop(18, 11), (1053, 1054)),
    ("next-frame", TRANSPORT, step_forward(18, 11), (1032, 1033)),
    ("last-frame", TRANSPORT, to_last(18, 11), (1034, 1035)),
    ("loop", TRANSPORT, loop(18, 11, False), (1036, 1037)),
    ("loop-with-pause", TRANSPORT, loop(18, 11, True), (1050, 1043)),
    ("motion-paths", TRANSPORT, paths(18, 11), (1200, 1199)),
    ("zoom-out", ZOOM, magnifier(12, 7, False), (1070, 1072)),
    ("zoom-in", ZOOM, magnifier(12, 7, True), (1071, 1069)),
    ("zoom-fit", ZOOM, fit(12, 8), (1505, 1506)),
]


def eye(cx, cy):
    return [shelf.ring(cx, cy, 7, 4, 1.2), shelf.disc(cx, cy, 2, 2, "solid")]


def solo(cx, cy):
    return [shelf.disc(cx, cy, 4.5, 4.5, "solid")]


def padlock(cx, cy):
    return [shelf.ring(cx, cy - 2, 3.5, 4, 1.4, 0, 180), shelf.box(cx - 5, cy - 1, cx + 5, cy + 6, "solid")]


# The header strip is the toolkit's preset colour 1; the headings are drawn flat on it, as no button.
HEADER_FACE = 0x8C8C8C
HEADER_INK = 0x101010
HEADER = (20, 20)
HEADINGS = [
    ("heading-visibility", eye(10, 10), 1195),
    ("heading-solo", solo(10, 10), 1196),
    ("heading-lock", padlock(10, 10), 1197),
]


def write_heading(file_name, comment, pieces):
    width, height = HEADER
    with open(os.path.join(OUT, FOLDER, file_name), "w") as f:
        f.write("# %s\nsize %d %d\ncolors\n" % (comment, width, height))
        f.write("  b %06X\n  g %06X\n" % (HEADER_FACE, HEADER_INK))
        f.write("pixels\n")
        for y in range(height):
            row = "".join("g" if shelf.glyph_pixel(pieces, x + 0.5, y + 0.5) else "b" for x in range(width))
            f.write("  %s\n" % row)


def main():
    shelf.OUT, shelf.FOLDER = OUT, FOLDER
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = []
    for name, (width, height), pieces, ids in BUTTONS:
        shelf.WIDTH, shelf.HEIGHT = width, height
        for look, rid in zip(("normal", "on"), ids):
            file_name = "%s-%s.pic" % (name, "released" if look == "normal" else "pressed")
            shelf.write(file_name, "The timeline's %s button, %s" % (name.replace("-", " "),
                                                                     "released" if look == "normal" else "pressed"),
                        look, pieces)
            entries.append((rid, file_name))
    for name, pieces, rid in HEADINGS:
        file_name = name + ".pic"
        write_heading(file_name, "The track area's %s column heading" % name.split("-")[1], pieces)
        entries.append((rid, file_name))
    with open(os.path.join(OUT, "timeline.res"), "w") as f:
        f.write("# The Animation Timeline's button pictures, released and pressed, and the track area's column\n"
                "# headings. Drawn by\n"
                "# tools/make_timeline_pictures.py.\n")
        for rid, file_name in sorted(entries):
            f.write('bitmap %d "%s/%s"\n' % (rid, FOLDER, file_name))


if __name__ == "__main__":
    main()
