#!/usr/bin/env bash
# The 3D Preview shows the title a user types, on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: a first run opens an empty scene and keeps a screenshot of the main view's middle; a second run chooses
# "Create 3D Text", types "Kinemora" and presses OK, and the same area of the screen then differs from the empty
# scene's. Arguments: the program's path. With KINEMORA_SHOTS set, the screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The middle of the set-up window, where the new workspace puts the 3D Preview's main view and the main camera
# sees the title, as a crop geometry.
preview_area() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((WIDTH * 11 / 20))x$((HEIGHT * 3 / 10))+$((X + WIDTH * 3 / 10))+$((Y + HEIGHT * 7 / 20))"
}
stop_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

XDG_CURRENT_DESKTOP="" "$program" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The empty scene.
xdotool mousemove $((X + 145)) $((Y + 187)) click 1
setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
xdotool mousemove 0 0
area=$(preview_area "$setup")
settled_shot "$area" "$home/empty.png" || fail "the 3D Preview of the empty scene never settled"
shot empty-scene
stop_program

XDG_CURRENT_DESKTOP="" "$program" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared the second time"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "Create 3D Text"
xdotool mousemove $((X + 145)) $((Y + 30)) click 1
text_window=$(find_window "3D Text") || fail "Create 3D Text opened no 3D Text window"
eval "$(xdotool getwindowgeometry --shell "$text_window")"
xdotool mousemove $((X + 450)) $((Y + 150)) click 1
xdotool type --delay 40 "Kinemora"
# OK: the top button at the right edge.
xdotool mousemove $((X + WIDTH - 45)) $((Y + 15)) click 1
window_gone "$text_window" || fail "OK did not close the 3D Text window"
setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
xdotool mousemove 0 0
[ "$(preview_area "$setup")" = "$area" ] || fail "the set-up window stands elsewhere the second time"
# The views may paint the empty floor first and the letters at the next idle walk: the area is watched until it
# settles on a picture other than the empty scene's.
changed=0
for _ in $(seq 1 20); do
  settled_shot "$area" "$home/title.png" || fail "the 3D Preview of the title never settled"
  changed=$(differing "$home/empty.png" "$home/title.png")
  [ "$changed" -gt 500 ] && break
done
shot title-scene
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/empty.png" "$home/title.png" "$KINEMORA_SHOTS/"; fi
[ "$changed" -gt 500 ] || fail "the 3D Preview shows no title: $changed pixels differ from the empty scene"
stop_program
echo "the 3D Preview shows the typed title ($changed pixels differ from the empty scene)"
