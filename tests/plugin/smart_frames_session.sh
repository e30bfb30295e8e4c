#!/bin/bash
# The title through smart rendering inside km-testhost: frame 12 in 8-bit, 16-bit and float worlds, at full size
# and at half size, and composited onto a picture layer with "Composite On Original". Every picture is held
# against a real oracle: the application's own render of the project at that size (project_frame_render), the
# 8-bit picture for the deeper ones, and ImageMagick's Over for the composite; not one pixel may differ by more
# than 0.4 % (one step of 255).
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
echo "smart frames in three depths, at half size and composited match their oracles"
