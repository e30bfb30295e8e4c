#!/usr/bin/env python3
"""The importer through km-testhost: the registration it makes, and the compositions it builds from projects
written out of the title project with known sizes, rates, work areas and placements. Every key is held against
an independent computation of the host's values (exact rationals for times)."""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

HOST, LIBRARY, DATA = sys.argv[1], sys.argv[2], sys.argv[3]
BASE = open(os.path.join(DATA, "title_640x480.ova")).read()
FAILURES = []
PRIVATE = tempfile.mkdtemp(prefix="kinemora-importer-")
os.makedirs(PRIVATE + "/home")


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def run(*arguments):
    # The embedded application's data folders and Prefs file go to the session's private folder.
    env = dict(os.environ, KINEMORA_DISPLAY="headless", HOME=PRIVATE + "/home", XDG_DATA_HOME=PRIVATE + "/data",
               XDG_CONFIG_HOME=PRIVATE + "/config")
    done = subprocess.run([HOST, "--importer", LIBRARY, *arguments, "--print"], capture_output=True, text=True,
                          env=env, timeout=240)
    return done.stdout


def set_member(text, name, field, value):
    """Sets one field of the member block named `name`."""
    start = text.index('   name "%s"\n' % name)
    end = text.index("  end Object", start)
    block = re.sub(r"(?m)^(   %s ).*$" % field, lambda m: m.group(1) + value, text[start:end], count=1)
    return text[:start] + block + text[end:]


def project(folder, file_name, width=640, height=480, aspect_preset=1, fps="30.000000", work=(5, 7)):
    text = BASE
    text = re.sub(r"(?m)^ RenderSize .*$", " RenderSize %d.000000 %d.000000" % (width, height), text)
    text = re.sub(r'(?m)^ PixelAspect .*$', ' PixelAspect "%d"' % aspect_preset, text)
    text = re.sub(r"(?m)^   framesPerSecond .*$", "   framesPerSecond " + fps, text)
    text = re.sub(r"(?m)^   workFrameStart .*$", "   workFrameStart %d.000000" % work[0], text)
    text = re.sub(r"(?m)^   workFrameEnd .*$", "   workFrameEnd %d.000000" % work[1], text)
    text = set_member(text, "Text 1 K", "translate", "10.000000 20.000000 30.000000")
    text = set_member(text, "Text 1 K", "origin", "0.000000 0.000000 0.000000")
    text = set_member(text, "Text 1 i", "rotate", "30.000000 0.000000 0.000000")
    text = set_member(text, "Text 1 i", "scale", "2.000000 1.000000 1.000000")
    text = set_member(text, "Text 1 n", "rotate", "0.000000 40.000000 0.000000")
    # The wall becomes an empty null inside the text block: no box, so a 10 x 10 solid.
    text = set_member(text, "Wall", "parent", '"Text 1"')
    text = set_member(text, "Wall", "primitiveType", "NULL\n   nullType 3D")
    path = os.path.join(folder, file_name)
    with open(path, "w") as out:
        out.write(text)
    return path


def origin_of(name):
    start = BASE.index('   name "%s"\n' % name)
    values = re.search(r"(?m)^   origin (.*)$", BASE[start:]).group(1).split()
    return [float(v) for v in values]


def parse(output):
    layers, comp, lines = [], None, output.splitlines()
    for line in lines:
        words = line.split()
        if words[0] == "comp":
            comp = line
        elif words[0] == "layer":
            layers.append({"line": line, "name": re.search(r'"([^"]*)"', line).group(1), "keys": {}, "values": {}})
        elif words[0] == "key":
            layers[-1]["keys"].setdefault(int(words[1]), []).append((Fraction(words[2]), [float(v) for v in words[3:6]]))
        elif words[0] == "value":
            layers[-1]["values"][int(words[1])] = float(words[2])
    return comp, layers


def host_point(point, width, height, aspect):
    return [point[0] * (1.0 / aspect) + width * 0.5, height * 0.5 - point[1], -point[2]]


def close(a, b):
    return all(abs(x - y) <= 1e-9 * max(1.0, abs(y)) for x, y in zip(a, b))


SCENE_ORDER = ["Text 1 K", "Text 1 i", "Text 1 n", "Text 1 e", "Text 1 m", "Text 1 o", "Text 1 r", "Text 1 a", "Wall"]
EYE = [271.899429, -24.262655, 900.0]
TARGET = [271.899429, 35.737345, 0.0]


def expected_position(name):
    if name == "Text 1 K":
        return [10.0, 20.0, 30.0]
    if name == "Wall":
        return [271.899429, 35.737345, -60.0]
    return origin_of(name)


