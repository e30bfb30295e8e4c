#!/usr/bin/python3
"""Independent reference of a whole title track: the word "Kinemora" typed in DejaVu Sans Bold at 100 units to
the em, one element per character, held in a pose over frames 0..19, carried by a transition over 20..59 and held
in the title's own layout over 60..89. The text block places each character's outline where its layout puts it
(left aligned: the box's margin of 2.5 units, then the pen, each advance truncated to whole units and summed), and
each character turns about the centre of its outline's box; its own layout moves nothing. The transition flies the letters in from behind the camera left to right, with overlap 60,
clumps 2, start and end ease 50 and a bow of 40. Written from the descriptions of the track evaluation, the
transition, the travel frame and the node transforms, with numpy; the launch windows, ease curve and bow profile
come from the transition reference (tools/make_transition_reference.py), the node matrices from
tools/world_matrices.py.

It writes tests/data/animation/title_track.txt:
  pen <i> <x>                               where the block places the character's outline in scene units
                                            (100 per em), from the font's cmap and hmtx tables;
  pivot <i> x y z                           the centre of the character's placed outline box, from the glyph's
                                            box in the glyf table;
  pose1 <i> tx ty tz rx ry rz               where each letter waits behind the camera;
  world <frame> <i> m00 m01 ... m33         the letter's world matrix at each frame 0..89 (row vectors).

Run: /usr/bin/python3 tools/make_title_track_reference.py (Debian python3-numpy and python3-scipy; the output
is committed beside this script)
"""
import math
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(__file__))
from make_transition_reference import bisect, casteljau2, ease_points, profile, windows  # noqa: E402
from world_matrices import PI, local_matrix, rotation  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WORD = "Kinemora"
EM = 100.0
MARGIN = 2.5  # the text box's left margin
OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "animation", "title_track.txt")

POSE1 = (0, 19)
TRANSITION = (20, 59)
POSE2 = (60, 89)


# ---- the font's advances and glyph boxes: the tables directory, cmap format 4, hmtx, loca and glyf ----
def metrics_of(path, text):
    """Per character: its advance in ems and its glyph's box (xmin, ymin, xmax, ymax) in ems."""
    data = open(path, "rb").read()
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for k in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * k:28 + 16 * k])
        tables[tag.decode()] = (offset, length)
    units = struct.unpack(">H", data[tables["head"][0] + 18:tables["head"][0] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"][0] + 34:tables["hhea"][0] + 36])[0]
    cmap = tables["cmap"][0]
    sub = None
    for k in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * k:cmap + 12 + 8 * k])
        if platform == 3 and encoding == 1:
            sub = cmap + offset
    segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
    ends = struct.unpack(">%dH" % segs, data[sub + 14:sub + 14 + 2 * segs])
    starts_at = sub + 16 + 2 * segs
    starts = struct.unpack(">%dH" % segs, data[starts_at:starts_at + 2 * segs])
    deltas = struct.unpack(">%dh" % segs, data[starts_at + 2 * segs:starts_at + 4 * segs])
    range_at = starts_at + 4 * segs
    ranges = struct.unpack(">%dH" % segs, data[range_at:range_at + 2 * segs])

    def glyph(code):
        for k in range(segs):
            if starts[k] <= code <= ends[k]:
                if ranges[k] == 0:
                    return (code + deltas[k]) & 0xFFFF
                at = range_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                g = struct.unpack(">H", data[at:at + 2])[0]
                return (g + deltas[k]) & 0xFFFF if g else 0
        return 0

    hmtx = tables["hmtx"][0]
    long_loca = struct.unpack(">h", data[tables["head"][0] + 50:tables["head"][0] + 52])[0] == 1
    loca, glyf = tables["loca"][0], tables["glyf"][0]

    def glyph_offset(g):
        if long_loca:
            return struct.unpack(">I", data[loca + 4 * g:loca + 4 * g + 4])[0]
        return 2 * struct.unpack(">H", data[loca + 2 * g:loca + 2 * g + 2])[0]

    out = []
    for ch in text:
        g = glyph(ord(ch))
        advance = struct.unpack(">H", data[hmtx + 4 * min(g, metrics - 1):hmtx + 4 * min(g, metrics - 1) + 2])[0]
        at = glyf + glyph_offset(g)
        box = struct.unpack(">4h", data[at + 2:at + 10])
        out.append((advance / units, tuple(v / units for v in box)))
    return out


