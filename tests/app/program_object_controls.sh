#!/usr/bin/env bash
# The Object Controls panel in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: a new text "AB", a click on it in the 3D Preview, then the Object Controls from the Panel menu: the
# Depth slider dragged, "Bevel, Large" chosen from the Outside Bevels menu and 150 typed into Scale X of the Info
# pane. The 3D Preview shows the change; three Ctrl+Z bring it back, three Ctrl+Y the edits again and three Ctrl+Z
# take them back once more, and Ctrl+S saves styles equal to those saved before the edits. The edits made again and
# saved with Ctrl+S leave glyph styles that hold the depth and the bevel, and glyphs that hold the scale. Arguments:
# the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/controls.ova

styles() { awk '/^ *begin ObjectXStyle$/,/^ *end ObjectXStyle$/' "$1"; }
# The styles' own settings, without their material stacks: a stack carries the extents of the last material
# mapping of the glyphs, which a glyph restored by Undo stores again only when it is built anew.
style_settings() {
  styles "$1" | awk '/^ *begin / && !/ObjectXStyle$/ {depth++; next} /^ *end / && !/ObjectXStyle$/ {depth--; next}
    depth == 0 && $1 != "stackList" {print}'
}
# The value of the last style block's keyword: the glyphs' own styles come after the scene's default one.
style_value() { styles "$1" | awk -v key="$2" '$1 == key {value = $2} END {print value}'; }
# The Object Controls' panes stack from 97 down, a pane's controls sit 15 and 21 pixels into it.
INFO_TOP=97 EXTRUDE_TOP=137 CONTENTS_X=15 CONTENTS_Y=21

# The three edits, each one undo step: the Depth slider's thumb dragged to the right, "Bevel, Large" chosen from
# the Outside Bevels menu (whose popup lists the categories, the first of which opens the bevels beside it), and
# 150 typed into Scale X of the Info pane, opened by its twirl and closed again, so that a second round finds the
# panes where the first did. $1 is the Object Controls' picture before the edits.
edit_title() {
  local thumb_y=$((EXTRUDE_TOP + CONTENTS_Y + 30)) before popup rows bevels
  controls_at $((CONTENTS_X + 39)) "$thumb_y"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do controls_at $((CONTENTS_X + 39 + 8 * step)) "$thumb_y"; sleep 0.05; done
  xdotool mouseup 1
  settled_change "$window_area" "$1" 50 "$home/dragged.png" || fail "the Depth drag changed nothing"
  shot depth-dragged

  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_at $((CONTENTS_X + 60)) $((EXTRUDE_TOP + CONTENTS_Y + 108 + 9))
  xdotool click 1
  popup=$(new_window "$before") || fail "the Outside Bevels menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  rows=$((HEIGHT / 8))
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((X + WIDTH / 2)) $((Y + rows / 2))
  xdotool click 1
  bevels=$(new_window "$before") || fail "the Bevels category did not open"
  eval "$(xdotool getwindowgeometry --shell "$bevels")"
  shot bevels
  # "Bevel, Large", the eighth of the nineteen.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 15 / 38)) click 1
  window_gone "$bevels" || fail "the Bevels menu stayed open"

  # The pointer leaves first, so that no tip stands over the twirl.
  xdotool mousemove $((SX + 2)) $((SY + 300))
  sleep 0.5
  controls_at 10 $((INFO_TOP + 7))
  xdotool click 1
  settled_change "$window_area" "$home/dragged.png" 1000 "$home/info.png" || fail "the Info pane did not open"
  controls_at $((CONTENTS_X + 247 + 20)) $((INFO_TOP + CONTENTS_Y + 22 + 22 + 8))
  xdotool click 1
  xdotool key End
  for _ in $(seq 1 8); do xdotool key BackSpace; done
  xdotool type --delay 20 "150"
  xdotool key Return
  shot scaled
  controls_at 200 30
  xdotool click 1
  xdotool mousemove $((SX + 2)) $((SY + 300))
  sleep 0.5
  settled_shot "$window_area" "$home/scaled.png" || fail "the Object Controls never settled after the scale"
  controls_at 10 $((INFO_TOP + 7))
  xdotool click 1
  settled_change "$window_area" "$home/scaled.png" 1000 "$home/edited.png" || fail "the Info pane did not close"
}

