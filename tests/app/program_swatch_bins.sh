#!/usr/bin/env bash
# The lighting swatch bins and the Light Editor in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool as a new user would: a sphere (Ctrl+P) and the project saved; in the Lighting Style Swatches
# "Save Lighting Style"; in the Light Editor the viewer dragged from its top-left to its top-right corner and on
# to far below it, "Save Light To Bin", and the project saved again; then the lighting style double-clicked,
# Ctrl+Z and Ctrl+Y. The library holds the new .ovi and .ovl files with their index lines; the second save shows
# Light 1 turned once round (y up by 360) and tilted no further than 90; the 3D Preview changes with the style,
# Ctrl+Z brings back the dragged light's picture and Ctrl+Y the style's, and the last save gives Light 1 the
# direction it had at the start; a second viewer drag undone with Ctrl+Z leaves the project's bytes as that save
# wrote them. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/lights.ova
swatches="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Swatches"
PREVIEW=1 LIGHTING_STYLES=14 LIGHT_EDITOR=12
# The Light Editor's viewer: 33, 137 in the panel, 118 x 120; the panel's own client area begins one pixel
# below the Object Controls' point of controls_at and one to its left.
VIEWER_X=33 VIEWER_Y=137 VIEWER_W=118 VIEWER_H=120
viewer_at() { controls_at $((VIEWER_X - 1 + $1)) $((VIEWER_Y + 1 + $2)); }

# Opens the pop-up menu under the pointer and clicks the row $1 % of its height down.
popup_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool click 1
  popup=$(new_window "$before") || fail "the menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $1 / 100)) click 1
  window_gone "$popup" || fail "the menu stayed open"
}
# The rotation of the light named $2 in project $1: its "rotate" line's three numbers.
light_rotation() {
  awk -v name="$2" '/^ *begin LightX$/ {inside=1; found=0} inside && $0 ~ "name \"" name "\"" {found=1}
    inside && found && $1 == "rotate" {print $2, $3, $4; exit} /^ *end LightX$/ {inside=0}' "$1"
}
# Ctrl+S, which may write what the file held: the save is seen by the file's time.
save_now() {
  local before
  before=$(stat -c %Y "$project")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && [ -s "$project" ] && return 0; sleep 0.1; done
  fail "Ctrl+S did not save the project after $1"
}
wait_for_file() {
  for _ in $(seq 1 200); do compgen -G "$1" >/dev/null && return 0; sleep 0.1; done
  return 1
}

start_empty_project
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5
save_as "$project"
first=$(light_rotation "$project" "Light 1")
[ -n "$first" ] || fail "the first save holds no rotation of Light 1"
cp "$project" "$home/first.ova"

# Lighting Style Swatches > Swatch... > Save Lighting Style (the first row of seven): the lights as they start.
panel_menu $LIGHTING_STYLES
sleep 0.5
panel_width=$((SW - 16))
controls_at $((panel_width - 50)) 13
popup_row 11
wait_for_file "$swatches/Lighting Style Swatches/*.ovi" || fail "no lighting style file: $(ls -R "$swatches" 2>&1)"
style_name=$(head -1 "$swatches/Lighting Style Swatches/_Lighting Style Swatches.idx")
[ -n "$style_name" ] || fail "the lighting style index names no style"
[ -s "$swatches/Lighting Style Swatches/$style_name.ovi" ] || fail "the index names $style_name, whose file is missing"
shot lighting-style-saved

# The Light Editor on Light 1: its viewer dragged from the top-left corner to the top-right one, then far below.
panel_menu $LIGHT_EDITOR
sleep 0.5
settled_shot "$window_area" "$home/editor.png" || fail "the Light Editor never settled"
shot light-editor
viewer_at 0 0
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  viewer_at $(((VIEWER_W - 1) * step / 10)) 0
  sleep 0.03
done
for step in 1 2 3 4 5; do
  viewer_at $((VIEWER_W - 1)) $((VIEWER_H * step))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
