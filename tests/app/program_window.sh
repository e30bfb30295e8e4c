#!/usr/bin/env bash
# The program as the user starts it asks how to start; the empty scene opens the set-up window, which stays open
# until it is closed: run on the private Xvfb display (scripts/with-xvfb.sh), with the program's path as the
# argument.
set -euo pipefail
program=$1
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data HOME=$data "$program" &
pid=$!
dialog=""
for _ in $(seq 1 100); do
  dialog=$(xdotool search --onlyvisible --name '^Kinemora$' 2>/dev/null | head -1 || true)
  [ -n "$dialog" ] && [ "$(xdotool getwindowgeometry "$dialog" | awk '/Geometry/ {print $2}')" = 294x286 ] && break
  dialog=""
  kill -0 "$pid" 2>/dev/null || { echo "the program ended without asking how to start" >&2; exit 1; }
  sleep 0.2
done
[ -n "$dialog" ] || { echo "no start-up dialog appeared" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "Create an Empty Scene"
xdotool mousemove $((X + 145)) $((Y + 187)) click 1
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Untitled$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the program ended without opening the set-up window" >&2; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "no set-up window appeared" >&2; exit 1; }
xwininfo -id "$window" | grep -q "Map State: IsViewable" || { echo "the set-up window is not shown" >&2; exit 1; }
width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
[ "$width" -ge 400 ] || { echo "the set-up window is only $width pixels wide" >&2; exit 1; }
# It stays open while the user works.
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "the set-up window closed by itself" >&2; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "the set-up window opened and stayed open"
