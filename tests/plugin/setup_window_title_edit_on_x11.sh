#!/usr/bin/env bash
# The user's edit in the set-up window reaches the host's next frame, on the private Xvfb display: "Click To Edit"
# in km-testhost's effect-controls panel opens the application's set-up window over the title layer; a double
# click on the title in the 3D Preview opens its 3D Text window, where the user types "WAVE" over the text and
# presses OK, then OK closes the set-up window. The host renders frame 12 and flattens the project: the frame
# matches the application's own render of the flattened project, which holds the new text, and differs from the
# render of the project as it was; the host reopening the flat data renders the engine's picture exactly.
# Arguments: km-testhost, the effect library, project_frame_render, the fixture folder. With KINEMORA_SHOTS set,
# screenshots go there.
set -euo pipefail
testhost=$1 effect=$2 engine=$3 data=$4
# shellcheck source=../app/x11_session_helpers.sh
source "$(dirname "$0")/../app/x11_session_helpers.sh"
private_home

cat > "$home/session.script" <<'STEPS'
global-setup
params-setup
open-project
click 1 20 20
release 1 20 20
render 12
flatten edited.flat
setdown
global-setdown
STEPS
"$testhost" --effect "$effect" --comp "$data/title.comp" --script "$home/session.script" --out "$home/out" \
  > "$home/log.txt" 2>&1 &
pid=$!
setup=$(find_window Untitled) || { cat "$home/log.txt"; fail "the release on Click To Edit opened no set-up window"; }
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
xdotool mousemove $((SX + 2)) $((SY + SH - 2))
settled_shot "${SW}x${SH}+$SX+$SY" "$home/setup.png" || fail "the set-up window never painted"
shot setup-window

# The title's first letter stands left of the 3D Preview's middle.
xdotool mousemove $((SX + 158)) $((SY + 425)) click --repeat 2 --delay 80 1
text_window=$(find_window "3D Text") || fail "a double click on the title opened no 3D Text window"
eval "$(xdotool getwindowgeometry --shell "$text_window")"
text_editor_click
xdotool key ctrl+a
xdotool type --delay 40 "WAVE"
shot text-typed
text_ok
window_gone "$text_window" || fail "OK did not close the 3D Text window"
settled_change "${SW}x${SH}+$SX+$SY" "$home/setup.png" 200 "$home/edited.png" ||
  fail "the 3D Preview did not show the edited title"
shot edited
# OK, at the left end of the set-up window's top row.
xdotool mousemove --window "$setup" 34 10 click 1
for _ in $(seq 1 300); do alive || break; sleep 0.1; done
alive && fail "the test host still runs after OK"
wait "$pid" || { cat "$home/log.txt"; fail "the test host's session failed"; }
pid=""

# The flat data: an 8-byte header, then the project text ending in a NUL.
[ "$(head -c 4 "$home/out/edited.flat")" = FLAT ] || fail "the flattened project holds no flat data"
tail -c +9 "$home/out/edited.flat" | tr -d '\000' > "$home/edited.ova"
# The characters of the project's first text block (the title's; its editor's copy follows it).
text=$(awk '/^ *begin TextBlock$/ {blocks++} blocks == 1 && /^ *Char [0-9]+$/ {printf "%c", $2}' "$home/edited.ova")
[ "$text" = WAVE ] || fail "the flattened project's text is \"$text\", not WAVE"
"$engine" "$home/edited.ova" 12 "$home/engine_edited.png" || fail "the engine did not render the flattened project"
"$engine" "$data/title_640x480.ova" 12 "$home/engine_before.png" || fail "the engine did not render the first project"
changed=$(compare -metric AE -fuzz 0.4% "$home/out/frame_0012.png" "$home/engine_before.png" null: 2>&1 || true)
[ "$changed" -gt 1000 ] || fail "the next frame differs from the unedited title in only $changed pixels"
# The project file keeps outline and bevel points to six digits, so the letters read back from it differ from the
# live ones by a sliver inside the A (64 pixels): at most 0.05 % of the frame may differ.
differing=$(compare -metric AE -fuzz 0.4% "$home/out/frame_0012.png" "$home/engine_edited.png" null: 2>&1 || true)
[ "$differing" -le 153 ] ||
  fail "the next frame differs from the engine's render of the flattened project in $differing pixels"

# The host reopening the flattened project renders exactly what the engine renders of it.
cat > "$home/reopen.script" <<'STEPS'
render-engine on
global-setup
resetup edited.flat
render 12
setdown
global-setdown
STEPS
KINEMORA_DISPLAY=headless "$testhost" --effect "$effect" --comp "$data/title.comp" --script "$home/reopen.script" \
  --out "$home/out" > "$home/reopen-log.txt" 2>&1 || { cat "$home/reopen-log.txt"; fail "reopening the flat data failed"; }
differing=$(compare -metric AE -fuzz 0.4% "$home/out/frame_0012.png" "$home/engine_edited.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the reopened flattened project differs from the engine's render in $differing pixels"
echo "the title edited in the set-up window reached the next frame and the flattened project"
