#!/usr/bin/env bash
# The Primitive Settings of the Object Controls in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool: Ctrl+P makes a sphere, "Cube" is chosen from the type menu and Size 1 dragged, and the 3D
# Preview shows the cube; two Ctrl+Z show the sphere again and two Ctrl+Y the cube; two Ctrl+Z more and Ctrl+S save
# the sphere's own lines; the cube made once more and Ctrl+S save a cube of the sphere's doubled radius, Size 1
# changed alone. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/primitive.ova

primitive() { awk '/^ *begin ObjectP$/,/^ *end ObjectP$/' "$1"; }
primitive_value() { primitive "$1" | awk -v key="$2" '$1 == key {print $2; exit}'; }
# The closed Info and smoothness panes (15 high, 5 apart) stack above the Primitive Settings.
PRIMITIVE_TOP=137 CONTENTS_X=15 CONTENTS_Y=21

# Chooses "Cube" from the type menu and drags Size 1; the Object Controls showed $1 before.
make_cube() {
  local before popup track_y
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_at $((CONTENTS_X + 12 + 60)) $((PRIMITIVE_TOP + CONTENTS_Y + 3))
  xdotool click 1
  popup=$(new_window "$before") || fail "the type menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot type-menu
  # "Cube", the third of the nine.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 5 / 18)) click 1
  window_gone "$popup" || fail "the type menu stayed open"
  settled_change "$window_area" "$1" 50 "$home/cube.png" || fail "choosing Cube changed nothing"
  # Size 1: pressed on its track and dragged to the right.
  track_y=$((PRIMITIVE_TOP + CONTENTS_Y + 39))
  controls_at $((CONTENTS_X + 45)) "$track_y"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do controls_at $((CONTENTS_X + 45 + 6 * step)) "$track_y"; sleep 0.05; done
  xdotool mouseup 1
  shot size-dragged
  controls_at 200 30
}

start_empty_project
xdotool mousemove $((SX + SW / 2)) $((SY + SH / 2))
xdotool key ctrl+p
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(preview_area)" "$home/sphere.png" || fail "the 3D Preview never settled on the sphere"
save_as "$project"
setup=$(find_window primitive.ova) || fail "the saved project did not name the window"
cp "$project" "$home/saved-sphere.ova"
[ "$(primitive_value "$project" primitiveType)" = SPHERE ] ||
  fail "Ctrl+P saved no sphere: $(primitive_value "$project" primitiveType)"
radius=$(primitive_value "$project" primVal1)

settled_shot "$window_area" "$home/preview-tab.png" || fail "the set-up window never settled"
panel_menu 5
settled_change "$window_area" "$home/preview-tab.png" 1000 "$home/controls.png" || fail "Object Controls did not come up"
shot primitive-controls

make_cube "$home/controls.png"

panel_menu 1
settled_shot "$(preview_area)" "$home/cube-preview.png" || fail "the 3D Preview never settled on the cube"
shot cube-preview
[ "$(differing "$home/sphere.png" "$home/cube-preview.png")" -gt 200 ] || fail "the 3D Preview does not show the cube"

# A save clears the history, so the edits are taken back and brought again before any save: two Ctrl+Z show the
# sphere again and two Ctrl+Y the cube.
xdotool mousemove $((SX + 2)) $((SY + 300))
for _ in 1 2; do xdotool key ctrl+z; sleep 0.3; done
settled_shot "$(preview_area)" "$home/undone.png" || fail "the 3D Preview never settled after the undo"
shot undone
[ "$(differing "$home/sphere.png" "$home/undone.png")" -lt 200 ] || fail "the 3D Preview did not show the sphere again"
for _ in 1 2; do xdotool key ctrl+y; sleep 0.3; done
settled_shot "$(preview_area)" "$home/redone.png" || fail "the 3D Preview never settled after the redo"
[ "$(differing "$home/cube-preview.png" "$home/redone.png")" -lt 200 ] || fail "Ctrl+Y did not bring the cube back"

# Two Ctrl+Z and Ctrl+S: the sphere saved again holds the lines it was saved with. The file is the same as before
# the edits, so the save is awaited as the file coming back.
for _ in 1 2; do xdotool key ctrl+z; sleep 0.3; done
settled_shot "$(preview_area)" "$home/undone-again.png" || fail "the 3D Preview never settled after the second undo"
rm -f "$project"
xdotool key ctrl+s
wait_saved "$project" || fail "Ctrl+S did not save the project after two Ctrl+Z"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$project" "$KINEMORA_SHOTS/undone.ova"; fi
lines() { primitive "$1" | grep -E '^ *(primitiveType|primVal[123]|faceOn[1-6]) '; }
[ -n "$(lines "$project")" ] || fail "the project saved after two Ctrl+Z holds no primitive's lines"
[ "$(lines "$project")" = "$(lines "$home/saved-sphere.ova")" ] || fail "two Ctrl+Z did not bring the sphere's lines back"
cp "$project" "$home/saved-undone.ova"

# The cube made once more and saved: its type and sizes are the sphere's carried over, Size 1 changed alone.
settled_shot "$window_area" "$home/before-again.png" || fail "the set-up window never settled after the save"
panel_menu 5
settled_shot "$window_area" "$home/controls-again.png" || fail "Object Controls did not come up again"
make_cube "$home/controls-again.png"
save_changed "$home/saved-undone.ova" "the edits made once more"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/saved-sphere.ova" "$project" "$KINEMORA_SHOTS/"; fi
[ "$(primitive_value "$project" primitiveType)" = CUBE ] || fail "the saved object is no cube"
doubled=$(awk -v r="$radius" 'BEGIN {printf "%f", 2 * r}')
[ "$(primitive_value "$project" primVal2)" = "$doubled" ] && [ "$(primitive_value "$project" primVal3)" = "$doubled" ] ||
  fail "the cube's height and depth are not twice the radius $radius"
[ "$(primitive_value "$project" primVal1)" != "$doubled" ] || fail "the Size 1 drag did not change the width"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "The sphere of radius $radius became a cube, Size 1 was dragged, two Ctrl+Z brought the sphere back and two Ctrl+Y the cube; the sphere saved after two Ctrl+Z kept its lines and the cube saved matched"