def placements(path, text):
    """The pens (outline placements) and pivots (outline box centres) of the typed characters, in scene units."""
    pens, pivots = [], []
    pen = 0
    for advance, (xmin, ymin, xmax, ymax) in metrics_of(path, text):
        x = MARGIN + pen
        pens.append(x)
        pivots.append(np.array([x + (xmin + xmax) / 2.0 * EM, (ymin + ymax) / 2.0 * EM, 0.0]))
        pen = math.trunc(pen + math.trunc(advance * EM))
    return np.array(pens), pivots


# ---- placements ----
def pose1(i):
    """Behind the camera (which stands nine ems in front of the word), spread up and back, turned."""
    return np.array([30.0 * (i - 3.5), 150.0 + 40.0 * (i % 3), 1500.0 + 80.0 * i]), \
        np.array([25.0 + 5.0 * i, 60.0 - 7.0 * i, -15.0])


def minimize(ra, rb):
    a = np.array([x % 360.0 for x in ra])
    b = np.array([x % 360.0 for x in rb])
    for k in range(3):
        if abs(b[k] - a[k]) >= 180:
            b[k] += 360 if b[k] < a[k] else -360
    return a, b


def euler(angles):
    e = np.identity(4)
    for letter in reversed("xyz"):
        e = e @ rotation(letter, angles["xyz".index(letter)])
    return e


def travel_frame(start, end):
    """The frame a transition carries an element's path in: its -z along the travel, scaled by the distance, its
    axes those of a look along the travel with y up, turned half a turn about z through its Euler angles."""
    d = end - start
    dist = np.linalg.norm(d)
    r = -d / dist
    x = np.cross(r, [0.0, 1.0, 0.0])
    x /= np.linalg.norm(x)
    y = np.cross(r, x)
    y /= np.linalg.norm(y)
    look = np.array([x, y, r])
    ry = math.asin(max(-1.0, min(1.0, look[2, 0])))
    rx = math.atan2(-look[2, 1], look[2, 2])
    rz = math.atan2(-look[1, 0], look[0, 0])
    angles = np.array([rx, ry, rz]) * 180.0 / PI + np.array([0.0, 0.0, 180.0])
    return np.diag([dist, dist, dist, 1.0]) @ euler(angles)


def main():
    pens, pivots = placements(FONT, WORD)
    n = len(WORD)
    seq = dict(overlap=60.0, startGaps=0.0, endGaps=0.0, clumps=2.0, startEase=50.0, endEase=50.0, easeAmount=50.0,
               blendingRange=0.25, launchType="LeftRight")
    path = dict(bowAmount=40.0, bowAmount2=100.0, bowCenter=0.0, startOvershoot=0.0, endOvershoot=0.0,
                startPinch=0.0, endPinch=0.0)
    duration = TRANSITION[1] - TRANSITION[0] + 1
    # Left to right: the letters' boxes follow their pens.
    wins = windows(n, duration, seq)
    ease = ease_points(seq["startEase"], seq["endEase"], seq["easeAmount"])
    one = np.ones(3)
    lines = []
    for i in range(n):
        lines.append("pen %d %.17g" % (i, pens[i]))
    for i in range(n):
        lines.append("pivot %d %.17g %.17g %.17g" % (i, *pivots[i]))
    for i in range(n):
        t, r = pose1(i)
        lines.append("pose1 %d %.17g %.17g %.17g %.17g %.17g %.17g" % (i, *t, *r))
    for frame in range(POSE1[0], POSE2[1] + 1):
        for i in range(n):
            ta, ra = pose1(i)
            tb, rb = np.zeros(3), np.zeros(3)
            if frame <= POSE1[1]:
                tr, rot = ta, ra
            elif frame >= POSE2[0]:
                tr, rot = tb, rb
            else:
                u = (frame - TRANSITION[0] + 1) / (duration + 1)
                s, e = wins[i]
                if u <= s:
                    eased = 0.0
                elif u >= e:
                    eased = 1.0
                else:
                    local = 0.0 if e - s < 0.00001 else (u - s) / (e - s)
                    eased = bisect(ease, local, 0)[1]
                ra2, rb2 = minimize(ra, rb)
                if eased >= 0.999999:
                    tr, rot = tb, rb2
                else:
                    p, _ = casteljau2(profile(path, i, n), eased)
                    offset = np.array([0.0, p[1], -p[0], 1.0]) @ travel_frame(ta, tb)
                    tr = ta + offset[:3]
                    rot = ra2 + (rb2 - ra2) * eased
            m = local_matrix(pivots[i], tr, rot, one, "xyz")
            lines.append("world %d %d " % (frame, i) + " ".join("%.17g" % v for v in m.flatten()))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
