#!/usr/bin/env bash
# The Object List in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: a sphere
# made with Ctrl+P is listed below its track in the current object's colour; a click on its visibility switch takes
# it out of the 3D Preview and Ctrl+Z brings it back; a second sphere leaves the first one's row plain, and after
# Ctrl+A the second one's row shows selected; the list's own preview shows the sphere, and its splitter dragged
# down and far up sets the preview's height that the saved project keeps (never below 20); View Set 1,
# Shift-clicked and named "Look", brings back a hidden sphere's switch (clearing a set is tested headless). The name
# boxes' colours are read from screenshots of the set-up window (ImageMagick).
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The Object List fills the workspace: its rows start 4 and 315 pixels into the set-up window (below its preview,
# 185 high, and the View Set buttons), 20 pixels a row.
ROWS_X=4 ROWS_Y=315
SELECTED="srgb(85,149,110)" CURRENT="srgb(153,32,31)" PLAIN="srgb(238,238,238)"
# The colour of the name box of row $1 (0 = the first), read from a screenshot of the set-up window.
name_box() {
  import -window "$setup" "$home/list.png"
  convert "$home/list.png" -format "%[pixel:p{$((ROWS_X + 240)),$((ROWS_Y + 20 * $1 + 10))}]" info:
}
# Waits (at most 15 s) until the name box of row $1 shows colour $2.
wait_name_box() {
  local seen=""
  for _ in $(seq 1 150); do
    seen=$(name_box "$1")
    [ "$seen" = "$2" ] && return 0
    alive || fail "the program ended"
    sleep 0.1
  done
  echo "row $1 shows $seen" >&2
  return 1
}
# The middle of the 3D Preview, where the camera sees the origin and the spheres stand.
preview_middle() { area_shot "200x160+$((SX + 453))+$((SY + 363))" "$1"; }
# Waits (at most 15 s) until the preview's middle, written to $1, differs from picture $3 in fewer ("same") or more
# ("other") than 200 pixels.
wait_middle() {
  local count
  for _ in $(seq 1 150); do
    preview_middle "$1"
    count=$(differing "$1" "$3")
    if [ "$2" = same ] && [ "$count" -lt 200 ]; then return 0; fi
    if [ "$2" = other ] && [ "$count" -ge 200 ]; then return 0; fi
    alive || fail "the program ended"
    sleep 0.1
  done
  return 1
}
over_preview() { xdotool mousemove $((SX + 600)) $((SY + 300)); }

# The Object List's own preview, between its shelf and the splitter strip under it: the middle of its width.
list_preview() { area_shot "400x150+$((SX + SW / 2 - 200))+$((SY + 54 + 41 + 15))" "$1"; }
# The strip under a preview $1 pixels high, on the screen.
strip_y() { echo $((SY + 54 + 41 + $1 + 3)); }
# The preview height the saved project's Object List record holds.
saved_preview_height() { awk '$1 == "PreviewHeight" { print $2; exit }' "$1"; }
project=$home/titles/list.ova

start_empty_project
preview_middle "$home/empty.png"
# The Object List's preview of the empty scene, then the 3D Preview in front again.
panel_menu 4
# (An empty preview may be one plain colour, which settled_shot waits past: two equal shots in a row do.)
list_preview "$home/list-before.png"
for _ in $(seq 1 100); do
  sleep 0.1
  list_preview "$home/list-empty.png"
  [ "$(differing "$home/list-before.png" "$home/list-empty.png")" = 0 ] && break
  cp "$home/list-empty.png" "$home/list-before.png"
done
panel_menu 1
over_preview
xdotool key ctrl+p
wait_middle "$home/sphere.png" other "$home/empty.png" || fail "Ctrl+P drew no sphere in the 3D Preview"
shot sphere

# Panel > Object List: the sphere's row, below its track's, is the current object's.
panel_menu 4
wait_name_box 1 "$CURRENT" || fail "the sphere's row is not shown as the current object"
list_preview "$home/list-sphere.png"
[ "$(differing "$home/list-sphere.png" "$home/list-empty.png")" -ge 200 ] ||
  fail "the Object List's preview does not show the sphere"
shot object-list

# Its visibility switch: the sphere leaves the 3D Preview.
windows=$(visible_count)
xdotool mousemove $((SX + ROWS_X + 10)) $((SY + ROWS_Y + 30)) click 1
xdotool mousemove $((SX + 600)) $((SY + 500))
wait_count "$windows" || fail "the switch's tip stayed open"
panel_menu 1
wait_middle "$home/hidden.png" same "$home/empty.png" || fail "the hidden sphere is still in the 3D Preview"
shot sphere-hidden

# Ctrl+Z: one undo step brings it back.
over_preview
xdotool key ctrl+z
wait_middle "$home/back.png" same "$home/sphere.png" || fail "Ctrl+Z did not bring the sphere back"
shot sphere-back

# A second sphere, on the same track, is the current object now: the first one's row is plain. Ctrl+A selects
# both, the first becoming the current object again.
xdotool key ctrl+p
panel_menu 4
wait_name_box 1 "$PLAIN" || fail "the first sphere's row is not plain after a second sphere"
over_preview
xdotool key ctrl+a
wait_name_box 2 "$SELECTED" || fail "Ctrl+A did not show the second sphere's row selected"
wait_name_box 1 "$CURRENT" || fail "after Ctrl+A the first sphere is not the current object"
shot all-selected

# The splitter dragged 100 pixels down: the rows follow, and the saved project keeps the preview's new height.
drag_strip() {
  xdotool mousemove $((SX + SW / 2)) "$(strip_y "$1")"
  sleep 0.3
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((SX + SW / 2)) $(($(strip_y "$1") + ($2 - $1) * step / 10))
    sleep 0.05
  done
  xdotool mouseup 1
}
drag_strip 185 285
ROWS_Y=$((ROWS_Y + 100))
wait_name_box 2 "$SELECTED" || fail "the rows did not move down with the splitter"
shot splitter-down
mkdir -p "$home/titles"
save_as "$project"
[ "$(saved_preview_height "$project")" = 285 ] ||
  fail "the saved preview height is $(saved_preview_height "$project"), not 285"
# Dragged far above the panel, the preview keeps 20 pixels.
drag_strip 285 -400
ROWS_Y=$((ROWS_Y - 265))
wait_name_box 2 "$SELECTED" || fail "the rows did not move up with the splitter"
shot splitter-up
cp "$project" "$home/previous.ova"
over_preview
xdotool key ctrl+s
for _ in $(seq 1 150); do [ "$(saved_preview_height "$project")" = 20 ] && break; sleep 0.1; done
[ "$(saved_preview_height "$project")" = 20 ] ||
  fail "the saved preview height is $(saved_preview_height "$project") after a drag above the panel, not 20"

# View Set 1, below the 20-pixel preview at the right end of the panel (its client is the set-up window's less 8).
SET_X=$((SX + SW - 159)) SET_Y=$((SY + 54 + 20 + 61))
save_now() {
  cp "$project" "$home/previous.ova"
  over_preview
  xdotool key ctrl+s
  for _ in $(seq 1 150); do ! cmp -s "$project" "$home/previous.ova" && return 0; sleep 0.1; done
  return 1
}
# Shift-click: it asks for a name, and "Look" stores the rows' switches.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove "$SET_X" "$SET_Y" keydown shift click 1 keyup shift
prompt=$(new_window "$before") || fail "a Shift-click on View Set 1 asked for no name"
sleep 0.3
xdotool key ctrl+a BackSpace
xdotool type --delay 20 Look
shot view-set-name
xdotool key Return
window_gone "$prompt" || fail "the View Set's name prompt stayed open"
save_now || fail "Ctrl+S did not save the stored View Set"
grep -q '^ *Name "Look"$' "$project" || fail "the saved project holds no View Set named Look"
cp "$project" "$home/stored.ova"
# The first sphere hidden with its row's switch: the saved project differs.
xdotool mousemove $((SX + ROWS_X + 10)) $((SY + ROWS_Y + 30)) click 1
xdotool mousemove $((SX + 600)) $((SY + 500))
save_now || fail "Ctrl+S did not save the hidden sphere"
# A plain click on View Set 1 puts the rows' switches back: the project saved is the one saved with the set.
xdotool mousemove "$SET_X" "$SET_Y" click 1
xdotool mousemove $((SX + 600)) $((SY + 500))
save_now || fail "Ctrl+S did not save after View Set 1 was clicked"
cmp -s "$project" "$home/stored.ova" ||
  fail "View Set 1 did not bring the stored switches back: $(diff "$home/stored.ova" "$project" | head -10)"
shot view-set-recalled
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the Object List showed the sphere's row and its preview the sphere; its visibility switch hid it in the 3D Preview and Ctrl+Z undid that; its splitter set the preview's saved height; View Set 1 stored the switches as Look and brought them back"
