#!/usr/bin/env python3
"""Draws the tab buttons of the Animation Controls' path actions (a running figure for the motion actions, an
eye for the visibility actions), released and pressed, as the toolkit's text pictures with the glyph pieces and
face drawing of the tool shelf's pictures, and the resource list that names them. Faces are 24 x 24. Run once
from the repository root; the output is committed in panels/resources/path_actions/ and
panels/resources/path_actions.res."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shelf_pictures as shelf  # noqa: E402

OUT = os.path.join("panels", "resources")
FOLDER = "path_actions"


def runner():
    # Head, a leaning body, one arm forward and one back, one leg stretched behind and one bent ahead.
    return [shelf.disc(14, 5, 2.2, 2.2, "solid"),
            shelf.stroke([(13, 8), (10, 14)], 1.8),
            shelf.stroke([(12, 9), (16, 11), (18, 9)], 1.3),
            shelf.stroke([(12, 9), (8, 10), (6, 8)], 1.3),
            shelf.stroke([(10, 14), (14, 16), (15, 20)], 1.4),
            shelf.stroke([(10, 14), (7, 18), (4, 18)], 1.4)]


def eye():
    upper = shelf.curve_points((3, 12), (12, 3), (21, 12), 10)
    lower = shelf.curve_points((21, 12), (12, 21), (3, 12), 10)
    return [shelf.stroke(upper, 1.3), shelf.stroke(lower, 1.3), shelf.ring(12, 12, 3.5, 3.5, 1.2),
            shelf.disc(12, 12, 1.6, 1.6, "solid")]


# name, pieces, (released id, pressed id)
BUTTONS = [("motion-tab", runner(), (1188, 1189)), ("visibility-tab", eye(), (1190, 1191))]


def main():
    shelf.OUT, shelf.FOLDER = OUT, FOLDER
    shelf.WIDTH, shelf.HEIGHT = 24, 24
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = []
    for name, pieces, ids in BUTTONS:
        for look, rid in zip(("normal", "on"), ids):
            state = "released" if look == "normal" else "pressed"
            file_name = "%s-%s.pic" % (name, state)
            shelf.write(file_name, "The path actions' %s button, %s" % (name.replace("-", " "), state), look, pieces)
            entries.append((rid, file_name))
    with open(os.path.join(OUT, "path_actions.res"), "w") as f:
        f.write("# The tab buttons of the path actions, released and pressed. Drawn by\n"
                "# tools/make_path_action_pictures.py.\n")
        for rid, file_name in sorted(entries):
            f.write('bitmap %d "%s/%s"\n' % (rid, FOLDER, file_name))


if __name__ == "__main__":
    main()
