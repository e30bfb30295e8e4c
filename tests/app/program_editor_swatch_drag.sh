#!/usr/bin/env bash
# The Material Editor's own swatch dragged onto a sphere in the program on the private Xvfb display
# (scripts/with-xvfb.sh), driven with xdotool as a new user would: a sphere (Ctrl+P); the Material Editor's tab
# dragged to the workspace's right edge, so that the editor stands beside the 3D Preview; in the editor a gold
# Base Color from its colour dialog, "Gold" typed into the name field with Return and Fresnel checked; the editor's
# swatch dragged onto the sphere. The 3D Preview changes with the drop, Ctrl+Z gives back its first picture and
# Ctrl+Y the dropped one; the saved project gives the sphere a Gold material in the Fresnel style with the gold
# colour. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/gold-sphere.ova
PREVIEW=1 MATERIAL_EDITOR=8
# Where things stand in the set-up window of a fresh start: the Material Editor's tab when it is in front, the
# editor's client area once it is split off to the right, and the sphere in the middle of the 3D Preview left of it.
TAB_X=746 TAB_Y=43 EDITOR_X=737 EDITOR_Y=43 SPHERE_X=369 SPHERE_Y=445
editor_at() { xdotool mousemove $((SX + EDITOR_X + $1)) $((SY + EDITOR_Y + $2)); }
# The part of the 3D Preview around the sphere.
preview_area() { echo "300x260+$((SX + SPHERE_X - 150))+$((SY + SPHERE_Y - 130))"; }
# The pointer rests where no tool tip shows: the empty part of the editor below its rows.
pointer_away() {
  editor_at 150 600
  sleep 0.3
  editor_at 170 620
  sleep 0.5
}
# The material blocks of the saved project named "Gold" (with any suffix a copy takes), and the sphere's materials.
sphere_materials() {
  awk '/^ *begin ObjectP$/ {inside=1} inside && $1 == "material" {sub(/^ *material /, ""); print}
    /^ *end ObjectP$/ {inside=0}' "$1"
}
material_block() { awk -v name="$2" '/^ *begin MaterialX$/ {block=""; keep=0} {block = block $0 "\n"}
  $1 == "name" {line = $0; sub(/^ *name /, "", line); if (line == name) keep=1}
  /^ *end MaterialX$/ && keep {printf "%s", block; keep=0}' "$1"; }

start_empty_project
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5
panel_menu $MATERIAL_EDITOR
sleep 0.5
drag_in_window $TAB_X $TAB_Y $((SW - 3)) 343
sleep 0.5
panel_menu $PREVIEW
pointer_away
settled_shot "$(preview_area)" "$home/plain.png" || fail "the 3D Preview never settled"
shot beside

# The editor's material: a gold Base Color, the name Gold, the Fresnel style.
editor_at 269 127
xdotool click 1
dialog=$(find_window Color) || fail "the Base Color opened no colour dialog"
for component in 230 180 30; do
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 20 "$component"
  xdotool key Tab
done
xdotool key Return
window_gone "$dialog" || fail "the colour dialog stayed open"
sleep 0.5
editor_at 90 14
xdotool click 1
xdotool key End
for _ in $(seq 1 20); do xdotool key BackSpace; done
xdotool type --delay 20 "Gold"
xdotool key Return
sleep 0.3
editor_at 120 84
xdotool click 1
pointer_away
settled_shot "$(preview_area)" "$home/edited.png" || fail "the 3D Preview never settled after the edits"
[ "$(differing "$home/plain.png" "$home/edited.png")" -le 50 ] || fail "editing a new material changed the sphere"
shot edited

# The editor's swatch dropped on the sphere.
drag_in_window $((EDITOR_X + 41)) $((EDITOR_Y + 62)) $SPHERE_X $SPHERE_Y
pointer_away
sphere_drop_undone_and_redone

pointer_away
save_as "$project"
gold=$(sphere_materials "$project" | grep '^"Gold' | head -1)
[ -n "$gold" ] || fail "the sphere holds no Gold material: $(sphere_materials "$project")"
block=$(material_block "$project" "$gold")
echo "$block" | grep -q 'materialStyle "Fresnel"' || fail "the sphere's $gold is not in the Fresnel style"
# The colour channel's colour, the first in the block, within a hundredth of 230, 180, 30 of 255.
echo "$block" | awk '$1 == "color" {found = 1; ok = ($2 - 230 / 255) ^ 2 < 1e-4 && ($3 - 180 / 255) ^ 2 < 1e-4 &&
  ($4 - 30 / 255) ^ 2 < 1e-4; exit} END {exit !(found && ok)}' || fail "the sphere's $gold lost its gold colour: $(echo "$block" | grep -m1 color)"
file_menu "$setup" $EXIT
exit_answering_no
