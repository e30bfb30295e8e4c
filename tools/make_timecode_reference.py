#!/usr/bin/env python3
"""Writes tests/data/animation/timecode_reference.txt: the time code of frame counts at 24, 25, 30 and 29.97
frames per second and the frame count each text parses back to, computed from the written rules of the time
code (a float rate widened to double, every step truncated toward zero, hours from whole minutes of whole
seconds before the rate divides; parsing groups digits from the right, frames added unscaled, the sum plus one half
truncated toward zero).

The table keeps, per rate, a 64-bit FNV-1a hash over the lines "frames<TAB>text<TAB>parsed\n" of every frame
0..200000 and the lines of a few hundred sampled frames, so a mismatch can be found and the file stays small.

Run from the repository root:  python3 tools/make_timecode_reference.py
"""
import math
import struct

RATES = ["24", "25", "30", "29.97"]
LAST_FRAME = 200000
OUT = "tests/data/animation/timecode_reference.txt"


def as_float32(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def trunc_div(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def format_timecode(f, F, force_hours=False):
    q = trunc_div(trunc_div(f, 60), 60)
    h = math.trunc(q / F)
    r1 = f - h * 3600 * F
    m = math.trunc(r1 / 60 / F)
    r2 = r1 - m * 60 * F
    s = math.trunc(r2 / F)
    fr = math.trunc(r2 - s * F)

    def two(v):
        return "%02d" % v if v >= 0 else "%d" % v  # C's %02d of a negative number is "-3", not "-03"

    if force_hours or h != 0:
        return "%d:%s:%s:%s" % (h, two(m), two(s), two(fr))
    if m != 0:
        return "%s:%s:%s" % (two(m), two(s), two(fr))
    return "%s:%s" % (two(s), two(fr))


def parse_timecode(text, F):
    if ":" not in text:
        copy = ""
        for i, c in enumerate(text):
            copy += c
            left = len(text) - i
            if left in (5, 3):
                copy += ":"
        text = copy
    groups = []
    current = ""
    for c in reversed(text):
        if c.isdigit() and c in "0123456789":
            current = c + current
        else:
            groups.append(int(current) if current else 0)
            current = ""
    groups.append(int(current) if current else 0)
    groups += [0] * 4
    frames, seconds, minutes, hours = groups[:4]
    return math.trunc(seconds * F + frames + 60 * minutes * F + 3600 * hours * F + 0.5)


def fnv1a64(data, h=0xCBF29CE484222325):
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def sampled_frames():
    frames = set(range(0, 200))
    frames.update(range(0, LAST_FRAME + 1, 997))
    for boundary in (1800, 1798, 1440, 1500, 3600, 86400, 89910, 90000, 107892, 107892 * 2, 108000, 172800):
        frames.update(range(boundary - 3, boundary + 4))
    return sorted(f for f in frames if 0 <= f <= LAST_FRAME)


def main():
    lines = ["# frames-per-second, then 'hash <fnv1a64 over every frame 0..%d>' and sampled 'frames text parsed'" % LAST_FRAME]
    for rate in RATES:
        F = as_float32(rate)
        h = 0xCBF29CE484222325
        for f in range(LAST_FRAME + 1):
            text = format_timecode(f, F)
            h = fnv1a64(("%d\t%s\t%d\n" % (f, text, parse_timecode(text, F))).encode(), h)
        lines.append("rate %s" % rate)
        lines.append("hash %016x" % h)
        for f in sampled_frames():
            text = format_timecode(f, F)
            lines.append("%d %s %d" % (f, text, parse_timecode(text, F)))
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
