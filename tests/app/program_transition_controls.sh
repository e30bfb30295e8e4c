#!/usr/bin/env bash
# The transition controls in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool,
# on the Animation Controls session's project with a camera track: the time marker moved into the transitions on
# the Animation Timeline's ruler and the title picked in the 3D Preview, then in the Animation Controls' object
# transition window Arch dragged, Arch Styles' Even Spread chosen, the Arch Direction knob turned, Follow 3D chosen
# as path action and Fade On as visibility; then the camera's transition clicked in the timeline's camera row and
# its Ease dragged in the camera window. Each edit is first undone with Ctrl+Z and saved, which must give the
# file of the step before, then made again and saved, and must change only its own lines; the 3D Preview shows
# the title elsewhere on its new path after the arch edits. Arguments: the program's path and the fixture's maker.
# With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/paths.ova
"$maker" "$project" --camera || fail "the fixture could not be written"
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"

# The transition of track $2 (1 the camera, 2 the title): its path, sequence, smoothing, path action and visibility
# lines, the seeds left out (a choice draws them anew).
transition_lines() {
  awk -v track="$2" '/^  begin AnimTrack$/ {t++} t == track && /^   begin AnimTransition$/ {inside = 1}
       /^   end AnimTransition$/ {inside = 0}
       inside && /^    begin (AnimPath|AnimSequenceParams|AnimSmoothingParams|AnimPathAction|AnimVis)$/ {block = $2}
       inside && /^    end / {block = ""}
       inside && block != "" && $1 !~ /Seed$/ && $1 != "randomSeed" && $1 != "begin" {print block, $1, $2}' "$1"
}
save_now() {
  local before
  before=$(stat -c %Y "$project")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && [ -s "$project" ] && return 0; sleep 0.1; done
  fail "Ctrl+S did not save the project after $1"
}
# Ctrl+Z of the edit just made ($2), saved: both transitions as in the file before it ($1).
undo_gives() {
  xdotool key ctrl+z
  save_now "Ctrl+Z of $2"
  for track in 1 2; do
    [ "$(transition_lines "$project" $track)" = "$(transition_lines "$1" $track)" ] || fail "Ctrl+Z of $2 did not restore the file before it:
$(diff <(transition_lines "$1" $track) <(transition_lines "$project" $track) || true)"
  done
}
# The lines of track $2's transition that differ between the files $1 and $3, as "block keyword" pairs.
changed_lines() {
  { diff <(transition_lines "$1" "$2") <(transition_lines "$3" "$2") || true; } | awk '/^>/ {print $2, $3}' | sort -u | tr '\n' ' '
}
value_of() { transition_lines "$1" "$2" | awk -v b="$3" -v k="$4" '$1 == b && $2 == k {print $3}'; }

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window paths.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
PX=$((SX + 4)) PY=$((SY + 54))
rest() { xdotool mousemove $((SX + 2)) $((SY + 300)); }
panel_click() { xdotool mousemove $((PX + $1)) $((PY + $2)) click 1; }
rest
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
panel_menu 2
settled_change "$window_area" "$home/start.png" 1000 "$home/timeline.png" || fail "the Animation Timeline did not come up"
shot timeline
# The time marker into the transitions (frame 45 of the ruler's 2.8 pixels a frame), then the title picked in the
# 3D Preview: the segment under the marker, its transition, becomes current.
panel_click $((200 + 45 * 28 / 10)) 80
rest
panel_menu 1
settled_change "$window_area" "$home/timeline.png" 1000 "$home/preview.png" || fail "the 3D Preview did not come up"
shot preview
xdotool mousemove $((SX + SW * 55 / 100)) $((SY + SH * 50 / 100)) click 1
rest
panel_menu 3
settled_change "$window_area" "$home/preview.png" 1000 "$home/controls.png" || fail "the Animation Controls did not come up"
shot controls
panel_click 90 8
rest
sleep 0.5
save_now "Advanced"
[ "$(awk '$1 == "currFrame" {print int($2); exit}' "$project")" -ge 30 ] || fail "the time marker did not move into the transitions"

# The object transition window stands 110 to the right of the panel's left and 16 below its top.
W=110 H=16
# A pop-up menu at window point $1, $2; then its row $3 of $4.
window_menu_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  panel_click $((W + $1)) $((H + $2))
  popup=$(new_window "$before") || fail "the menu at $1, $2 did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  # Rows of 12 units with 2 above the first and below the last.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * (2 + 12 * $3 - 6) / (4 + 12 * $4))) click 1
  window_gone "$popup" || fail "the menu at $1, $2 stayed open"
  rest
}
# The 3D Preview's main view, where the title's motion path is drawn.
preview_shot() {
  panel_menu 1
  sleep 0.5
  settled_shot "$window_area" "$1" || fail "the 3D Preview never settled"
  panel_menu 3
  sleep 0.5
}
# Makes edit $1 ($2 names it) twice: undone and saved first, which must give the file before, then saved; only
# the lines of $3 (the track) may change, and they must be the lines named in $4.
edit_step() {
  local before=$home/before-$2.ova
  cp "$project" "$before"
  $1
  sleep 0.5
  undo_gives "$before" "$2"
  $1
  save_now "$2"
  local other=$((3 - $3)) changed
  [ "$(transition_lines "$project" $other)" = "$(transition_lines "$before" $other)" ] || fail "$2 changed the other transition"
  changed=$(changed_lines "$before" "$3" "$project")
  [ "$changed" = "$4" ] || fail "$2 changed '$changed', not '$4'"
}

