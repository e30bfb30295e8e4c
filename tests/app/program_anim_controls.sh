#!/usr/bin/env bash
# The Animation Controls panel in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool, on a project of two object tracks written by a test program: the title picked in the 3D Preview
# selects its pose under the time marker, then in the Animation Controls the Advanced box, 20 typed into End, the
# moon chosen in the parenting menu and Reset All. Each edit is saved; each is also undone with Ctrl+Z first and
# saved, which must give the file of the step before. Arguments: the program's path and the fixture's maker.
# With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/anim.ova
"$maker" "$project" || fail "the fixture could not be written"
# The maker has no set-up window: the program lays its panels out as for a new project.
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"

# What the edits change: every segment's span and parent, track by track.
segments() { awk '/^  begin AnimTrack$/ {t++} t && ($1 == "frameStart" || $1 == "frameEnd" || $1 == "parentNode") {print t, $0}' "$1"; }
# The title's first pose: its frames and parent.
first_pose() {
  awk '/^  begin AnimTrack$/ {t++} t == 1 && /^   begin AnimPose$/ {p++; inside = p == 1} /^   end AnimPose$/ {inside = 0}
       inside && ($1 == "frameEnd" || $1 == "parentNode") {print $1, $2}' "$project"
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
# Undoes the edit just made and saves: the segments must be those of the step before ($1), saved in $2.
undo_gives() {
  xdotool key ctrl+z
  save_now "Ctrl+Z of $2"
  [ "$(segments "$project")" = "$(segments "$1")" ] || fail "Ctrl+Z of $2 did not restore the file before it:
$(diff <(segments "$1") <(segments "$project") || true)"
}

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window anim.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
# The panels' client area, where the Animation Controls place their controls.
PX=$((SX + 4)) PY=$((SY + 54))
controls_click() { xdotool mousemove $((PX + $1)) $((PY + $2)) click 1; }
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
cp "$project" "$home/step0.ova"

# The title, in the middle of the 3D Preview's main view: its pose under the time marker becomes current.
pick_title() {
  xdotool mousemove $((SX + SW * 55 / 100)) $((SY + SH * 50 / 100)) click 1
  xdotool mousemove $((SX + 2)) $((SY + 300))
  panel_menu 3
}
cp "$home/start.png" "$home/preview.png"
shot preview
pick_title
settled_change "$window_area" "$home/preview.png" 1000 "$home/easy.png" || fail "the Animation Controls did not come up"
shot easy

# Advanced: the setting is the project's, and the panel grows to the left column and the pose's window.
controls_click 90 8
settled_change "$window_area" "$home/easy.png" 200 "$home/advanced.png" || fail "Advanced changed nothing"
shot advanced
save_now "Advanced"
grep -q '^ *AnimationWindowIsAdvanced 1$' "$project" || fail "Advanced is not the project's setting"
cp "$project" "$home/step1.ova"

# End: 20 typed over 29, Enter.
type_end() {
  controls_click 49 $((16 + 124))
  xdotool key ctrl+a
  for _ in $(seq 1 8); do xdotool key BackSpace; done
  xdotool type --delay 20 "20"
  xdotool key Return
}
type_end
sleep 0.5
undo_gives "$home/step1.ova" "End"
type_end
save_now "End"
[ "$(first_pose | head -1)" = "frameEnd 20.000000" ] || fail "End 20 saved $(first_pose | head -1)"
cp "$project" "$home/step2.ova"

# The parenting menu: No Parent, Camera, then the moon's track node and the moon under it, indented.
choose_moon() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_click 50 $((16 + 148))
  popup=$(new_window "$before") || fail "the parenting menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot parenting-menu
  # Rows of 12 units and separators of 4, 2 above the first: the fourth item's middle is 58 of 66.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 58 / 66)) click 1
  window_gone "$popup" || fail "the parenting menu stayed open"
}
choose_moon
sleep 0.5
undo_gives "$home/step2.ova" "the parent"
choose_moon
save_now "the parent"
[ "$(first_pose | tail -1)" = 'parentNode "Moon"' ] || fail "the parent saved is $(first_pose | tail -1)"
[ "$(grep -c '^    parentNode "Moon" 1$' "$project")" = 3 ] || fail "the parent is not every title segment's"
cp "$project" "$home/step3.ova"

# Reset All on the selected pose: its parent goes.
controls_click 50 $((16 + 206))
sleep 0.5
undo_gives "$home/step3.ova" "Reset All"
controls_click 50 $((16 + 206))
save_now "Reset All"
[ "$(first_pose | tail -1)" = 'parentNode ""' ] || fail "Reset All left the parent $(first_pose | tail -1)"

# Easy again: the panel shrinks back to its strip.
controls_click 22 8
settled_change "$window_area" "$home/advanced.png" 200 "$home/easy-again.png" || fail "Easy changed nothing"
shot easy-again
xdotool mousemove $((SX + 2)) $((SY + 300))
sleep 0.5
file_menu "$setup" "$EXIT"
exit_answering_no
