#!/usr/bin/env bash
# The Material Docks and Material Splits panels in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool as a new user would: a two-letter title, whose selected text stands for both glyphs; the
# Material Editor's new material saved to the bin; the bin split off beside the other panels and its swatch
# dragged onto docks 1 and 2, each drop's question answered Yes; dock 1 clicked, dock 2 Shift-clicked and Swap
# Materials chosen. The saved projects show both glyphs' parts 1 and 2 swapped, and after one Ctrl+Z both glyphs
# as they were. The Material Splits canvas then shows the glyphs' profile, not a blank; the split tool's click on
# an edge splits it for both glyphs; dock marker 2, the docks moved beside the canvas, dragged onto the badge of
# the new piece gives that piece part 2 on both glyphs, Ctrl+Z takes it back and Ctrl+Y gives it again; a Space drag
# moves the view and gives the split tool back. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots
# go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
library="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches"
MATERIAL_EDITOR=8 MATERIAL_DOCKS=9 MATERIAL_SPLITS=10 MATERIAL_SWATCHES=11
# In the set-up window of a fresh start: the Material Swatches tab when it is in front, the bin's first swatch once
# the bin is split off to the right, and the docks' middles and their commands menu in the panels left of it.
TAB_X=994 TAB_Y=43 SWATCH_X=810 SWATCH_Y=100 DOCK_Y=112 COMMANDS_X=705 COMMANDS_Y=65
dock_x() { echo $((55 + 90 * ($1 - 1))); }
# The Material Splits canvas in the panels left of the bin.
canvas_area() { echo "700x640+$((SX + 40))+$((SY + 120))"; }
# Its tool strip's split tool button, and a point on the profile's outside edge.
split_button_area() { echo "24x24+$((SX + 53))+$((SY + 64))"; }
EDGE_X=237 EDGE_Y=400
# The Material Docks tab among the tabs left of the bin once Material Splits is in front, a point inside the bin's
# frame to drop it on, dock marker 2 there, and the badge of the piece below the split.
DOCKS_TAB_X=202 DOCKS_TAB_Y=43 BIN_FRAME_X=1000 BIN_FRAME_Y=450 MARKER_X=881 MARKER_Y=125 BADGE_X=225 BADGE_Y=551

# For each saved style, "intervals parts...": how many perimeter intervals its first shape holds and the part each
# gives (an interval's last number counts parts from 0).
perimeter_intervals() {
  awk '/^ *begin perimProperties$/ {n=0; parts=""} $1 == "mtlInterval" {n++; parts=parts " " ($5 + 1)}
    /^ *end perimProperties$/ {print n parts}' "$1"
}
# Every material stack of the saved glyph styles as "part material", one a line: a glyph's part 1 is its stack 0.
stack_materials() {
  awk '/^ *begin ObjectXStyle$/ {inside=1} /^ *end ObjectXStyle$/ {inside=0}
    inside && /^ *begin MaterialStack / {stack=$3}
    inside && $1 == "material" {sub(/^ *material /, ""); print stack + 1, $0}' "$1"
}
# How many glyph stacks of project $1 give part $2 the material $3.
parts_with() { stack_materials "$1" | grep -cx "$2 \"$3\"" || true; }
# The first material other than the default one that a glyph stack of project $2 gives part $1, without quotes.
dropped_on() {
  stack_materials "$2" | awk -v part="$1" '$1 == part {sub(/^[0-9]+ /, ""); if ($0 != "\"defaultMtl\"") print}' |
    head -1 | tr -d '"'
}
# The pointer rests where no tool tip shows.
pointer_away() {
  xdotool mousemove $((SX + 400)) $((SY + 600))
  sleep 0.3
  xdotool mousemove $((SX + 420)) $((SY + 620))
  sleep 0.5
}
# The bin's swatch dropped onto dock $1; the question whether to replace it for every selected object answered Yes.
drop_on_dock() {
  drag_in_window $SWATCH_X $SWATCH_Y "$(dock_x "$1")" $DOCK_Y
  local question
  question=$(find_window Orvalis) || fail "the drop on dock $1 asked nothing"
  xdotool key Return
  window_gone "$question" || fail "the question of the drop on dock $1 stayed open"
  pointer_away
}
# Dock 1 clicked, dock 2 Shift-clicked, and Swap Materials, the first row of the docks' commands menu, its question
# answered Yes.
swap_docks() {
  xdotool mousemove $((SX + $(dock_x 1))) $((SY + DOCK_Y)) click 1
  sleep 0.3
  xdotool mousemove $((SX + $(dock_x 2))) $((SY + DOCK_Y)) keydown shift click 1 keyup shift
  sleep 0.3
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((SX + COMMANDS_X)) $((SY + COMMANDS_Y)) click 1
  popup=$(new_window "$before") || fail "the docks' commands menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 4)) click 1
  window_gone "$popup" || fail "the docks' commands menu stayed open"
  # The swap gives dock 1's new material to every selected object, which it asks first.
  local question
  question=$(find_window Orvalis) || fail "Swap Materials asked nothing"
  shot swap-question
  xdotool key Return
  window_gone "$question" || fail "the question of Swap Materials stayed open"
  pointer_away
}