preview_shot "$home/path-before.png"
# Arch: its thumb at 0 stands 13 in and 24 down; dragged 40 to the right.
arch_drag() {
  local x=$((PX + W + 288 + 13)) y=$((PY + H + 49 + 24))
  xdotool mousemove $x $y mousedown 1
  for step in 10 20 30 40; do xdotool mousemove $((x + step)) $y; sleep 0.05; done
  xdotool mouseup 1
  rest
}
edit_step arch_drag Arch 2 "AnimPath bowAmount "
bow=$(value_of "$project" 2 AnimPath bowAmount)
awk -v b="$bow" 'BEGIN {exit !(b + 0 > 0)}' || fail "Arch saved bowAmount '$bow'"
even_spread() { window_menu_row $((294 + 64)) $((85 + 8)) 2 6; }
edit_step even_spread "Even Spread" 2 "AnimPath bowAmount2 AnimPath bowAmountStyle "
[ "$(value_of "$project" 2 AnimPath bowAmountStyle)" = '"even"' ] || fail "Even Spread saved $(value_of "$project" 2 AnimPath bowAmountStyle)"
# The knob's dial (its radius 20, right of its 85 wide title): pressed 15 right of its centre, the arrow jumps to
# 90 degrees.
knob_turn() {
  xdotool mousemove $((PX + W + 450 + 85 + 20 + 15)) $((PY + H + 43 + 20)) click 1
  rest
}
edit_step knob_turn "the Arch Direction knob" 2 "AnimPath bowDirection "
[ "$(value_of "$project" 2 AnimPath bowDirection)" = "-90.000000" ] || fail "the knob saved bowDirection $(value_of "$project" 2 AnimPath bowDirection)"
preview_shot "$home/path-after.png"
[ "$(differing "$home/path-before.png" "$home/path-after.png")" -gt 20 ] || fail "the 3D Preview drew the same path after the arch edits"
shot path-after

follow_3d() { window_menu_row $((604 + 60 + 69)) $((31 + 10 + 8)) 7 12; }
edit_step follow_3d "Follow 3D" 2 "AnimPathAction actionType AnimPathAction amount2 "
[ "$(value_of "$project" 2 AnimPathAction actionType)" = '"Follow3D"' ] || fail "Follow 3D saved $(value_of "$project" 2 AnimPathAction actionType)"
# The eye tab, then Fade On, the third of four.
panel_click $((W + 604 + 28 + 12)) $((H + 31 + 2 + 12))
rest
fade_on() { window_menu_row $((604 + 60 + 69)) $((31 + 35 + 8)) 3 4; }
edit_step fade_on "Fade On" 2 "AnimVis visType "
[ "$(value_of "$project" 2 AnimVis visType)" = "FadeOn" ] || fail "Fade On saved $(value_of "$project" 2 AnimVis visType)"
shot fade-on

# The camera's transition (frames 30 to 59) clicked in the Animation Timeline's first row, the camera's, whose
# black frame in the picture gives its left and right over the frames 0 to 300; then its Ease dragged in the
# Animation Controls' camera window, which stands where the object transition window stood.
panel_menu 2
sleep 0.5
settled_shot "$window_area" "$home/rows.png" || fail "the Animation Timeline never settled"
read -r L R < <(track_row_edges "$home/rows.png" "$SW" 151 2)
[ -n "$L" ] && [ $((R - L)) -gt 300 ] || fail "the Animation Timeline shows no rows"
xdotool mousemove $((SX + L + 1 + (R - L - 1) * 45 / 300)) $((SY + 161)) click 1
rest
panel_menu 3
sleep 0.5
# The Ease slider's thumb at 0 stands 13 in and 24 down from the slider's corner; dragged 40 to the right.
camera_ease() {
  local x=$((PX + W + 4 + 13)) y=$((PY + H + 41 + 24))
  xdotool mousemove $x $y mousedown 1
  for step in 10 20 30 40; do xdotool mousemove $((x + step)) $y; sleep 0.05; done
  xdotool mouseup 1
  rest
}
edit_step camera_ease "the camera Ease" 1 "AnimSequenceParams startEase "
ease=$(value_of "$project" 1 AnimSequenceParams startEase)
awk -v e="$ease" 'BEGIN {exit !(e + 0 > 0)}' || fail "the camera Ease saved startEase '$ease'"
shot camera-ease

file_menu "$setup" "$EXIT"
exit_answering_no
