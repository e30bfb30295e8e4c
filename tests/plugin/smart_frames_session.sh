#!/bin/bash
# The title through smart rendering inside km-testhost: frame 12 in 8-bit, 16-bit and float worlds, at full size
# and at half size, and composited onto a picture layer with "Composite On Original". Every picture is held
# against a real oracle: the application's own render of the project at that size (project_frame_render), the
# 8-bit picture for the deeper ones, and ImageMagick's Over for the composite; not one pixel may differ by more
# than 0.4 % (one step of 255). A layer as a material's image map is held against the application's render of
# the picture as an image file.
# Arguments: km-testhost, the effect library, project_frame_render, the fixture folder.
set -euo pipefail
testhost=$1 effect=$2 engine=$3 data=$4
work=$(mktemp -d /tmp/kinemora-smart-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }
differing() { compare -metric AE -fuzz 0.4% "$1" "$2" null: 2>&1 || true; }

# Runs one session: the composition, the name of its run, then the host's settings before global set-up.
run() {
  local comp=$1 name=$2; shift 2
  { echo "render-engine on"; for setting in "$@"; do echo "$setting"; done
    printf 'global-setup\nopen-project\nrender 12\nsetdown\nglobal-setdown\n'; } > "$work/$name.script"
  "$testhost" --effect "$effect" --comp "$comp" --script "$work/$name.script" --out "$work/$name" \
    > "$work/$name.log" || { cat "$work/$name.log"; fail "the $name session failed"; }
}

run "$data/title.comp" argb8 "smart on" "format argb8"
run "$data/title.comp" argb16 "smart on" "format argb16"
run "$data/title.comp" argb32f "smart on" "format argb32f"
run "$data/title.comp" half "smart on" "downsample 1 2"

"$engine" "$data/title_640x480.ova" 12 "$work/engine.png" || fail "the engine did not render frame 12"
"$engine" "$data/title_640x480.ova" 12 "$work/engine_half.png" 320 240 || fail "the engine did not render at half size"
[ "$(differing "$work/argb8/frame_0012.png" "$work/engine.png")" = 0 ] || fail "the smart 8-bit frame differs from the engine's"
for depth in argb16 argb32f; do
  [ "$(identify -format '%z' "$work/$depth/frame_0012.png")" = 16 ] || fail "the $depth frame was not written in 16 bits"
  [ "$(differing "$work/$depth/frame_0012.png" "$work/argb8/frame_0012.png")" = 0 ] || fail "the $depth frame differs from the 8-bit one"
done
[ -s "$work/argb32f/frame_0012.f32" ] || fail "the float world was not dumped"
[ "$(identify -format '%wx%h' "$work/half/frame_0012.png")" = 320x240 ] || fail "the half-size frame has the wrong size"
[ "$(differing "$work/half/frame_0012.png" "$work/engine_half.png")" = 0 ] || fail "the half-size frame differs from the engine's half-size render"

# Composite On Original over an opaque picture layer, smart in each depth and without smart rendering.
convert -size 640x480 gradient:'#2060c0-#e0a040' -alpha off "$work/layer.png"
cat > "$work/composite.comp" <<COMP
size 640 480
aspect 1 1
rate 24
duration 48
layer "Plate"
  kind picture
  picture layer.png
  effect kinemora
  param 39 1
  project $data/title_640x480.ova
COMP
for depth in argb8 argb16 argb32f; do
  run "$work/composite.comp" "composite_$depth" "smart on" "format $depth"
  composite -compose Over "$work/$depth/frame_0012.png" "$work/layer.png" "$work/over_$depth.png"
  [ "$(differing "$work/composite_$depth/frame_0012.png" "$work/over_$depth.png")" = 0 ] ||
    fail "the $depth composite differs from the render over the layer"
done
run "$work/composite.comp" composite_plain
[ "$(differing "$work/composite_plain/frame_0012.png" "$work/over_argb8.png")" = 0 ] ||
  fail "the non-smart composite differs from the render over the layer"

