#!/usr/bin/env bash
# The pose positioning and warp controls in the program on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool, on a title of five blocks with a warp track under it: the Animation Controls tab dragged onto the
# workspace's bottom edge, so that the panel stands below the 3D Preview; the title's pose picked in the preview,
# then in the easy strip Bunch/Spread dragged, Shuffle Mix 2 chosen and the up arrow clicked, in the object pose
# window Circle Y and Spin Y chosen; the warp track's pose picked in the Animation Timeline, Twist From Center
# chosen and Warp Amount dragged. Each edit changes the 3D Preview's picture; it is first undone with Ctrl+Z and
# saved, which must give the file of the step before, then made again and saved. Last the warp's pose is labelled
# with Edit > Edit Segment Label. Arguments: the program's path and the fixture's maker. With KINEMORA_SHOTS set,
# screenshots go to that folder.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/pose.ova
"$maker" "$project" --warp || fail "the fixture could not be written"
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"

# Field $2 of pose $3 (1 the first) of track $1 (1 the title, 2 its warp track) in project file $4.
pose_field() {
  awk -v track="$1" -v field="$2" -v wanted="$3" '/^  begin AnimTrack$/ {t++; p = 0}
       t == track && /^   begin AnimPose$/ {p++; inside = p == wanted} /^   end AnimPose$/ {inside = 0}
       inside && $1 == field {print $2}' "$4"
}
# The title's first pose settings and the warp's first pose: what the edits change.
pose_settings() {
  for field in spread shuffleType distributeType moveDirection moveDistance actionType; do
    echo "$field $(pose_field 1 $field 1 "$1")"
  done
  for field in Style Amount; do echo "$field $(pose_field 2 $field 1 "$1")"; done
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
expect_field() { # track, field, value, what
  local got
  got=$(pose_field "$1" "$2" 1 "$project")
  [ "$got" = "$3" ] || fail "$4 saved $2 '$got'"
}

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window pose.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
rest() { xdotool mousemove $((SX + 2)) $((SY + 300)); }
rest
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"

# The Animation Controls tab dropped on the bottom edge of the workspace's frame: the panel takes the lower half,
# below the 3D Preview, whose tab is brought to the front of the upper half again.
panel_menu 3
sleep 0.5
drag_in_window 327 43 550 797
sleep 0.5
xdotool mousemove $((SX + 59)) $((SY + 43)) click 1
rest
settled_change "$window_area" "$home/start.png" 1000 "$home/split.png" || fail "the Animation Controls did not split off"
shot split
# The panel's client area, and the 3D Preview's view above it with the blocks in its middle.
PX=$((SX + 4)) PY=$((SY + 434))
preview_area="1088x258+$((SX + 9))+$((SY + 122))"

# The title's pose picked in the preview, on its fourth block.
xdotool mousemove $((SX + 582)) $((SY + 250)) click 1
rest
settled_shot "$preview_area" "$home/picked.png" || fail "the 3D Preview never settled"
shot picked
save_now "the pick"
cp "$project" "$home/step0.ova"
step=0

# Makes edit $1 (named $2): the 3D Preview's picture changes, Ctrl+Z and a save give back the file of the step
# before, and the edit made again is saved and its picture kept for the next step.
edit_step() {
  local before=$home/step$step.ova
  settled_shot "$preview_area" "$home/before.png" || fail "the 3D Preview never settled before $2"
  $1
  settled_change "$preview_area" "$home/before.png" 30 "$home/after.png" || { shot failed; fail "$2 did not change the 3D Preview"; }
  undo_gives "$before" "$2"
  $1
  save_now "$2"
  shot "step$((step + 1))"
  step=$((step + 1))
  cp "$project" "$home/step$step.ova"
}
# Opens the menu at client point $1 $2 and clicks the row whose middle is $3 of $4 parts of the popup's height.
menu_choice() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((PX + $1)) $((PY + $2)) click 1
  popup=$(new_window "$before") || fail "the menu at $1 $2 did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $3 / $4)) click 1
  window_gone "$popup" || fail "the menu at $1 $2 stayed open"
  rest
}
# A slider's thumb pressed at client point $1 $2 and dragged 40 pixels to the right.
slider_drag() {
  local x=$((PX + $1)) y=$((PY + $2))
  xdotool mousemove $x $y mousedown 1
  for offset in 10 20 30 40; do xdotool mousemove $((x + offset)) $y; sleep 0.05; done
  xdotool mouseup 1
  rest
}

