#!/usr/bin/env python3
"""Draws the pictures of the Animation Controls' object pose window: the five move arrows of the easy strip (up,
left, down, right, released and pressed, and the forward / backward button, released, pressed forward and pressed
backward) on 14 x 14 faces, and the pose actions' tab buttons (the running figure and the eye of the path
actions' tabs, released and pressed) on 24 x 24 faces, as the toolkit's text pictures with the glyph pieces and
face drawing of the tool shelf's pictures, and the resource list that names them. Run once from the repository
root; the output is committed in panels/resources/pose_controls/ and panels/resources/pose_controls.res."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_path_action_pictures as tabs  # noqa: E402
import make_shelf_pictures as shelf  # noqa: E402

OUT = os.path.join("panels", "resources")
FOLDER = "pose_controls"


def pointing(tip, base):
    """A solid arrow head from the base's middle to the tip, its base as wide as it is long."""
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    return [shelf.solid([tip, (base[0] - dy * 0.55, base[1] + dx * 0.55), (base[0] + dy * 0.55, base[1] - dx * 0.55)])]


def forward():
    # Seen from behind: the arrow going into the screen, a dot in a ring.
    return [shelf.ring(7, 7, 4, 4, 1.2), shelf.disc(7, 7, 1.5, 1.5, "solid")]


def backward():
    # Seen from its tail: the arrow coming out of the screen, a cross in a ring.
    return [shelf.ring(7, 7, 4, 4, 1.2), shelf.stroke([(5, 5), (9, 9)], 1.2), shelf.stroke([(9, 5), (5, 9)], 1.2)]


# name, pieces, face size, (released id, pressed id)
ARROWS = [
    ("up", pointing((7, 3), (7, 10)), (1044, 1045)),
    ("left", pointing((3, 7), (10, 7)), (1046, 1055)),
    ("down", pointing((7, 11), (7, 4)), (1056, 1057)),
    ("right", pointing((11, 7), (4, 7)), (1058, 1059)),
    ("forward", forward(), (1051, 1052)),
]
BACKWARD_ID = 1066
TABS = [("motion-tab", tabs.runner(), (1182, 1183)), ("visibility-tab", tabs.eye(), (1184, 1185))]


def draw(entries, name, pieces, ids, what):
    for look, rid in zip(("normal", "on"), ids):
        state = "released" if look == "normal" else "pressed"
        file_name = "%s-%s.pic" % (name, state)
        shelf.write(file_name, "The %s, %s" % (what % name.replace("-", " "), state), look, pieces)
        entries.append((rid, file_name))


def main():
    shelf.OUT, shelf.FOLDER = OUT, FOLDER
    os.makedirs(os.path.join(OUT, FOLDER), exist_ok=True)
    entries = []
    shelf.WIDTH, shelf.HEIGHT = 14, 14
    for name, pieces, ids in ARROWS:
        draw(entries, name, pieces, ids, "pose move's %s arrow")
    shelf.write("backward-pressed.pic", "The pose move's backward arrow, pressed", "on", backward())
    entries.append((BACKWARD_ID, "backward-pressed.pic"))
    shelf.WIDTH, shelf.HEIGHT = 24, 24
    for name, pieces, ids in TABS:
        draw(entries, name, pieces, ids, "pose actions' %s button")
    with open(os.path.join(OUT, "pose_controls.res"), "w") as f:
        f.write("# The move arrows and the pose actions' tab buttons of the object pose window, released and\n"
                "# pressed. Drawn by tools/make_pose_control_pictures.py.\n")
        for rid, file_name in sorted(entries):
            f.write('bitmap %d "%s/%s"\n' % (rid, FOLDER, file_name))


if __name__ == "__main__":
    main()
