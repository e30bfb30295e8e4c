#!/usr/bin/env bash
# The Animation Timeline's track area in the program on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool, on the Animation Controls session's project (rows: the camera, the title's pose, transition and
# pose, the moon's pose): the title's second pose dragged 30 pixels right, its transition's end edge dragged left,
# the moon's pose Alt-dragged to a copy further on, the title's first pose double-clicked and labelled, the
# second pose reached with the Right arrow, copied with Edit > Copy and pasted onto the moon's copy with
# Edit > Paste. Each edit is first taken back with Ctrl+Z and saved, which must give the file saved before it byte
# for byte, then made again and saved: the saved frames and description are the ones the pixels give. Arguments: the program's path and the fixture's
# maker. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/paths.ova
"$maker" "$project" --camera || fail "the fixture could not be written"
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"

segment_count() { awk -v track="$2" '/^  begin AnimTrack$/ {t++} t == track && /^   begin Anim(Pose|Transition)$/ {n++} END {print n + 0}' "$1"; }
# The pose settings of segment $3 of track $2, seeds left out (each pose draws its own), and the objects it
# animates.
settings_of() {
  awk -v track="$2" -v wanted="$3" '/^  begin AnimTrack$/ {t++; s = 0}
       t == track && /^   begin Anim(Pose|Transition)$/ {s++}
       t == track && s == wanted && /^    begin AnimPoseSettings$/ {inside = 1}
       t == track && s == wanted && /^    end AnimPoseSettings$/ {inside = 0}
       t == track && s == wanted && inside && $1 !~ /Seed$/' "$1"
}
objects_of() {
  awk -v track="$2" -v wanted="$3" '/^  begin AnimTrack$/ {t++; s = 0}
       t == track && /^   begin Anim(Pose|Transition)$/ {s++}
       t == track && s == wanted && $1 == "object"' "$1"
}
# The file without the time marker, which a click on a segment moves and no undo step keeps, and without the
# launch order of a transition of one element: an undo step's copy of a transition always lists its elements, so
# the restored transition writes its natural "launchOrder 0" where the untouched one wrote none. Both launch the
# one element first.
without_time() { grep -v -e '^ *currFrame ' -e '^    launchOrder 0$' "$1"; }
save_now() {
  local before
  before=$(stat -c %Y "$project")
  sleep 1.1
  xdotool key ctrl+s
  for _ in $(seq 1 150); do [ "$(stat -c %Y "$project")" != "$before" ] && [ -s "$project" ] && return 0; sleep 0.1; done
  fail "Ctrl+S did not save the project after $1"
}

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window paths.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
rest() { xdotool mousemove $((SX + 2)) $((SY + 300)); }
rest
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
panel_menu 2
settled_change "$window_area" "$home/start.png" 1000 "$home/timeline.png" || fail "the Animation Timeline did not come up"
shot timeline

