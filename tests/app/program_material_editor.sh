#!/usr/bin/env bash
# The Material Editor in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool as a
# new user would: a sphere (Ctrl+P), the Material Editor from the Panel menu, the Specular row's add button, its
# Highlight Sharpness slider dragged, "Gold" typed into the name field with Return, Fresnel checked and the material
# saved to the bin from the Material Commands menu. The editor shows each edit; Ctrl+Z takes the edits back to the
# editor's first pixels and Ctrl+Y brings them again; the saved project holds "Gold" in the Fresnel style
# (7) with the dragged sharpness, the library Gold.ovm and its index line; the project reopened and saved again
# names "Gold" with its Specular row open. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/gold.ova
library="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches"

# The editor's own coordinates: its client area starts 8 and 52 pixels into the set-up window.
editor_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
# The name field, the swatch and the style boxes above the rows.
header_area() { echo "345x95+$((SX + 8))+$((SY + 52))"; }
# The material block of the project: from its name line to the end of the material.
gold_block() { awk '/^ *begin MaterialX$/ {block=""; keep=0} {block = block $0 "\n"} /name "Gold"/ {keep=1}
  /^ *end MaterialX$/ && keep {printf "%s", block; keep=0}' "$1"; }

start_empty_project
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5
panel_menu 8
settled_change "$window_area" "$home/start.png" 1000 "$home/editor.png" || fail "the Material Editor did not come up"
shot material-editor

# The Specular row (the second, 152 down) and its add button at its right end.
editor_at 337 165
xdotool click 1
settled_change "$window_area" "$home/editor.png" 500 "$home/added.png" || fail "the add button added no layer"
shot layer-added

# Highlight Sharpness: its thumb, dragged to the left (from 80 towards 0).
editor_at 297 177
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do editor_at $((297 - 2 * step)) 177; sleep 0.05; done
xdotool mouseup 1
settled_change "$window_area" "$home/added.png" 20 "$home/dragged.png" || fail "the sharpness drag changed nothing"

# The name field: the old name replaced by "Gold".
editor_at 90 14
xdotool click 1
xdotool key End
for _ in $(seq 1 20); do xdotool key BackSpace; done
xdotool type --delay 20 "Gold"
xdotool key Return
sleep 0.5
# Fresnel, the fourth of the left column of style boxes.
editor_at 120 84
xdotool click 1
settled_change "$window_area" "$home/dragged.png" 500 "$home/fresnel.png" || fail "Fresnel showed no more rows"
shot fresnel

# Ctrl+Z, one step at a time, takes back Fresnel, the rename, the drag and the layer: the editor's first pixels.
xdotool mousemove $((SX + 600)) $((SY + 700))
sleep 0.5
settled_shot "$window_area" "$home/edited.png" || fail "the edited editor never settled"
settled_shot "$(header_area)" "$home/edited-header.png" || fail "the edited header never settled"
for _ in 1 2 3 4; do
  xdotool key ctrl+z
  sleep 0.3
done
settled_shot "$window_area" "$home/undone.png" || fail "the editor never settled after Ctrl+Z"
shot undone
[ "$(differing "$home/editor.png" "$home/undone.png")" -le 50 ] ||
  fail "Ctrl+Z did not bring the editor back: $(differing "$home/editor.png" "$home/undone.png") pixels differ"
for _ in 1 2 3 4; do
  xdotool key ctrl+y
  sleep 0.3
done
# The rows' open or closed state is the editor's own, not the material's: the header shows what came back.
settled_shot "$(header_area)" "$home/redone-header.png" || fail "the editor never settled after Ctrl+Y"
shot redone
[ "$(differing "$home/edited-header.png" "$home/redone-header.png")" -le 20 ] ||
  fail "Ctrl+Y did not bring the edits: $(differing "$home/edited-header.png" "$home/redone-header.png") pixels differ"

# Material Commands > Save Material To Bin, the third row of its menu.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
editor_at 262 13
xdotool click 1
popup=$(new_window "$before") || fail "the Material Commands menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 32 / 100)) click 1
window_gone "$popup" || fail "the Material Commands menu stayed open"
for _ in $(seq 1 50); do [ -s "$library/Gold.ovm" ] && break; sleep 0.1; done
[ -s "$library/Gold.ovm" ] || fail "the library holds no Gold.ovm: $(ls "$library" 2>&1)"
grep -qx "Gold" "$library/_Material Swatches.idx" || fail "the library's index has no Gold line"

# The Specular row, third in the Fresnel order, opened again by its arrow.
editor_at 17 208
xdotool click 1
sleep 0.5
shot specular-open

save_as "$project"
grep -q "ChannelOpen 1 1" "$project" || fail "the project's editor state has the Specular row closed"
gold=$(gold_block "$project")
[ -n "$gold" ] || fail "the project holds no material Gold"
echo "$gold" | grep -q "materialStyle \"Fresnel\"" || fail "Gold is not in the Fresnel style (7)"
sharpness=$(echo "$gold" | awk '$1 == "sharpness" {print $2; exit}')
[ -n "$sharpness" ] && awk -v s="$sharpness" 'BEGIN {exit !(s < 79)}' || fail "Gold kept the sharpness $sharpness"
grep -q 'CurrentMaterial "Gold"' "$project" || fail "the project's editor state names no Gold"

file_menu "$setup" $EXIT
exit_answering_no
XDG_CURRENT_DESKTOP="" "$program" "$project" &
pid=$!
setup=$(find_window gold.ova) || fail "the project did not open again"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/reopened.png" || fail "the reopened window never settled"
shot reopened
# Saved again as it opened: the editor shows Gold with its Specular row open.
before=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the reopened project"
grep -q 'CurrentMaterial "Gold"' "$project" || fail "the reopened editor does not show Gold"
grep -q "ChannelOpen 1 1" "$project" || fail "the reopened editor has the Specular row closed"
file_menu "$setup" $EXIT
exit_answering_no
