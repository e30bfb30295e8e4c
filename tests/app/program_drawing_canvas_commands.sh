#!/usr/bin/env bash
# The Object Drawing canvas's commands that reach beyond it, in the program on the private Xvfb display
# (scripts/with-xvfb.sh), driven with xdotool: a one-letter title from the Text tool, saved; its outline picked
# with the Arrow's curve selection, a double click on the transform box's corner opens the "Transform" window,
# scale 200 and OK: saved again, the outline is twice as wide and as high. Then with the Arrow's object
# selection a double click on the title opens the 3D Text window again.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go there.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The Object Drawing shelf's row of sub-tools stands under its tools; the Arrow's are object, curve and point
# selection.
sub_tool_button() { xdotool mousemove $((SX + 9 + $1 + 12)) $((SY + 111)) click 1; }
ARROW_OBJECTS=5 ARROW_CURVES=$((5 + 24))
# The width and height of the first text outline the saved project $1 holds.
outline_size() {
  awk '/^ *begin ProfileT$/ {inside = 1} inside && $1 == "p" {
         if (!seen || $3 < x0) x0 = $3; if (!seen || $3 > x1) x1 = $3
         if (!seen || $4 < y0) y0 = $4; if (!seen || $4 > y1) y1 = $4; seen = 1 }
       /^ *end ProfileT$/ {inside = 0}
       END {printf "%.3f %.3f", x1 - x0, y1 - y0}' "$1"
}

start_empty_project
panel_menu 6
settled_change "$window_area" "$home/start.png" 1000 "$home/drawing.png" || fail "Object Drawing did not come up"
open_text_window
xdotool type --delay 40 "I"
text_ok
window_gone "$text_window" || fail "OK did not close the 3D Text window"
xdotool mousemove $((SX + 300)) $((SY + 500))
settled_change "$window_area" "$home/drawing.png" 1000 "$home/title.png" || fail "the canvas shows no title"
save_as "$home/titles/before.ova"
read -r width height <<<"$(outline_size "$home/titles/before.ova")"
[ "$width" != 0.000 ] || fail "the saved project holds no text outline"

# The title "I" stands at the Text tool's click: its outline's left edge at 147, its box's lower right corner at
# 165, 480 in the set-up window.
shelf_button 5
sub_tool_button $ARROW_CURVES
xdotool mousemove $((SX + 147)) $((SY + 419)) click 1
settled_shot "$window_area" "$home/picked.png" || fail "the canvas never settled after the pick"
xdotool mousemove $((SX + 165)) $((SY + 480)) click --repeat 2 --delay 80 1
transform=$(find_window Transform) || fail "a double click on the box's corner opened no Transform window"
shot transform
# The scale's X field has the focus; the scale is locked, so Y follows.
xdotool type --delay 20 "200"
xdotool key Tab
eval "$(xdotool getwindowgeometry --shell "$transform")"
xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 20)) click 1
window_gone "$transform" || fail "OK left the Transform window open"
save_as "$home/titles/after.ova"
read -r new_width new_height <<<"$(outline_size "$home/titles/after.ova")"
doubled() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(b > 1.99 * a && b < 2.01 * a)}'; }
if ! doubled "$width" "$new_width" || ! doubled "$height" "$new_height"; then
  fail "scaled by 200% the outline is $new_width by $new_height, not twice $width by $height"
fi
shot scaled

# Twice as wide about its middle, the outline's left edge now stands at 136.
sub_tool_button $ARROW_OBJECTS
xdotool mousemove $((SX + 150)) $((SY + 440)) click --repeat 2 --delay 80 1
find_window "3D Text" >/dev/null || fail "a double click on the title opened no 3D Text window"
shot text-window
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the Transform window scaled the outline from $width x $height to $new_width x $new_height; a double click" \
  "on the title opened its 3D Text window"