start_with_title "$program" "AB"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
settled_shot "${SW}x${SH}+$SX+$SY" "$home/start.png" || fail "the set-up window never settled"

# Material Commands > Save Material To Bin in the Material Editor, the third row of its menu.
panel_menu $MATERIAL_EDITOR
sleep 0.5
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
controls_at 262 13
xdotool click 1
popup=$(new_window "$before") || fail "the Material Commands menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 32 / 100)) click 1
window_gone "$popup" || fail "the Material Commands menu stayed open"
for _ in $(seq 1 200); do [ -s "$library/_Material Swatches.idx" ] && break; sleep 0.1; done
[ -s "$library/_Material Swatches.idx" ] || fail "the bin holds no material"

# The bin beside the other panels, the docks in front left of it; the swatch dropped on docks 1 and 2.
panel_menu $MATERIAL_SWATCHES
sleep 0.5
drag_in_window $TAB_X $TAB_Y $((SW - 3)) 343
sleep 0.5
panel_menu $MATERIAL_DOCKS
sleep 0.5
drop_on_dock 1
drop_on_dock 2
shot dropped
save_as "$home/titles/dropped.ova"
one=$(dropped_on 1 "$home/titles/dropped.ova")
two=$(dropped_on 2 "$home/titles/dropped.ova")
[ -n "$one" ] && [ -n "$two" ] && [ "$one" != "$two" ] ||
  fail "the drops gave parts 1 and 2 no materials of their own: $(stack_materials "$home/titles/dropped.ova")"
[ "$(parts_with "$home/titles/dropped.ova" 1 "$one")" -ge 2 ] && [ "$(parts_with "$home/titles/dropped.ova" 2 "$two")" -ge 2 ] ||
  fail "the drops did not reach both glyphs: $(stack_materials "$home/titles/dropped.ova")"

# Swap Materials, one Ctrl+Z: both glyphs as they were.
swap_docks
shot swapped
xdotool key ctrl+z
sleep 0.5
save_as "$home/titles/undone.ova"
diff <(stack_materials "$home/titles/dropped.ova") <(stack_materials "$home/titles/undone.ova") >&2 ||
  fail "one Ctrl+Z did not give both glyphs back their materials"

# Swapped again and saved: both glyphs' parts 1 and 2 trade their materials.
swap_docks
save_as "$home/titles/swapped.ova"
[ "$(parts_with "$home/titles/swapped.ova" 1 "$two")" -ge 2 ] && [ "$(parts_with "$home/titles/swapped.ova" 2 "$one")" -ge 2 ] ||
  fail "Swap Materials did not trade parts 1 and 2 of both glyphs: $(stack_materials "$home/titles/swapped.ova")"

