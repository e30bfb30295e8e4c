#!/usr/bin/env bash
# The Shape tool of the Object Drawing panel on the private Xvfb display (scripts/with-xvfb.sh), dragged with the
# mouse held down as a user draws: a new empty project, Panel > Object Drawing, a one-letter title from the Text
# tool to draw into, then the Shape tool's first sub-tool, the square, dragged down and right and then up and left.
# Each square is as wide as its drag, keeps its press corner and grows the way the drag went; the canvas maps the
# pixels to the outline and the transform box back to pixels, so the new square's marks (its red box and corner
# handles, 3 pixels past the corners) must stand where the drag says.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go there.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

DRAWING_SHAPE=$((5 + 4 * 24))

# A drag with the mouse held down, moving in steps, from ($1, $2) to ($3, $4) in the set-up window.
drag() {
  xdotool mousemove $((SX + $1)) $((SY + $2)) mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((SX + $1 + ($3 - $1) * step / 4)) $((SY + $2 + ($4 - $2) * step / 4))
  done
  xdotool mouseup 1
  xdotool mousemove $((SX + 2)) $((SY + 300))
}
# The box, as left right top bottom in the set-up window, of the red marks that the picture $2 shows and $1 not.
new_red_box() {
  channel_above "$1" 0 1 2 30 "$home/red-before.png"
  channel_above "$2" 0 1 2 30 "$home/red-after.png"
  convert "$home/red-after.png" "$home/red-before.png" -compose minus_src -composite "$home/red-new.png"
  IFS='x+' read -r bw bh bx by <<<"$(convert "$home/red-new.png" -format '%@' info:)"
  echo "$bx $((bx + bw - 1)) $by $((by + bh - 1))"
}
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
# Drags the square from ($1, $2) to ($3, $4) and checks its marks against the picture before, left in $5.
square_drag() {
  local side left right bottom
  drag "$@"
  settled_change "$window_area" "$5" 200 "$home/after.png" || fail "the drag from $1,$2 to $3,$4 drew nothing"
  read -r left right _ bottom <<<"$(new_red_box "$5" "$home/after.png")"
  side=$(($3 > $1 ? $3 - $1 : $1 - $3))
  # The square hangs from the press corner's row when dragged down, stands on it when dragged up.
  local x0=$(($3 > $1 ? $1 : $1 - side)) y1=$(($4 > $2 ? $2 + side : $2))
  near "$left" $((x0 - 3)) && near "$right" $((x0 + side + 3)) && near "$bottom" $((y1 + 3)) ||
    fail "the drag from $1,$2 to $3,$4 marked $left..$right down to $bottom, not $x0..$((x0 + side)) down to $y1"
  cp "$home/after.png" "$5"
}

start_empty_project
panel_menu 6
settled_change "$window_area" "$home/start.png" 1000 "$home/drawing.png" || fail "Object Drawing did not come up"

# The Shape tool draws into the selected object's outline: a title "I" made with the Text tool is the one here.
open_text_window
xdotool type --delay 40 "I"
xdotool mousemove $((X + WIDTH - 45)) $((Y + 15)) click 1
window_gone "$text_window" || fail "OK did not close the 3D Text window"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$window_area" "$home/drawing.png" 1000 "$home/shapes.png" || fail "the canvas shows no title"
shot title

shelf_button $DRAWING_SHAPE
square_drag 100 400 180 460 "$home/shapes.png"
shot first-square
square_drag 330 470 270 420 "$home/shapes.png"
shot second-square
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "dragged two squares where the drags said"
