#!/usr/bin/env bash
# A flag made from the Object menu in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: Object > Create 3D Flag shows a flag in the 3D Preview; the Object Controls show its flag panes, and
# "Huge" chosen from the Quick Size menu makes the flag in the 3D Preview bigger; Ctrl+Z shows the small flag again
# and Ctrl+S saves its size of 10 by 10; Huge chosen once more and saved gives a bigger flag. Arguments: the
# program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/flag.ova

# The value of a keyword of the flag's settings block in a saved project.
flag_value() { awk -v key="$2" '/^ *begin FlagUnit$/ {inside = 1} inside && $1 == key {print $2; exit}' "$1"; }
# The Object menu stands 106 pixels into the set-up window's menu bar; "Create 3D Flag" is the row 94 pixels down
# its 201 pixels (the rows are 19.5 high, a separator 7).
OBJECT_MENU_X=106 FLAG_ROW=94 OBJECT_MENU_HEIGHT=201
# The closed Info and Flagpole Smoothness panes stack above the open Flag Settings; its Quick Size menu stands at
# the top of the pane's right column.
QUICK_SIZE_X=253 QUICK_SIZE_Y=175

# The 3D Preview brought to the front from the Panel menu, its picture, once it has settled, in $1.
preview_shot() {
  panel_menu 1
  xdotool mousemove $((SX + 2)) $((SY + 300))
  settled_shot "$(preview_area)" "$1" || fail "the 3D Preview never settled for $1"
  shot "$(basename "$1" .png)"
}
# The Object Controls brought to the front and "Huge", the last of the Quick Size menu's four, chosen.
choose_huge() {
  local before popup
  settled_shot "$window_area" "$home/before-controls.png" || fail "the set-up window never settled"
  panel_menu 5
  settled_change "$window_area" "$home/before-controls.png" 1000 "$home/controls.png" ||
    fail "the Object Controls did not come up"
  shot flag-controls
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_at "$QUICK_SIZE_X" "$QUICK_SIZE_Y"
  xdotool click 1
  # Only the flag panes have a menu there: it opening says they are shown.
  popup=$(new_window "$before") || fail "the Quick Size menu of the flag panes did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot quick-size-menu
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 7 / 8)) click 1
  window_gone "$popup" || fail "the Quick Size menu stayed open"
  settled_change "$window_area" "$home/controls.png" 50 "$home/huge-controls.png" ||
    fail "choosing Huge changed nothing in the Object Controls"
}

start_empty_project
settled_shot "$(preview_area)" "$home/empty.png" || fail "the 3D Preview never settled on the empty scene"
menu_row "$OBJECT_MENU_X" "$FLAG_ROW" "$OBJECT_MENU_HEIGHT"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$(preview_area)" "$home/empty.png" 100 "$home/flag.png" ||
  fail "Object > Create 3D Flag showed no flag in the 3D Preview"
shot flag

choose_huge
preview_shot "$home/huge.png"
[ "$(differing "$home/flag.png" "$home/huge.png")" -gt 200 ] || fail "Quick Size Huge did not change the flag shown"

# A save clears the history, so the change is taken back before the save.
xdotool key ctrl+z
settled_change "$(preview_area)" "$home/huge.png" 200 "$home/undone.png" ||
  fail "Ctrl+Z did not take the Quick Size back in the 3D Preview"
shot undone
[ "$(differing "$home/flag.png" "$home/undone.png")" -lt 200 ] || fail "Ctrl+Z did not show the small flag again"
save_as "$project"
[ "$(flag_value "$project" Width)" = 10.000000 ] && [ "$(flag_value "$project" Height)" = 10.000000 ] ||
  fail "the flag saved after Ctrl+Z is not 10 by 10: $(flag_value "$project" Width) by $(flag_value "$project" Height)"
cp "$project" "$home/saved-small.ova"

choose_huge
save_changed "$home/saved-small.ova" "Quick Size Huge chosen again"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/saved-small.ova" "$project" "$KINEMORA_SHOTS/"; fi
width=$(flag_value "$project" Width) height=$(flag_value "$project" Height)
awk -v w="$width" -v h="$height" 'BEGIN {exit !(w > 10 && h > 10)}' ||
  fail "the flag saved after Quick Size Huge is not bigger: $width by $height"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Object > Create 3D Flag showed a 10 by 10 flag; Quick Size Huge made it $width by $height, Ctrl+Z took that back"