shot dragged

# Light Commands... > Save Light To Bin, its one row.
controls_at 256 13
popup_row 50
wait_for_file "$swatches/Light Swatches/*.ovl" || fail "no light swatch file: $(ls -R "$swatches" 2>&1)"
light_name=$(head -1 "$swatches/Light Swatches/_Light Swatches.idx")
[ -s "$swatches/Light Swatches/$light_name.ovl" ] || fail "the light index names $light_name, whose file is missing"

save_changed "$home/first.ova" "the drag"
read -r fx fy _ <<<"$first"
read -r dx dy dz <<<"$(light_rotation "$project" "Light 1")"
awk -v a="$fy" -v b="$dy" 'BEGIN {d = b - a - 360; exit !(d > -7 && d < 7)}' ||
  fail "the drag across the viewer turned Light 1 from y $fy to $dy, not once round"
awk -v b="$dx" 'BEGIN {exit !(b == 90)}' || fail "the drag far below tilted Light 1 to $dx, not 90"
awk -v z="$dz" 'BEGIN {exit !(z == 0)}' || fail "the drag left Light 1 a z rotation of $dz"

# The lighting style double-clicked: its lights, the ones saved before the drag, come back; the 3D Preview shows
# each step, and Ctrl+Z and Ctrl+Y step between the dragged light and the style's.
# The pointer leaves the swatch, and its tool tip goes before the menu bar is used.
xdotool mousemove $((SX + 2)) $((SY + 300))
sleep 1
panel_menu $PREVIEW
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/preview-dragged.png" || fail "the 3D Preview never settled"
panel_menu $LIGHTING_STYLES
sleep 0.5
controls_at 60 $((25 + 40))
xdotool click --repeat 2 --delay 80 1
sleep 0.5
# The pointer leaves the swatch, and its tool tip goes before the menu bar is used.
xdotool mousemove $((SX + 2)) $((SY + 300))
sleep 1
panel_menu $PREVIEW
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$window_area" "$home/preview-dragged.png" 50 "$home/preview-styled.png" ||
  fail "the 3D Preview did not change with the lighting style"
shot styled
xdotool key ctrl+z
settled_change "$window_area" "$home/preview-styled.png" 50 "$home/preview-undone.png" ||
  fail "the 3D Preview did not change with Ctrl+Z"
[ "$(differing "$home/preview-dragged.png" "$home/preview-undone.png")" -le 50 ] ||
  fail "Ctrl+Z did not bring back the dragged light: $(differing "$home/preview-dragged.png" "$home/preview-undone.png") pixels differ"
shot undone
xdotool key ctrl+y
settled_change "$window_area" "$home/preview-undone.png" 50 "$home/preview-redone.png" ||
  fail "the 3D Preview did not change with Ctrl+Y"
[ "$(differing "$home/preview-styled.png" "$home/preview-redone.png")" -le 50 ] ||
  fail "Ctrl+Y did not bring back the style's lights"
save_now "the lighting style"
[ "$(light_rotation "$project" "Light 1")" = "$first" ] ||
  fail "the lighting style gave Light 1 $(light_rotation "$project" "Light 1"), not $first"

# A save starts the history afresh, so the undo is also seen in the project's bytes: the viewer dragged once more
# and undone, the project saved again is the one saved before the drag.
cp "$project" "$home/styled.ova"
panel_menu $LIGHT_EDITOR
sleep 0.5
viewer_at 10 10
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5; do
  viewer_at $((10 + 15 * step)) $((10 + 10 * step))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove $((SX + 2)) $((SY + 300))
xdotool key ctrl+z
sleep 0.5
save_now "Ctrl+Z of the second drag"
cmp "$home/styled.ova" "$project" >&2 || fail "Ctrl+Z of the viewer drag did not give back the project's bytes"

file_menu "$setup" $EXIT
exit_answering_no
