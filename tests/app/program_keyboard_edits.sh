#!/usr/bin/env bash
# Editing objects by keyboard in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: an empty scene, Ctrl+P for a sphere, Ctrl+D to duplicate it, then File > Save Scene As; Delete takes
# the copy away and Ctrl+Z brings it back before a save; Delete again and Ctrl+S saves, and a save clears the
# undo history, so Ctrl+Z after it brings nothing back. Each saved project is read for the spheres it holds. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/edits.ova

# The spheres a saved project holds: one object block per sphere.
spheres() { grep -A1 '^ *begin ObjectP$' "$project" | grep -c '^ *name "Primitive\.' || true; }
# Waits (at most 15 s) until the project exists and holds $1 spheres.
wait_spheres() {
  for _ in $(seq 1 150); do
    [ -s "$project" ] && [ "$(spheres)" = "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  return 1
}
# Ctrl+S writes the same project again: the next save is seen by its content, so nothing waits on the clock.
save_and_expect() {
  xdotool key ctrl+s
  wait_spheres "$1" || fail "after $2 the saved project holds $(spheres) spheres, not $1"
}
# Ctrl+S where the project may hold what it held: the save is seen by the file's time.
save_again_and_expect() {
  local before
  before=$(stat -c %Y "$project")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
  [ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the project after $2"
  wait_spheres "$1" || fail "after $2 the saved project holds $(spheres) spheres, not $1"
}

XDG_CURRENT_DESKTOP= "$program" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "Create an Empty Scene"
xdotool mousemove $((X + 145)) $((Y + 187)) click 1
setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+p ctrl+d
shot sphere-and-copy

# File > Save Scene As: Ctrl+Shift+S is not a key of the set-up window.
file_menu "$setup" $SAVE_AS
opened_window >/dev/null || fail "Save Scene As showed no file dialog"
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$project"
xdotool key Return
wait_spheres 2 || fail "Ctrl+P and Ctrl+D saved $(spheres) spheres, not 2"
setup=$(find_window edits.ova) || fail "the saved scene did not name the window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))

xdotool key Delete
xdotool key ctrl+z
save_again_and_expect 2 "Delete and Ctrl+Z"
shot undone
xdotool key Delete
save_and_expect 1 Delete
shot deleted
xdotool key ctrl+z
save_again_and_expect 1 "Ctrl+Z after a save"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Ctrl+P made a sphere, Ctrl+D copied it, Delete removed the copy, Ctrl+Z brought it back until a save"
