#!/usr/bin/env bash
# The 3D Preview's camera menu picked as a user does, on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool: the button pressed on the camera menu opens its list at once; held and dragged down onto "Top
# Camera" and let go there, the view shows the top camera and the bar names it.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The camera menu's middle in the set-up window; its list holds nine cameras, "Top Camera" the eighth. A list's
# rows are 12 dialog units high with 2 above the first and 2 below the last.
CAMERA_MENU_X=80 CAMERA_BAR_Y=106 ROWS=9 TOP_CAMERA_ROW=7

start_empty_project
view_area="${SW}x300+$SX+$((SY + 420))"
bar_area="150x16+$((SX + 10))+$((SY + CAMERA_BAR_Y - 8))"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$view_area" "$home/view-before.png" || fail "the main view never settled"
area_shot "$bar_area" "$home/bar-before.png"

before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove $((SX + CAMERA_MENU_X)) $((SY + CAMERA_BAR_Y)) mousedown 1
# The list opens on the press: the button is still held here.
wait_count $(($(echo "$before" | wc -l) + 1)) || fail "pressing the camera menu opened no list"
list=""
for _ in $(seq 1 50); do
  for window in $(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$HEIGHT" -gt 100 ] && list=$window
  done
  [ -n "$list" ] && break
  sleep 0.1
done
[ -n "$list" ] || fail "the list of cameras did not open while the button was held"
eval "$(xdotool getwindowgeometry --shell "$list")"
units=$((4 + 12 * ROWS))
row_y=$((Y + (2 + 12 * TOP_CAMERA_ROW + 6) * HEIGHT / units))
for step in 1 2 3 4; do
  xdotool mousemove $((X + WIDTH / 2)) $((SY + CAMERA_BAR_Y + (row_y - SY - CAMERA_BAR_Y) * step / 4))
done
shot held-on-top-camera
xdotool mouseup 1
window_gone "$list" || fail "letting go on \"Top Camera\" left the list open"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$view_area" "$home/view-before.png" 2000 "$home/view-after.png" ||
  fail "the view did not change to the top camera"
area_shot "$bar_area" "$home/bar-after.png"
[ "$(differing "$home/bar-before.png" "$home/bar-after.png")" -gt 20 ] || fail "the camera bar still names the camera it named"
shot top-camera
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "pressed, dragged onto \"Top Camera\" and let go: the view and its bar show the top camera"
