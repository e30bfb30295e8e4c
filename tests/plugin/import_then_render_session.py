#!/usr/bin/env python3
"""The user's road through the host: the title project imported by the importer gives a composition with
"KM Camera"; the effect then renders the project with "Use Comp Camera" through that camera, and the frame
must be the application's own render of the project through its own camera (compare -metric AE -fuzz 0.4%
gives 0)."""
import math
import os
import shutil
import subprocess
import sys
import tempfile

HOST, IMPORTER, EFFECT, ENGINE, DATA = sys.argv[1:6]
PROJECT = os.path.abspath(os.path.join(DATA, "title_640x480.ova"))
work = tempfile.mkdtemp(prefix="kinemora-import-render-")
env = dict(os.environ, KINEMORA_DISPLAY="headless", HOME=work + "/home", XDG_DATA_HOME=work + "/data",
           XDG_CONFIG_HOME=work + "/config")
os.makedirs(work + "/home")


def fail(message):
    print("FAIL:", message)
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(1)


imported = subprocess.run([HOST, "--importer", IMPORTER, "--import", PROJECT, "--answer", "3", "--print"],
                          capture_output=True, text=True, env=env, timeout=240)
if imported.returncode != 0:
    fail("the import failed: " + imported.stdout + imported.stderr)
first_key, zoom, in_camera = {}, None, False
for line in imported.stdout.splitlines():
    words = line.split()
    if words[0] == "layer":
        in_camera = '"KM Camera"' in line
    elif in_camera and words[0] == "value" and words[1] == "11":
        zoom = float(words[2])
    elif in_camera and words[0] == "key" and words[2].startswith("0/"):
        first_key[int(words[1])] = [float(v) for v in words[3:6]]
if zoom is None or 1 not in first_key or 0 not in first_key:
    fail("the composition has no keyed camera: " + imported.stdout)


def normalized(v):
    length = math.sqrt(sum(c * c for c in v))
    return [c / length for c in v]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


# The host's layer-to-world matrix of a camera at its position looking at its point of interest (rows are the
# camera's axes: x right, y down, z towards the point; points as row vectors), with no roll.
position, interest = first_key[1], first_key[0]
forward = normalized([interest[i] - position[i] for i in range(3)])
right = normalized(cross([0.0, 1.0, 0.0], forward))
down = cross(forward, right)
matrix = right + [0.0] + down + [0.0] + forward + [0.0] + position + [1.0]
with open(work + "/imported.comp", "w") as comp:
    comp.write("size 640 480\naspect 1 1\nrate 30\nduration 30\n")
    comp.write('layer "KM Camera"\n  kind camera\n  matrix 0 %s\n  stream 11 %r\n' %
               (" ".join(repr(v) for v in matrix), zoom))
    comp.write('layer "Title"\n  kind solid\n  color 0 0 0 0\n  effect kinemora\n  param 2 1\n  project %s\n' % PROJECT)
with open(work + "/session.script", "w") as script:
    script.write("render-engine on\nglobal-setup\nopen-project\nrender 0\nsetdown\nglobal-setdown\n")
rendered = subprocess.run([HOST, "--effect", EFFECT, "--comp", work + "/imported.comp", "--script",
                           work + "/session.script", "--out", work + "/out"], capture_output=True, text=True, env=env,
                          timeout=240)
if rendered.returncode != 0:
    fail("the effect's render failed: " + rendered.stdout + rendered.stderr)
if subprocess.run([ENGINE, PROJECT, "0", work + "/engine.png"], env=env, timeout=240).returncode != 0:
    fail("the engine did not render the project")
compared = subprocess.run(["compare", "-metric", "AE", "-fuzz", "0.4%", work + "/out/frame_0000.png",
                           work + "/engine.png", "null:"], capture_output=True, text=True)
if compared.stderr.strip() != "0":
    fail("the frame through the imported camera differs from the engine's render in %s pixels" %
         compared.stderr.strip())
shutil.rmtree(work, ignore_errors=True)
print("the frame through the imported camera is the engine's render")