# Easy: Bunch/Spread, pressed on its thumb at 0 (two fifths along).
spread_drag() { slider_drag $((158 + 143 * 2 / 5)) $((16 + 20 + 24)); }
edit_step spread_drag "Bunch/Spread"
spread=$(pose_field 1 spread 1 "$project")
awk -v s="$spread" 'BEGIN {exit !(s + 0 > 0)}' || fail "Bunch/Spread saved spread '$spread'"

# Shuffle Mix 2, the second of six rows of 12 units, 2 above the first: its middle is 20 of 76. Each choice draws
# a new seed from the clock, and a seed may leave both pairs of blocks as they were: such a choice is taken back
# with Ctrl+Z and made again.
mix_2() {
  for _ in 1 2 3 4 5 6 7 8; do
    menu_choice $((486 + 50)) $((16 + 20 + 8)) 20 76
    settled_change "$preview_area" "$home/before.png" 30 "$home/shuffled.png" && return 0
    xdotool key ctrl+z
  done
}
edit_step mix_2 "Shuffle Mix 2"
expect_field 1 shuffleType 2 "Shuffle Mix 2"

# The up arrow of the move.
up_arrow() { xdotool mousemove $((PX + 916 + 7)) $((PY + 16 + 5 + 7)) click 1; rest; }
edit_step up_arrow "the up arrow"
direction=$(pose_field 1 moveDirection 1 "$project")
awk -v d="$direction" 'BEGIN {exit !(d + 0 == 90)}' || fail "the up arrow saved moveDirection '$direction'"

# Advanced, then Distribute Circle Y (the fifth of eight rows: its middle is 56 of 100) in the object pose window.
xdotool mousemove $((PX + 90)) $((PY + 8)) click 1
rest
sleep 0.5
save_now "Advanced"
cp "$project" "$home/step$step.ova"
circle_y() { menu_choice $((110 + 154 + 50)) $((16 + 51 + 8)) 56 100; }
edit_step circle_y "Circle Y"
expect_field 1 distributeType '"CircleY"' "Circle Y"

# The Action menu of the pose actions: Spin Y, the seventh of thirteen rows.
spin_y() { menu_choice $((110 + 659 + 60)) $((16 + 39 + 8)) 80 160; }
edit_step spin_y "Spin Y"
expect_field 1 actionType '"PoseSpin"' "Spin Y"

# The warp track's first pose, picked on its row (the second) of the Animation Timeline at frame 10, with the 3D
# Preview brought back in front.
xdotool mousemove $((SX + 182)) $((SY + 43)) click 1
rest
settled_shot "$window_area" "$home/timeline.png" || fail "the Animation Timeline never settled"
shot timeline
# The rows' edges are read on the title's row: the bars of the rows below it cover their frames at frame 0.
timeline_rows "$home/timeline.png" 0
xdotool mousemove "$(screen_x "$(row_x_of 10)")" "$(row_y 1)" click 1
sleep 0.3
xdotool mousemove $((SX + 59)) $((SY + 43)) click 1
rest
save_now "the warp pose's pick"
cp "$project" "$home/step$step.ova"

# The warp's Style menu, Twist From Center: the thirteenth of sixteen rows, its middle 152 of 196.
twist() { menu_choice $((110 + 10 + 60)) $((16 + 46 + 8)) 152 196; }
edit_step twist "Twist From Center"
expect_field 2 Style '"TwistFromCenter"' "Twist From Center"
# Warp Amount, pressed on its thumb at 25 (five eighths along its 143 pixels).
amount_drag() { slider_drag $((110 + 150 + 8 + 143 * 5 / 8)) $((16 + 54 + 24)); }
edit_step amount_drag "the Warp Amount drag"
amount=$(pose_field 2 Amount 1 "$project")
awk -v a="$amount" 'BEGIN {exit !(a + 0 > 25)}' || fail "the Warp Amount drag saved Amount '$amount'"

# Edit > Edit Segment Label, the last row of the Edit menu (its middle 208 of 216 units), on the warp's pose with
# the Animation Timeline in front: its label editor opens, and the typed label is the pose's description once
# Enter is pressed.
xdotool mousemove $((SX + 182)) $((SY + 43)) click 1
rest
sleep 0.5
menu_row 60 208 216
sleep 0.5
xdotool type --delay 20 "Twist"
xdotool key Return
rest
save_now "the label"
expect_field 2 description '"Twist"' "Edit Segment Label"

file_menu "$setup" "$EXIT"
exit_answering_no
