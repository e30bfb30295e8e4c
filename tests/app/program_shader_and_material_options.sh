#!/usr/bin/env bash
# The shader parameter dialog and the material options in the program on the private Xvfb display
# (scripts/with-xvfb.sh), driven with xdotool as a new user would: a sphere (Ctrl+P), the Material Editor from the
# Panel menu, a layer added to the Color row and Cloudy Noise chosen in its RGB shader menu; in the "Cloudy Noise
# Editor" the Complexity slider dragged (the preview picture changes with it) and Return pressed; then Wireframe
# checked, its options opened from the button beside the swatch, Line Width typed as 3.5 and Return pressed. The
# saved project holds the cloudy noise with the new complexity and lineWidth 3.5; Ctrl+Z, step by step, gives back
# the material of the first project byte for byte. Arguments: the program's path. With KINEMORA_SHOTS set,
# screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
first=$home/titles/first.ova

# The editor's own coordinates: its client area starts 8 and 52 pixels into the set-up window.
editor_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
# The project's materials, each from its begin line to its end line.
materials() { awk '/^ *begin MaterialX$/ {keep=1} keep {print} /^ *end MaterialX$/ {keep=0}' "$1"; }
# Whether window $1 is still shown after a moment.
still_shown() {
  sleep 0.5
  xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1"
}

start_empty_project
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5
panel_menu 8
settled_change "$window_area" "$home/start.png" 1000 "$home/editor.png" || fail "the Material Editor did not come up"
save_as "$first"
materials "$first" >"$home/first-materials.txt"
[ -s "$home/first-materials.txt" ] || fail "the first project holds no material"

# One pass of the user's edits, watching the shader preview change with the slider.
edit_material() {
  # The Color row's add button, at its right end.
  editor_at 337 119
  xdotool click 1
  settled_change "$window_area" "$home/editor.png" 500 "$home/added.png" || fail "the add button added no layer"
  shot layer-added

  # The new layer's RGB shader menu, and Cloudy Noise, its fifth item of six.
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  editor_at 168 218
  xdotool click 1
  popup=$(new_window "$before") || fail "the RGB shader menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + 40)) $((Y + HEIGHT * 9 / 12)) click 1
  dialog=$(find_window "Cloudy Noise Editor") || fail "choosing Cloudy Noise opened no Cloudy Noise Editor"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  DX=$X DY=$Y
  preview="250x250+$((DX + 5))+$((DY + 5))"
  settled_shot "$preview" "$home/preview.png" || fail "the shader preview never settled"
  shot cloudy-editor

  # Complexity (1 to 20, at 5): its thumb dragged to the right.
  xdotool mousemove $((DX + 363)) $((DY + 307)) mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((DX + 363 + 6 * step)) $((DY + 307))
    sleep 0.05
  done
  xdotool mouseup 1
  # The noise only grows finer: its pixels change by less than the tenth the other comparisons forgive.
  settled_shot "$preview" "$home/preview-dragged.png" || fail "the dragged preview never settled"
  changed=$(compare -metric AE "$home/preview.png" "$home/preview-dragged.png" null: 2>&1 || true)
  [ "$changed" -gt 5000 ] || fail "the preview did not change with the Complexity slider: $changed pixels differ"
  shot complexity-dragged
  xdotool key Return
  window_gone "$dialog" || fail "Return did not close the Cloudy Noise Editor"

  # Wireframe, the first of the right column of style boxes, then the options button beside the swatch.
  editor_at 233 39
  xdotool click 1
  sleep 0.5
  editor_at 81 39
  xdotool click 1
  options=$(find_window "Wireframe Options" 163x115) || fail "the options button opened no Wireframe Options"
  eval "$(xdotool getwindowgeometry --shell "$options")"
  shot wireframe-options
  # The Line Width field: its text replaced by 3.5, committed with Return; a second Return is the dialog's OK.
  xdotool mousemove $((X + 130)) $((Y + 42)) click 1
  xdotool key End
  for _ in 1 2 3 4 5 6; do xdotool key BackSpace; done
  xdotool type --delay 20 "3.5"
  xdotool key Return
  if still_shown "$options"; then xdotool key Return; fi
  window_gone "$options" || fail "Return did not close the Wireframe Options"
}

# Ctrl+S keeps the keyboard where it is (the project has its name since the first save). A save writes the project
# without its history, so the undo steps are taken before it.
save_again() {
  local before
  before=$(stat -c %Y "$first")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 50); do [ "$(stat -c %Y "$first")" != "$before" ] && return 0; sleep 0.1; done
  fail "Ctrl+S did not save the project"
}

edit_material
xdotool mousemove $((SX + 600)) $((SY + 700))
# Ctrl+Z, one step for each edit: the options, Wireframe, the shader with its editor, the layer.
for _ in 1 2 3 4; do
  xdotool key ctrl+z
  sleep 0.3
done
shot undone
save_again
materials "$first" | cmp -s - "$home/first-materials.txt" ||
  fail "Ctrl+Z did not give back the first material: $(materials "$first" | diff "$home/first-materials.txt" - | head -30)"

# The same edits once more, saved: the project holds them.
edit_material
xdotool mousemove $((SX + 600)) $((SY + 700))
save_again
edited=$(materials "$first")
echo "$edited" | grep -q 'materialStyle "Wireframe"' || fail "the material is not in the Wireframe style"
echo "$edited" | grep -Eq '^ *lineWidth 3\.50*$' || fail "the material has no lineWidth 3.5: $(echo "$edited" | grep lineWidth)"
complexity=$(echo "$edited" | awk '$1 == "Complexity" {print $2; exit}')
[ -n "$complexity" ] || fail "the material holds no cloudy noise"
awk -v c="$complexity" 'BEGIN {exit !(c > 5)}' || fail "the cloudy noise kept the complexity $complexity"
file_menu "$setup" $EXIT
exit_answering_no