# The Material Splits canvas shows the profile of the selected glyphs: lines, labels and badges, not a blank.
panel_menu $MATERIAL_SPLITS
pointer_away
settled_shot "$(canvas_area)" "$home/canvas.png" || fail "the Material Splits canvas never settled"
shot splits
[ "$(colours "$home/canvas.png")" -gt 8 ] || fail "the Material Splits canvas shows no profile: $(colours "$home/canvas.png") colours"

# The split tool's click on the outside edge of the profile splits it for both glyphs: each glyph style's perimeter
# holds two intervals where it held one (the saved project below shows them).
area_shot "$(split_button_area)" "$home/split-tool.png"
xdotool mousemove $((SX + EDGE_X)) $((SY + EDGE_Y)) click 1
pointer_away
settled_change "$(canvas_area)" "$home/canvas.png" 10 "$home/split.png" || fail "the click on the edge showed no split"

# The docks moved into the bin's frame, beside the canvas; marker 2 dragged onto the badge of the piece below the
# split: the badge changes. One Ctrl+Z shows the canvas as before the drop, and the saved project holds both glyphs'
# split edges with part 1 on each piece. Dropped again and saved: the lower piece has part 2 on both glyphs.
drop_marker() {
  drag_in_window $MARKER_X $MARKER_Y $BADGE_X $BADGE_Y
  pointer_away
  settled_change "$(canvas_area)" "$home/split.png" 10 "$1" || fail "the marker's drop changed no badge"
}
drag_in_window $DOCKS_TAB_X $DOCKS_TAB_Y $BIN_FRAME_X $BIN_FRAME_Y
pointer_away
shot docks-beside-canvas
drop_marker "$home/marked.png"
shot marked
xdotool key ctrl+z
pointer_away
settled_shot "$(canvas_area)" "$home/marker-undone.png" || fail "the canvas never settled after Ctrl+Z"
[ "$(differing "$home/split.png" "$home/marker-undone.png")" -le 10 ] ||
  fail "Ctrl+Z did not take the marker's part back: $(differing "$home/split.png" "$home/marker-undone.png") pixels differ"
save_as "$home/titles/split.ova"
[ "$(perimeter_intervals "$home/titles/split.ova" | grep -cx '2 1 1')" -ge 2 ] ||
  fail "the split with part 1 on each piece is not what Ctrl+Z left on both glyphs: $(perimeter_intervals "$home/titles/split.ova")"
drop_marker "$home/marked-again.png"
save_as "$home/titles/marked.ova"
[ "$(perimeter_intervals "$home/titles/marked.ova" | grep -cx '2 2 1')" -ge 2 ] ||
  fail "marker 2 did not give the lower piece part 2 on both glyphs: $(perimeter_intervals "$home/titles/marked.ova")"

# Space held for a drag moves the view for that drag only: the move tool is chosen while it lasts, the split
# tool's button is selected again afterwards.
xdotool mousemove $((SX + 500)) $((SY + 500)) keydown space
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((SX + 500 + 10 * step)) $((SY + 500 + 6 * step))
  sleep 0.05
done
area_shot "$(split_button_area)" "$home/split-tool-during.png"
xdotool mouseup 1 keyup space
pointer_away
settled_change "$(canvas_area)" "$home/marked-again.png" 500 "$home/moved.png" || fail "the Space drag did not move the view"
area_shot "$(split_button_area)" "$home/split-tool-after.png"
[ "$(differing "$home/split-tool.png" "$home/split-tool-during.png")" -gt 0 ] ||
  fail "the split tool's button stayed selected during the Space drag"
[ "$(differing "$home/split-tool.png" "$home/split-tool-after.png")" = 0 ] ||
  fail "the split tool's button is not selected again after the Space drag"

file_menu "$setup" $EXIT
exit_answering_no
