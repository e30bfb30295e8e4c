#!/usr/bin/env bash
# A material dragged from the Material Swatches bin onto a sphere in the program on the private Xvfb display
# (scripts/with-xvfb.sh), driven with xdotool as a new user would: a sphere (Ctrl+P); the Material Editor's new
# material saved to the bin; the Material Swatches tab dragged to the workspace's right edge, so that the bin
# stands beside the 3D Preview; the bin's swatch dragged onto the sphere. The 3D Preview changes with the drop,
# Ctrl+Z gives back its first picture and Ctrl+Y the dropped one; the saved project gives the sphere a copy of
# the swatch's material, and the saved material is of the Absolute Color style. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/material.ova
library="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches"
PREVIEW=1 MATERIAL_EDITOR=8 MATERIAL_SWATCHES=11
# Where things stand in the set-up window of a fresh start: the Material Swatches tab when it is in front, the
# bin's first swatch once the bin is split off to the right, and the sphere in the middle of the 3D Preview left
# of it.
TAB_X=994 TAB_Y=43 SWATCH_X=810 SWATCH_Y=100 SPHERE_X=391 SPHERE_Y=439
# The part of the 3D Preview around the sphere.
preview_area() { echo "400x300+$((SX + SPHERE_X - 200))+$((SY + SPHERE_Y - 150))"; }

# The material block of the sphere's object: the materials its stacks name.
sphere_materials() {
  awk '/^ *begin ObjectP$/ {inside=1} inside && $1 == "material" {sub(/^ *material /, ""); print}
    /^ *end ObjectP$/ {inside=0}' "$1"
}
# The pointer rests on the empty part of the bin, where no tool tip shows; the tip of a swatch that was dragged
# goes once the pointer has passed over a window without one.
pointer_away() {
  xdotool mousemove $((SX + SWATCH_X + 100)) $((SY + SWATCH_Y + 300))
  sleep 0.3
  xdotool mousemove $((SX + SWATCH_X + 120)) $((SY + SWATCH_Y + 320))
  sleep 1
}

start_empty_project
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5

# In the Material Editor the new material made "Absolute Color", which the sphere shows flat at full brightness;
# then Material Commands > Save Material To Bin, the third row of its menu.
panel_menu $MATERIAL_EDITOR
sleep 0.5
controls_at 120 54
xdotool click 1
sleep 0.3
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
controls_at 262 13
xdotool click 1
popup=$(new_window "$before") || fail "the Material Commands menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 32 / 100)) click 1
window_gone "$popup" || fail "the Material Commands menu stayed open"
for _ in $(seq 1 200); do [ -s "$library/_Material Swatches.idx" ] && break; sleep 0.1; done
swatch=$(head -1 "$library/_Material Swatches.idx" 2>/dev/null || true)
[ -n "$swatch" ] && [ -s "$library/$swatch.ovm" ] || fail "the bin holds no material: $(ls "$library" 2>&1)"

# The Material Swatches bin, its tab dragged to the right edge: the bin stands beside the other panels.
panel_menu $MATERIAL_SWATCHES
sleep 0.5
drag_in_window $TAB_X $TAB_Y $((SW - 3)) 343
sleep 0.5
panel_menu $PREVIEW
pointer_away
settled_shot "$(preview_area)" "$home/plain.png" || fail "the 3D Preview never settled"
shot beside

# The swatch dropped on the sphere.
drag_in_window $SWATCH_X $SWATCH_Y $SPHERE_X $SPHERE_Y
pointer_away
sphere_drop_undone_and_redone

pointer_away
shot before-save
save_as "$project"
materials=$(sphere_materials "$project")
# Dropping a swatch gives the object a copy of its material, under a name of its own.
copy=$(echo "$materials" | grep -v '^"defaultMtl"$' | head -1)
[ -n "$copy" ] && [ "$copy" != "\"$swatch\"" ] || fail "the sphere holds no copy of $swatch: $materials"
awk -v name="$copy" '/^ *begin MaterialX$/ {keep=0} $1 == "name" {line=$0; sub(/^ *name /, "", line); if (line == name) keep=1}
  keep && $1 == "materialStyle" {print; exit}' "$project" | grep -q "Absolute" ||
  fail "the sphere's material $copy is not the swatch's Absolute Color one"
file_menu "$setup" $EXIT
exit_answering_no