def check_import(label, output, width, height, aspect, rate, work, answer):
    comp, layers = parse(output)
    check("result 0" in output, label + ": the import answers 0")
    first, last = work
    frames = last - first + 1
    fps = float.__float__(float(rate) / 100)
    check(comp is not None and " size %d %d " % (width, height) in comp, label + ": composition size")
    expected_aspect = "aspect %d/100" % int(aspect * 100 + 0.5)
    check(comp is not None and expected_aspect in comp, label + ": " + expected_aspect)
    check(comp is not None and " rate %d/100 " % rate in comp, label + ": rate")
    check(comp is not None and " duration %d/%d " % (frames * 100, rate) in comp, label + ": duration")
    start = int(first / float(fps) * 100 + 0.5) if fps else 0
    check(comp is not None and comp.endswith("start %d/100" % start), label + ": start time")
    solids = [layer for layer in layers if layer["line"].startswith("layer solid")]
    cameras = [layer for layer in layers if layer["line"].startswith("layer camera")]
    wanted_solids = list(reversed(SCENE_ORDER)) if answer in (1, 2) else []
    check([s["name"] for s in solids] == wanted_solids, label + ": solids in reverse scene order, got %s" %
          [s["name"] for s in solids])
    check(len(cameras) == (1 if answer in (1, 3) else 0), label + ": camera layers")
    times = [Fraction((f - first) * 100, rate) for f in range(first, last + 1)]
    for solid in solids:
        name = solid["name"]
        position = host_point(expected_position(name), width, height, aspect)
        rotation = {"Text 1 i": [30.0, 0.0, 0.0], "Text 1 n": [0.0, -40.0, 0.0]}.get(name, [0.0, 0.0, 0.0])
        scale = [200.0, 100.0, 100.0] if name == "Text 1 i" else [100.0, 100.0, 100.0]
        for stream, value in ((1, position), (10, rotation), (2, scale)):
            keys = solid["keys"].get(stream, [])
            check([k[0] for k in keys] == times, "%s: %s stream %d key times" % (label, name, stream))
            check(all(close(k[1], value) for k in keys), "%s: %s stream %d values %s, wanted %s" %
                  (label, name, stream, keys[:1], value))
        if name == "Wall":
            check(" size 10 10 " in solid["line"], label + ": the empty null's solid is 10 x 10")
    for camera in cameras:
        centre = re.search(r" center (\S+) (\S+) ", camera["line"])
        check(centre is not None and close([float(centre.group(1)), float(centre.group(2))], [width * 0.5, height * 0.5]),
              label + ": camera centre")
        film = 35.0 * 72.0 / 25.4
        check(close([camera["values"].get(11, 0.0)], [50.0 * width * aspect / 35.0]), label + ": zoom")
        check(close([camera["values"].get(14, 0.0)], [width * aspect * film]), label + ": aperture")
        for stream, value in ((1, host_point(EYE, width, height, aspect)), (0, host_point(TARGET, width, height, aspect)),
                              (10, [0.0, 0.0, 0.0])):
            keys = camera["keys"].get(stream, [])
            check([k[0] for k in keys] == times, "%s: camera stream %d key times" % (label, stream))
            check(all(close(k[1], value) for k in keys), "%s: camera stream %d values %s, wanted %s" %
                  (label, stream, keys[:1], value))
    check("open-streams 0 open-values 0 held-suites 0" in output, label + ": every stream, value and suite given back")
    check("undo-groups 1 ended 1" in output, label + ": one undo group, ended")


