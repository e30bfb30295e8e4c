#!/usr/bin/env bash
# Editing objects by keyboard in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: an empty scene, Ctrl+P for a sphere, Ctrl+D to duplicate it, then File > Save Scene As; Delete takes
# the copy away and Ctrl+S saves; Ctrl+Z brings it back and Ctrl+S saves again. Each saved project is read for
# the spheres it holds. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
home=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config
mkdir -p "$XDG_CONFIG_HOME" "$home/titles"
project=$home/titles/edits.ova

fail() { echo "$*" >&2; exit 1; }
shot() { [ -n "${KINEMORA_SHOTS:-}" ] && import -window root "$KINEMORA_SHOTS/$1.png" || true; }
# The visible window whose title is exactly $1 (and, when given, of the size $2), waited for (at most 30 s).
find_window() {
  local found
  for _ in $(seq 1 300); do
    for found in $(timeout 5 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null || true); do
      if [ -z "${2:-}" ] || [ "$(xdotool getwindowgeometry "$found" | awk '/Geometry/ {print $2}')" = "$2" ]; then
        echo "$found"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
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

# File > Save Scene As, the fifth row of the File menu: Ctrl+Shift+S is not a key of the set-up window.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove $((X + 18)) $((Y + 10)) click 1
popup=""
for _ in $(seq 1 100); do
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  [ -n "$popup" ] && break
  sleep 0.1
done
[ -n "$popup" ] || fail "the File menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 72 / 160)) click 1
file_dialog=""
for _ in $(seq 1 100); do
  file_dialog=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  [ -n "$file_dialog" ] && [ "$file_dialog" != "$popup" ] && break
  sleep 0.1
done
[ -n "$file_dialog" ] || fail "Save Scene As showed no file dialog"
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$project"
xdotool key Return
wait_spheres 2 || fail "Ctrl+P and Ctrl+D saved $(spheres) spheres, not 2"
setup=$(find_window edits.ova) || fail "the saved scene did not name the window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))

xdotool key Delete
save_and_expect 1 Delete
shot deleted
xdotool key ctrl+z
save_and_expect 2 Ctrl+Z
shot undone

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Ctrl+P made a sphere, Ctrl+D copied it, Delete removed the copy and Ctrl+Z brought it back"