timeline_rows "$home/timeline.png" 2
drag() { # from row x $1 to row x $2 on row $3, with the keys $4 held
  local y
  y=$(row_y "$3")
  [ -n "${4:-}" ] && xdotool keydown "$4"
  xdotool mousemove "$(screen_x "$1")" "$y" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6; do xdotool mousemove "$(screen_x $(($1 + ($2 - $1) * i / 6)))" "$y"; sleep 0.1; done
  sleep 0.2
  xdotool mouseup 1
  [ -n "${4:-}" ] && xdotool keyup "$4"
  sleep 0.3
}
click_row() { xdotool mousemove "$(screen_x "$1")" "$(row_y "$2")" click "${3:-1}"; sleep 0.3; }
edit_menu() { menu_row 60 "$1" 216; }
expect_segment() { # file, track, segment, "start end description", what
  local got
  got=$(segment_of "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: track $2 segment $3 is '$got', not '$4'"
}
# Makes edit $1 (named $2) once, takes it back with Ctrl+Z and saves, which must give the file before it byte for
# byte (the time marker aside), then makes it again and saves: a save ends the undo history.
edit_step() {
  local before=$home/before-$2.ova
  cp "$project" "$before"
  $1
  xdotool key ctrl+z
  sleep 0.3
  save_now "Ctrl+Z of $2"
  cmp -s <(without_time "$project") <(without_time "$before") || fail "Ctrl+Z of $2 did not give back the file before it:
$(diff <(without_time "$before") <(without_time "$project") | head -20)"
  $1
  save_now "$2"
  shot "$2"
}

# The files compared are the program's own: the fixture's maker writes a few lines otherwise.
save_now "the start"

# 1. The title's second pose (frames 60-89) dragged 30 pixels right from its middle: it moves by the frames the
# pixels give and its transition stretches to meet it.
press=$(row_x_of 75)
moved=$(($(frame_at $((press + 30))) - $(frame_at "$press")))
pose_drag() { drag "$press" $((press + 30)) 1; }
edit_step pose_drag pose-drag
expect_segment "$project" 2 3 "$((60 + moved)) $((89 + moved)) \"\"" "the pose drag"
expect_segment "$project" 2 2 "30 $((59 + moved)) \"\"" "the pose drag"

# 2. The transition's end edge, 2 pixels inside its right end, dragged 20 pixels left: its end is the frame under
# the pointer, and the pose after it starts on the next frame.
edge=$(($(row_x_of $((60 + moved))) - 2))
ended=$(frame_at $((edge - 20)))
edge_drag() { drag "$edge" $((edge - 20)) 1; }
edit_step edge_drag edge-drag
expect_segment "$project" 2 2 "30 $ended \"\"" "the edge drag"
expect_segment "$project" 2 3 "$((ended + 1)) $((89 + moved)) \"\"" "the edge drag"

# 3. The moon's pose (frames 0-89) Alt-dragged 300 pixels right: it stays, and a copy lands where it was let go.
press=$(row_x_of 45)
offset=$(($(frame_at $((press + 300))) - $(frame_at "$press")))
alt_drag() { drag "$press" $((press + 300)) 2 alt; }
edit_step alt_drag alt-drag
expect_segment "$project" 3 1 "0 89 \"\"" "the Alt drag"
copy_index=$(segment_count "$project" 3)
[ "$copy_index" -ge 2 ] || fail "the Alt drag made no copy"
expect_segment "$project" 3 "$copy_index" "$offset $((89 + offset)) \"\"" "the Alt drag"

# 4. The title's first pose double-clicked, a label typed and Enter.
label() {
  xdotool mousemove "$(screen_x "$(row_x_of 15)")" "$(row_y 1)" click --repeat 2 --delay 80 1
  sleep 0.5
  xdotool type --delay 30 "Opening"
  xdotool key Return
  sleep 0.3
}
edit_step label label
expect_segment "$project" 2 1 "0 29 \"Opening\"" "the label"

# 5. The first pose clicked, the Right arrow twice: the second pose is selected; Edit > Copy. Then the moon's copy
# clicked and Edit > Paste: the copy takes the second pose's settings and keeps its frames and its objects.
click_row "$(row_x_of 15)" 1
xdotool key Right
sleep 0.2
xdotool key Right
sleep 0.2
edit_menu 48
paste() {
  click_row "$(row_x_of $((offset + 45)))" 2
  # The click took the time marker to the copy's start; Home brings it back to frame 0, where the file before was
  # saved, so that the objects stand as they stood there.
  xdotool key Home
  sleep 0.3
  edit_menu 60
}
cp "$project" "$home/before-paste-values.ova"
edit_step paste paste
expect_segment "$project" 3 "$copy_index" "$offset $((89 + offset)) \"\"" "the paste"
[ "$(settings_of "$project" 3 "$copy_index")" = "$(settings_of "$project" 2 3)" ] ||
  fail "the paste did not give the moon's copy the settings of the title's second pose:
$(diff <(settings_of "$project" 2 3) <(settings_of "$project" 3 "$copy_index") | head -20)"
[ "$(settings_of "$project" 3 "$copy_index")" != "$(settings_of "$home/before-paste-values.ova" 3 "$copy_index")" ] ||
  fail "the paste changed nothing"
[ "$(objects_of "$project" 3 "$copy_index")" = "$(objects_of "$home/before-paste-values.ova" 3 "$copy_index")" ] ||
  fail "the paste changed the objects the moon's copy animates"
file_menu "$setup" "$EXIT"
exit_answering_no
