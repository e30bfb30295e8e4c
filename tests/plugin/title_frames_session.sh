#!/bin/bash
# Frames 0, 12 and 24 of the title project rendered onto a 640 x 480 layer by the effect inside km-testhost,
# then again after the host project was saved and reopened, each held against the application's own render of
# the project at that frame (project_frame_render): not one pixel may differ by more than 0.4 %.
# Arguments: km-testhost, the effect library, project_frame_render, the fixture folder.
set -euo pipefail
testhost=$1 effect=$2 engine=$3 data=$4
work=$(mktemp -d /tmp/kinemora-testhost-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$work/session.script" <<'STEPS'
global-setup
params-setup
open-project
render 0 12 24
flatten title.flat
setdown
resetup title.flat
render 12
setdown
global-setdown
STEPS
"$testhost" --effect "$effect" --comp "$data/title.comp" --script "$work/session.script" --out "$work/out" \
  > "$work/log.txt" || { cat "$work/log.txt"; fail "the test host's session failed"; }
cp "$work/out/frame_0012.png" "$work/reopened_0012.png"

# The frames of the first run are overwritten by the reopened project's frame 12: run the first part again.
cat > "$work/first.script" <<'STEPS'
render-engine on
global-setup
open-project
render 0 12 24
setdown
global-setdown
STEPS
"$testhost" --effect "$effect" --comp "$data/title.comp" --script "$work/first.script" --out "$work/out" \
  > "$work/log2.txt" || { cat "$work/log2.txt"; fail "the render-engine session failed"; }

[ "$(head -c 4 "$work/out/title.flat")" = FLAT ] || fail "the saved host project holds no flat data"
for frame in 0 12 24; do
  picture=$(printf '%s/out/frame_%04d.png' "$work" "$frame")
  [ "$(identify -format '%wx%h' "$picture")" = 640x480 ] || fail "frame $frame is $(identify -format '%wx%h' "$picture")"
  "$engine" "$data/title_640x480.ova" "$frame" "$work/engine_$frame.png" || fail "the engine did not render frame $frame"
  differing=$(compare -metric AE -fuzz 0.4% "$picture" "$work/engine_$frame.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "frame $frame differs from the engine's render in $differing pixels"
done
differing=$(compare -metric AE -fuzz 0.4% "$work/reopened_0012.png" "$work/engine_12.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the reopened project's frame 12 differs in $differing pixels"
# The title is drawn at all: its alpha covers part of the frame, not none and not all.
opaque=$(convert "$work/out/frame_0012.png" -alpha extract -threshold 50% -format '%[fx:mean]' info:)
awk -v m="$opaque" 'BEGIN { exit !(m > 0.02 && m < 0.9) }' || fail "the title covers $opaque of the frame"
echo "frames 0, 12, 24 and the reopened frame 12 match the engine's renders"