start_with_title "$program" AB
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(preview_area)" "$home/before.png" || fail "the 3D Preview never settled"
# The letter A, left of the middle of the main view.
xdotool mousemove $((SX + SW * 43 / 100)) $((SY + SH * 64 / 100)) click 1
save_as "$project"
setup=$(find_window controls.ova) || fail "the saved project did not name the window"
cp "$project" "$home/saved-before.ova"
depth_before=$(style_value "$project" depth)
[ -n "$depth_before" ] || fail "the saved project holds no style"

xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/preview-tab.png" || fail "the set-up window never settled"
panel_menu 5
settled_change "$window_area" "$home/preview-tab.png" 1000 "$home/controls.png" || fail "Object Controls did not come up"
shot object-controls

edit_title "$home/controls.png"

panel_menu 1
settled_shot "$(preview_area)" "$home/deeper.png" || fail "the 3D Preview never settled after the edits"
[ "$(differing "$home/before.png" "$home/deeper.png")" -gt 200 ] || fail "the 3D Preview did not change with the depth"

# Three Ctrl+Z take back the glyphs' scale, the bevel and the depth, and the 3D Preview comes back; three Ctrl+Y
# bring them again, and three Ctrl+Z once more take them back: the project saved then holds the styles saved
# before the edits. A save clears the history, so the edits kept by a save are made once more afterwards.
xdotool mousemove $((SX + 2)) $((SY + 300))
for _ in 1 2 3; do xdotool key ctrl+z; sleep 0.3; done
settled_shot "$(preview_area)" "$home/undone.png" || fail "the 3D Preview never settled after the undo"
shot undone
[ "$(differing "$home/before.png" "$home/undone.png")" -lt 200 ] || fail "the 3D Preview did not come back"
for _ in 1 2 3; do xdotool key ctrl+y; sleep 0.3; done
settled_shot "$(preview_area)" "$home/redone.png" || fail "the 3D Preview never settled after the redo"
[ "$(differing "$home/deeper.png" "$home/redone.png")" -lt 200 ] || fail "Ctrl+Y did not bring the edits back"
for _ in 1 2 3; do xdotool key ctrl+z; sleep 0.3; done
settled_shot "$(preview_area)" "$home/undone-again.png" || fail "the 3D Preview never settled after the undo"
# The project may come out as it was, so the save is waited for by the file coming back.
rm -f "$project"
xdotool key ctrl+s
wait_saved "$project" || fail "Ctrl+S did not write the project after the undo"
cp "$project" "$home/saved-undone.ova"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/saved-before.ova" "$home/saved-undone.ova" "$KINEMORA_SHOTS/"; fi
diff <(style_settings "$home/saved-before.ova") <(style_settings "$project") >&2 ||
  fail "the styles saved after three Ctrl+Z differ from those saved before the edits"
! grep -q '^ *scale 1.500000 ' "$project" || fail "a glyph saved after three Ctrl+Z keeps the scale 150%"
grep -q 'begin TextBlock' "$project" || fail "the undo and redo took the text away"

# The edits once more, saved with Ctrl+S: the project's glyph styles hold the depth and the bevel, and its glyphs
# the scale.
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/preview-tab-again.png" || fail "the set-up window never settled"
panel_menu 5
settled_change "$window_area" "$home/preview-tab-again.png" 1000 "$home/controls-again.png" ||
  fail "Object Controls did not come up again"
edit_title "$home/controls-again.png"
panel_menu 1
settled_shot "$(preview_area)" "$home/deeper-again.png" || fail "the 3D Preview never settled after the edits"
[ "$(differing "$home/deeper.png" "$home/deeper-again.png")" -lt 200 ] || fail "the edits did not show again"
save_changed "$home/saved-undone.ova" "the edits"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$project" "$KINEMORA_SHOTS/"; fi
depth_after=$(style_value "$project" depth)
[ "$depth_after" != "$depth_before" ] || fail "the saved style keeps the depth $depth_before after the drag"
[ "$(style_value "$project" perim)" = '"Bevel,' ] && styles "$project" | grep -q 'perim "Bevel, Large"' ||
  fail "the saved style does not hold the bevel chosen from the menu"
grep -q '^ *scale 1.500000 ' "$project" || fail "no glyph of the saved project holds the scale 150%"
grep -q 'begin TextBlock' "$project" || fail "the edits took the text away"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Depth $depth_before became $depth_after, Scale X 150 reached the glyphs; three Ctrl+Z gave back the styles saved before the edits"
