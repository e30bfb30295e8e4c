#!/usr/bin/env bash
# The gradient editor in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool as a
# new user would: a sphere (Ctrl+P), the Material Editor, a Specular layer whose RGB kind menu chooses Gradient,
# which opens the gradient editor; "Save Preset..." from its Presets menu, "Sunset" typed, then "Dusk", dragged
# in front of Sunset, Cancel. The layer's settings button opens the editor again; "Sunset" double-clicked in the bin, the preview turned with a Ctrl-drag
# (its pictures differ), OK, and the project saved: the library holds Sunset.ogr and its index line, and the
# project's gradient unit the new rotation. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go
# to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
# shellcheck source=gradient_editor_session_helpers.sh
source "$(dirname "$0")/gradient_editor_session_helpers.sh"
private_home
project=$home/titles/sunset.ova
library="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Gradients"

editor_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
preview_area() { echo "176x142+$((GX + 38))+$((GY + 40))"; }

open_gradient_on_a_specular_layer
settled_shot "$(preview_area)" "$home/first-preview.png" || fail "the preview never settled"
shot gradient-editor

# Presets > Save Preset..., the name typed into the prompt.
save_preset() {
  local before prompt
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  gradient_at 72 313
  pick_row 8 56
  prompt=$(new_window "$before") || fail "Save Preset... asked for no name"
  sleep 0.3
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
  xdotool key Return
  window_gone "$prompt" || fail "the name prompt stayed open"
  # The preset's file comes first, then the index that names it.
  for _ in $(seq 1 100); do grep -qx "$1" "$library/Gradient List.idx" 2>/dev/null && break; sleep 0.1; done
  [ -s "$library/$1.ogr" ] || fail "the library holds no $1.ogr: $(ls "$library" 2>&1)"
  grep -qx "$1" "$library/Gradient List.idx" || fail "the library's index has no $1 line"
}
save_preset Sunset
shot saved-preset
# A second preset, dragged from the second swatch onto the first: it goes before Sunset in the index.
save_preset Dusk
[ "$(cat "$library/Gradient List.idx")" = "$(printf 'Sunset\nDusk')" ] || fail "the index after two saves: $(cat "$library/Gradient List.idx")"
gradient_at 112 360
xdotool mousedown 1
for step in 1 2 3 4 5 6; do gradient_at $((112 - 10 * step)) 360; sleep 0.05; done
xdotool mouseup 1
for _ in $(seq 1 50); do [ "$(head -1 "$library/Gradient List.idx")" = "Dusk" ] && break; sleep 0.1; done
[ "$(cat "$library/Gradient List.idx")" = "$(printf 'Dusk\nSunset')" ] ||
  fail "the drag left the index as: $(cat "$library/Gradient List.idx")"
# Cancel: the preset stays in the library.
gradient_at 397 665
xdotool click 1
window_gone "$gradient" || fail "Cancel left the gradient editor open"
[ -s "$library/Sunset.ogr" ] || fail "Cancel took the preset away"

# The layer's RGB settings button opens the editor again; "Sunset" is the bin's second swatch now.
editor_at 136 266
xdotool click 1
find_gradient_editor
gradient_at 112 360
xdotool click --repeat 2 --delay 80 1
gradient_at 300 660
settled_shot "$(preview_area)" "$home/applied.png" || fail "the preview never settled after the double click"
# Ctrl-drag in the preview: from the upper left corner to the left edge, around its centre.
gradient_at 60 60
xdotool keydown ctrl
xdotool mousedown 1
for step in 1 2 3 4 5 6; do gradient_at 60 $((60 + 15 * step)); sleep 0.05; done
xdotool mouseup 1
xdotool keyup ctrl
gradient_at 300 660
settled_shot "$(preview_area)" "$home/turned.png" || fail "the preview never settled after the drag"
shot turned
[ "$(differing "$home/applied.png" "$home/turned.png")" -gt 500 ] ||
  fail "the Ctrl-drag did not turn the preview: $(differing "$home/applied.png" "$home/turned.png") pixels differ"
# OK hands the turned gradient to the shader.
gradient_at 472 665
xdotool click 1
window_gone "$gradient" || fail "OK left the gradient editor open"

save_as "$project"
rotation=$(awk '/begin GradientUnit/ {inside=1} inside && $1 == "Rotation" {print $2; exit}' "$project")
[ -n "$rotation" ] || fail "the project holds no gradient unit"
# The pointer's last direction from the centre (126, 111), (66, -39), turned on by the half turn of a Linear
# gradient: 360 - acos(-39 / |v|) + 180 degrees.
expected=$(awk 'BEGIN {x = 66; y = -39; l = sqrt(x * x + y * y); c = y / l; print 540 - atan2(sqrt(1 - c * c), c) * 180 / 3.14159265358979}')
awk -v r="$rotation" -v e="$expected" 'BEGIN {exit !(r > e - 0.5 && r < e + 0.5)}' ||
  fail "the gradient unit has the rotation $rotation, not $expected"
# The rest of the preview's placement came along: boost 1 and one sample, where a new shader has 0 and 0.
unit_value() { awk -v key="$1" '/begin GradientUnit/ {inside=1} inside && $1 == key {print $2; exit}' "$project"; }
[ "$(unit_value Boost)" = "1.000000" ] && [ "$(unit_value Oversampling)" = "1" ] ||
  fail "the gradient unit has boost $(unit_value Boost) and oversampling $(unit_value Oversampling)"
file_menu "$setup" $EXIT
exit_answering_no