with tempfile.TemporaryDirectory() as folder:
    # Registration.
    out = run()
    for line in ('flavor "Kinemora Project" type 7001', 'file-kind "ova" creator ffffffff', 'extension ".ova"',
                 "import-callbacks flags 2", "death-hook 1", "load 0"):
        check(line in out, "registration: " + line)
    out = run("--no-file-type")
    check("load 0" in out and "import-callbacks" not in out, "no file type: no callbacks, answer 0")
    out = run("--withhold", "Host File Import Manager Suite", "2")
    check("load 516" in out, "a withheld import suite answers 516")
    out = run("--fail", "registerDeathHook", "1", "7")
    check("load 7" in out and "flavor" not in out, "a refused death hook stops before the flavor")

    # Compositions.
    plain = project(folder, "plain.ova")
    for answer in (1, 2, 3):
        check_import("answer %d" % answer, run("--import", plain, "--answer", str(answer)), 640, 480, 1.0, 3000,
                     (5, 7), answer)
    ntsc = project(folder, "ntsc.ova", 720, 486, 2, "29.969999", (0, 99))
    out = run("--import", ntsc, "--answer", "1")
    check_import("29.97 at 0.9", out, 720, 486, 0.9, 2997, (0, 99), 1)
    check("duration 10000/2997" in out, "100 frames at 29.97 last 10000/2997 s")
    check(re.search(r"(?m)^  key 1 300/2997 ", out) is not None, "frame s + 3 lies at 300/2997 s")
    single = project(folder, "single.ova", work=(4, 4))
    check_import("one frame", run("--import", single, "--answer", "1"), 640, 480, 1.0, 3000, (4, 4), 1)
    check(re.search(r'folder "plain.ova" in "Root"', run("--import", plain, "--answer", "2")) is not None,
          "the folder is named after the file")
    long_name = "a-very-long-project-name-for-the-folder.ova"
    out = run("--import", project(folder, long_name), "--answer", "2")
    check('folder "%s" in "Root"' % long_name[:32] in out, "a long file name is cut to 32 bytes")

    utf8_name = "a" * 31 + "\u00e9t\u00e9.ova"
    out = run("--import", project(folder, utf8_name), "--answer", "2")
    check('folder "%s" in "Root"' % ("a" * 31) in out, "a folder name is cut before a character that would be split")

    # A hidden track is skipped: the letters in the text block's track, whose node is switched off, make no
    # solids; the wall in the block, on no track, still does. The same track switched on makes them all.
    letters = [name for name in SCENE_ORDER if name != "Wall"]
    for shown in (True, False):
        tracked = project(folder, "tracked-%d.ova" % shown)
        text = set_member(open(tracked).read(), "Text 1", "vis", "1" if shown else "0")
        track = ('  begin AnimTrack\n   name "Text 1_AnimTrack"\n   trackType "object"\n   vis "on"\n'
                 '   animType "per_segment"\n   trackNode "Text 1"\n   associatedObject "Text 1"\n' +
                 "".join('   associatedObject "%s"\n' % name for name in letters) + "  end AnimTrack\n")
        end = text.index(" end SceneX\n")
        with open(tracked, "w") as out_file:
            out_file.write(text[:end] + track + text[end:])
        _, layers = parse(run("--import", tracked, "--answer", "2"))
        made = [layer["name"] for layer in layers if layer["line"].startswith("layer solid")]
        wanted = list(reversed(SCENE_ORDER)) if shown else ["Wall"]
        check(made == wanted, "a track %s: solids %s, wanted %s" % ("shown" if shown else "hidden", made, wanted))

    # Failures.
    out = run("--import", "/" + "a" * 5000 + ".ova", "--answer", "1")
    check("result 4" in out and "folder" not in out, "a host path too long for a path answers 4")
    no_camera = os.path.join(folder, "no-camera.ova")
    with open(no_camera, "w") as out_file:
        text = BASE
        out_file.write(text[:text.index("  begin CameraX")] + text[text.index("  end CameraX\n") + 14:])
    out = run("--import", no_camera, "--answer", "1")
    check("result 1" in out and "folder" not in out, "a project without its camera is refused and makes nothing")
    not_project = os.path.join(folder, "notes.ova")
    with open(not_project, "w") as out_file:
        out_file.write("hello, this is no project\n")
    out = run("--import", not_project, "--answer", "1")
    check("importable 0" in out and "result 1" in out and "folder" not in out and "undo-groups 0" in out,
          "a file that is no project is refused, answers 1 and makes nothing")
    out = run("--import", os.path.join(folder, "missing.ova"), "--answer", "1")
    check("result 4" in out and "folder" not in out, "a missing file answers 4 and makes nothing")
    out = run("--import", plain, "--answer", "-1")
    check("result 517" in out and "folder" not in out and "undo-groups 0" in out,
          "an alert that cannot be shown makes nothing and answers 517")
    # Three frames, three streams: the third object's first key is the 19th key inserted.
    out = run("--import", plain, "--answer", "1", "--fail", "insertKeyframe", "19", "7")
    comp, layers = parse(out)
    check("result 7" in out and "undo-groups 1 ended 1" in out, "a host error stops the build and ends the group")
    check(len(layers) == 3 and all(l["line"].startswith("layer solid") for l in layers),
          "the build stops at the third object, before the camera")
    check("open-streams 0 open-values 0 held-suites 0" in out, "a stopped build gives back its streams")

shutil.rmtree(PRIVATE, ignore_errors=True)
print("%d checks failed" % len(FAILURES))
for failure in FAILURES:
    print("FAILED:", failure)
sys.exit(1 if FAILURES else 0)
