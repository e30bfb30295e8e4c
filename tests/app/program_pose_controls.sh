#!/usr/bin/env bash
# The pose positioning controls in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool, on the Animation Controls session's project: the title's pose picked in the 3D Preview, then in the
# easy strip Bunch/Spread dragged and the up arrow clicked, in the object pose window Circle Y and Spin Y chosen. Each edit is first undone with Ctrl+Z and saved, which
# must give the file of the step before, then made again and saved. Arguments: the program's path and the
# fixture's maker. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/pose.ova
"$maker" "$project" || fail "the fixture could not be written"
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"

# The title's first pose settings: what the edits change.
pose_settings() {
  awk '/^  begin AnimTrack$/ {t++} t == 1 && /^   begin AnimPose$/ {p++; inside = p == 1} /^   end AnimPose$/ {inside = 0}
       inside && ($1 == "spread" || $1 == "moveDirection" || $1 == "moveDistance") {print $1, $2, $3}' "$1"
}
save_now() {
  local before
  before=$(stat -c %Y "$project")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && [ -s "$project" ] && return 0; sleep 0.1; done
  fail "Ctrl+S did not save the project after $1"
}
undo_gives() {
  xdotool key ctrl+z
  save_now "Ctrl+Z of $2"
  [ "$(pose_settings "$project")" = "$(pose_settings "$1")" ] || fail "Ctrl+Z of $2 did not restore the file before it:
$(diff <(pose_settings "$1") <(pose_settings "$project") || true)"
}

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window pose.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
PX=$((SX + 4)) PY=$((SY + 54))
rest() { xdotool mousemove $((SX + 2)) $((SY + 300)); }
rest
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
xdotool mousemove $((SX + SW * 55 / 100)) $((SY + SH * 50 / 100)) click 1
rest
panel_menu 3
settled_change "$window_area" "$home/start.png" 1000 "$home/easy.png" || fail "the Animation Controls did not come up"
shot easy
save_now "the pick"
cp "$project" "$home/step0.ova"

# Bunch/Spread in the easy strip: pressed on its thumb at 0 (two fifths along), dragged to the right.
spread_drag() {
  local x=$((PX + 158 + 143 * 2 / 5)) y=$((PY + 16 + 20 + 24))
  xdotool mousemove $x $y mousedown 1
  for step in 10 20 30 40; do xdotool mousemove $((x + step)) $y; sleep 0.05; done
  xdotool mouseup 1
  rest
}
spread_drag
settled_change "$window_area" "$home/easy.png" 30 "$home/spread.png" || fail "Bunch/Spread changed nothing"
shot spread
undo_gives "$home/step0.ova" "Bunch/Spread"
spread_drag
save_now "Bunch/Spread"
spread=$(pose_settings "$project" | awk '$1 == "spread" {print $2}')
awk -v s="$spread" 'BEGIN {exit !(s + 0 > 0)}' || fail "Bunch/Spread saved spread '$spread'"
cp "$project" "$home/step1.ova"

# The up arrow of the move.
up_arrow() {
  xdotool mousemove $((PX + 916 + 7)) $((PY + 16 + 5 + 7)) click 1
  rest
}
up_arrow
sleep 0.5
undo_gives "$home/step1.ova" "the up arrow"
up_arrow
save_now "the up arrow"
pose_settings "$project" | grep -q '^moveDirection 90' || fail "the up arrow saved $(pose_settings "$project" | grep moveDirection)"

# Advanced: Distribute, Circle Y (the fifth of eight items) in the object pose window.
controls_click() { xdotool mousemove $((PX + $1)) $((PY + $2)) click 1; }
controls_click 90 8
sleep 0.5
save_now "Advanced"
cp "$project" "$home/step2.ova"
choose_circle_y() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_click $((110 + 154 + 50)) $((16 + 51 + 8))
  popup=$(new_window "$before") || fail "the Distribute menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot distribute-menu
  # Rows of 12 units, 2 above the first: the fifth item's middle is 56 of 100.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 56 / 100)) click 1
  window_gone "$popup" || fail "the Distribute menu stayed open"
  rest
}
distribution() {
  awk '/^  begin AnimTrack$/ {t++} t == 1 && /^   begin AnimPose$/ {p++; inside = p == 1} /^   end AnimPose$/ {inside = 0}
       inside && $1 == "distributeType" {print $2}' "$1"
}
choose_circle_y
sleep 0.5
xdotool key ctrl+z
save_now "Ctrl+Z of Circle Y"
[ "$(distribution "$project")" = "$(distribution "$home/step2.ova")" ] || fail "Ctrl+Z of Circle Y left $(distribution "$project")"
choose_circle_y
save_now "Circle Y"
[ "$(distribution "$project")" = "\"CircleY\"" ] || fail "Circle Y saved $(distribution "$project")"

cp "$project" "$home/step3.ova"

# The Action menu of the pose actions: Spin Y, the seventh of thirteen items.
choose_spin_y() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_click $((110 + 659 + 60)) $((16 + 39 + 8))
  popup=$(new_window "$before") || fail "the Action menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot action-menu
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 80 / 160)) click 1
  window_gone "$popup" || fail "the Action menu stayed open"
  rest
}
action() {
  awk '/^  begin AnimTrack$/ {t++} t == 1 && /^   begin AnimPose$/ {p++; inside = p == 1} /^   end AnimPose$/ {inside = 0}
       inside && $1 == "actionType" {print $2}' "$1"
}
choose_spin_y
sleep 0.5
xdotool key ctrl+z
save_now "Ctrl+Z of Spin Y"
[ "$(action "$project")" = "$(action "$home/step3.ova")" ] || fail "Ctrl+Z of Spin Y left $(action "$project")"
choose_spin_y
save_now "Spin Y"
[ "$(action "$project")" = "\"PoseSpin\"" ] || fail "Spin Y saved $(action "$project")"

file_menu "$setup" "$EXIT"
exit_answering_no
