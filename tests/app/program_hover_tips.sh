#!/usr/bin/env bash
# Pointing at the 3D Preview's controls only shows their tips, on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool: on a new empty project the pointer rests on the camera menu, the lens menu, the Light Mode
# button and the shading button, then leaves them; the main view below the camera bar still shows what it showed
# before (the main camera's frame and the floor), and the tip of the camera menu showed while the pointer was on
# it. Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The camera bar's menus stand 5 pixels into the bar, the bar under the shelf; the middles in the set-up window.
CAMERA_MENU_X=80 LENS_MENU_X=215 CAMERA_BAR_Y=106
PREVIEW_LIGHT_MODE=$((5 + 24)) PREVIEW_SHADING=$((PREVIEW_DOLLY + 2 * 24 + 10 + 2 * 24 + 10))
# Rests the pointer on a point for a while, as a user reading a tip does.
rest_on() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousemove $(($1 + 1)) "$2"
  sleep 1.5
}
pointer_away() { xdotool mousemove $((SX + 2)) $((SY + 300)); }

start_empty_project
# The lower part of the main view: the floor and the sides of the main camera's frame, far from the tips.
view_area="${SW}x300+$SX+$((SY + 420))"
pointer_away
settled_shot "$view_area" "$home/before.png" || fail "the main view never settled"
shot before-hover

windows_before=$(visible_count)
rest_on $((SX + CAMERA_MENU_X)) $((SY + CAMERA_BAR_Y))
wait_count $((windows_before + 1)) || fail "resting on the camera menu showed no tip"
shot camera-menu-tip
for point in "$((SX + LENS_MENU_X)) $((SY + CAMERA_BAR_Y))" \
  "$((SX + 9 + PREVIEW_LIGHT_MODE + 12)) $((SY + 54 + 5 + 18))" \
  "$((SX + 9 + PREVIEW_SHADING + 12)) $((SY + 54 + 5 + 18))"; do
  # shellcheck disable=SC2086
  rest_on $point
done
pointer_away
settled_shot "$view_area" "$home/after.png" || fail "the main view never settled after the pointer left"
shot after-hover
changed=$(differing "$home/before.png" "$home/after.png")
[ "$changed" -lt 50 ] || fail "pointing at the camera bar and the shelf changed $changed pixels of the main view"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the tips showed and the main view stayed as it was"
