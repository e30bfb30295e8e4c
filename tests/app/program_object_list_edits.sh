#!/usr/bin/env bash
# Editing the hierarchy in the program's Object List on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool as a new user would: two spheres made with Ctrl+P, the project saved; the second sphere's row
# dragged onto the first one's makes it the first one's child in the saved project, and Ctrl+Z brings back the
# very bytes saved before; a double click on the first sphere's row, a typed name and the pointer moved out of
# the row rename it; Ctrl+G groups it and Ctrl+Shift+G ungroups it again. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/hierarchy.ova

# The Object List fills the workspace: its rows start 4 and 315 pixels into the set-up window (below its preview,
# 185 high, and the View Set buttons), 20 pixels a row.
ROWS_X=4 ROWS_Y=315
CURRENT="srgb(153,32,31)" FIELD="srgb(255,255,255)"
# The middle of row $1's name area, on the screen.
row_x() { echo $((SX + ROWS_X + 140)); }
row_y() { echo $((SY + ROWS_Y + 20 * $1 + 10)); }
name_box() {
  import -window "$setup" "$home/list.png"
  convert "$home/list.png" -format "%[pixel:p{$((ROWS_X + 240)),$((ROWS_Y + 20 * $1 + 10))}]" info:
}
wait_name_box() {
  for _ in $(seq 1 150); do
    [ "$(name_box "$1")" = "$2" ] && return 0
    alive || fail "the program ended"
    sleep 0.1
  done
  return 1
}
# The parent a saved object names: the line after its name line that starts with "parent".
parent_of() { awk -v name="\"$1\"" '$1 == "name" && $2 == name { found = 1 } found && $1 == "parent" { sub(/^[ \t]*parent[ \t]+/, ""); print; exit }' "$project"; }
# Ctrl+S, and the wait until the project differs from $1.
save_over() {
  cp "$project" "$home/previous.ova"
  over_preview
  xdotool key ctrl+s
  for _ in $(seq 1 150); do
    ! cmp -s "$project" "$home/previous.ova" && return 0
    sleep 0.1
  done
  return 1
}
over_preview() { xdotool mousemove $((SX + 600)) $((SY + 300)); }

start_empty_project
over_preview
xdotool key ctrl+p
xdotool key ctrl+p
panel_menu 4
wait_name_box 2 "$CURRENT" || fail "the second sphere's row is not listed as the current object"
mkdir -p "$home/titles"
save_as "$project"
cp "$project" "$home/saved.ova"
track_node=$(parent_of Primitive.1)
[ "$(parent_of Primitive.2)" = "$track_node" ] || fail "the spheres were not made side by side"
shot two-spheres

# The second sphere's row dragged onto the middle of the first one's: it goes into it.
drag_second_onto_first() {
  xdotool mousemove "$(row_x)" "$(row_y 2)" mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$(row_x)" $(($(row_y 2) - 2 * step))
    sleep 0.05
  done
  xdotool mouseup 1
}
drag_second_onto_first
shot dragged

# Ctrl+Z (a save would end the undo history, so before one): the project saved is what it was before the drag,
# byte for byte.
over_preview
xdotool key ctrl+z
# The project may hold what it held: the save is seen by the file's time.
before=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the project after Ctrl+Z"
wait_saved "$project" || fail "Ctrl+S wrote nothing after Ctrl+Z"
cmp -s "$project" "$home/saved.ova" || fail "after Ctrl+Z the project is not what was saved before the drag: $(diff "$home/saved.ova" "$project" | head -20)"

# The drag again, and the save: the second sphere is the first one's child.
wait_name_box 2 "$CURRENT" || true
drag_second_onto_first
save_over "$home/saved.ova" || fail "Ctrl+S did not save the dragged rows"
[ "$(parent_of Primitive.2)" = '"Primitive.1"' ] || fail "the dropped sphere's parent is $(parent_of Primitive.2)"

# A double click on the first sphere's row, a new name typed, and the pointer moved out of the row.
xdotool mousemove "$(row_x)" "$(row_y 1)" click --repeat 2 --delay 80 1
wait_name_box 1 "$FIELD" || fail "a double click on the row opened no name field"
xdotool key ctrl+a
xdotool type --delay 20 "Logo"
shot typed
xdotool mousemove "$(row_x)" "$(row_y 6)"
sleep 0.3
xdotool mousemove $((SX + 600)) $((SY + 500))
save_over "$project" || fail "Ctrl+S did not save the renamed sphere"
grep -q '^ *name "Logo"$' "$project" || fail "the typed name did not rename the sphere: $(grep "^ *name \"Prim\|^ *name \"Logo" "$project" | head)"
shot renamed

# A click on the renamed sphere's row and Ctrl+G: the sphere (with its child) goes into a new group; Ctrl+Shift+G
# takes it out again and the empty group goes.
xdotool mousemove "$(row_x)" "$(row_y 1)" click 1
wait_name_box 1 "$CURRENT" || fail "the click did not make the renamed sphere the current object"
xdotool key ctrl+g
save_over "$project" || fail "Ctrl+S did not save the group"
[ "$(parent_of Logo)" = '"Group.1"' ] || fail "Ctrl+G did not group the sphere: its parent is $(parent_of Logo)"
xdotool key ctrl+shift+g
save_over "$project" || fail "Ctrl+S did not save the ungrouped sphere"
grep -q '^ *name "Group.1"$' "$project" && fail "Ctrl+Shift+G left the empty group"
[ "$(parent_of Logo)" = "$track_node" ] ||
  fail "Ctrl+Shift+G did not bring the sphere back to its track: its parent is $(parent_of Logo)"
shot ungrouped

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "a row dragged onto another became its child, Ctrl+Z restored the saved project, a double click renamed a row and Ctrl+G and Ctrl+Shift+G grouped and ungrouped it"