# Through the composition's camera: the application's render of the project whose camera has the host camera's
# transform in scene conventions and the field of view of its zoom (worked out here independently) is the
# oracle.
cat > "$work/camera.comp" <<COMP
size 640 480
aspect 1 1
rate 24
duration 48
layer "Title"
  kind solid
  color 0 0 0 0
  effect kinemora
  param 2 1
  project $data/title_640x480.ova
layer "Camera 1"
  kind camera
  matrix 0  0.96592583 0 0.25881905 0  0 1 0 0  -0.25881905 0 0.96592583 0  610 200 -1100 1
  stream 11 1000
COMP
run "$work/camera.comp" camera "smart on"
read -r -a placement < <(python3 - <<'PY'
import math
host = [[0.96592583, 0, 0.25881905, 0], [0, 1, 0, 0], [-0.25881905, 0, 0.96592583, 0], [610, 200, -1100, 1]]
w, h, zoom = 640, 480, 1000
m = [row[:] for row in host]
m[3][0] -= w / 2; m[3][1] = h / 2 - m[3][1]; m[3][2] = -m[3][2]
for r, c in ((0, 1), (0, 2), (1, 0), (2, 0)):
    m[r][c] = -m[r][c]
fov = 2 * math.degrees(math.atan2(w * 0.5, zoom))
print(repr(fov), *[repr(v) for row in m for v in row])
PY
)
"$engine" "$data/title_640x480.ova" 12 "$work/engine_camera.png" 640 480 --camera "${placement[@]}" ||
  fail "the engine did not render through the placed camera"
# The camera reaches the renderer along two roads (the host's matrix converted in the effect, the numbers given
# on the engine's command line), which may round its last bits apart: a few pixels of the self-shadowed creases
# may then flip, never more than 1 in 2000.
camera_differing=$(differing "$work/camera/frame_0012.png" "$work/engine_camera.png")
[ "$camera_differing" -le 150 ] ||
  fail "the frame through the composition's camera differs from the engine's render in $camera_differing pixels"
[ "$(differing "$work/camera/frame_0012.png" "$work/argb8/frame_0012.png")" != 0 ] ||
  fail "the composition's camera changed nothing"
# A layer as the picture of a material: the title's colour channel takes the image map "|ExtMap1", which layer
# map 1 fills with a picture layer. The oracle is the application's render of the same project whose image map
# is that picture as a file, the same way up.
python3 - "$data/title_640x480.ova" "$work" "$data/layer_map.png" <<'PY'
import sys
project, work, picture = sys.argv[1:]
text = open(project).read()
start = text.index("     begin ShaderGradient 0")
end = text.index("     end ShaderGradient\n") + len("     end ShaderGradient\n")
for name, image in (("layer_map", "|ExtMap1"), ("file_map", picture)):
    shader = '     begin ShaderImage 0\n      image "%s"\n     end ShaderImage\n' % image
    open("%s/%s.ova" % (work, name), "w").write(text[:start] + shader + text[end:])
PY
cat > "$work/layer_map.comp" <<COMP
size 640 480
aspect 1 1
rate 24
duration 48
layer "Title"
  kind solid
  color 0 0 0 0
  effect kinemora
  layer-param 7 $data/layer_map.png
  project $work/layer_map.ova
COMP
run "$work/layer_map.comp" layer_map
"$engine" "$work/file_map.ova" 12 "$work/engine_file_map.png" || fail "the engine did not render the file-mapped title"
[ "$(differing "$work/layer_map/frame_0012.png" "$work/engine_file_map.png")" = 0 ] ||
  fail "the title mapped with layer map 1 differs from the engine's render of the picture as a file"
[ "$(differing "$work/layer_map/frame_0012.png" "$work/argb8/frame_0012.png")" != 0 ] ||
  fail "layer map 1 changed nothing"
echo "smart frames in three depths, at half size, composited and through the composition's camera and a layer map match their oracles"
