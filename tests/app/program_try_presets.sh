#!/usr/bin/env bash
# The timeline's Object Animations TRY button in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool on a one-line title with three object presets in the documents folder: three presses, each
# saved, lay three different presets onto the title's track (the segments' frameStart / frameEnd lines of each
# project are those of one preset file), each press starts playback (two pictures 200 ms apart differ), and Ctrl+Z
# takes a press back; the fourth press starts the order again. A preset chosen from the Object Animations menu plays,
# and Space, with no click first, stops it: the frame window has the keyboard. Arguments: the program's path.
set -euo pipefail
program=$1
fixtures="$(cd "$(dirname "$0")/../data/animation/object_presets" && pwd)"
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
presets="$home/Documents/Orvalis/Kinemora 5/Animator Presets/Object Animations"
mkdir -p "$presets"
cp "$fixtures"/Bounce "$fixtures"/Spin "$fixtures"/Zoom "$presets/"
project=$home/titles/try.ova

panel_at() { xdotool mousemove $((SX + 4 + $1)) $((SY + 54 + $2)); }
# The whole frames of every frameStart and frameEnd line, in order, on one line.
frame_lines() { awk '$1 == "frameStart" || $1 == "frameEnd" {printf "%d ", $2}' "$1"; }
# The segments' lines of a preset file: all but its timing block's first pair.
preset_segments() { frame_lines "$1" | cut -d' ' -f3-; }
# The preset whose segments the project holds, or nothing.
applied_preset() {
  local name lines
  lines=" $(frame_lines "$1")"
  for name in Bounce Spin Zoom; do
    case "$lines" in *" $(preset_segments "$presets/$name")"*) echo "$name"; return 0 ;; esac
  done
  return 1
}

start_with_title "$program" A
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
panel_menu 2
settled_change "$window_area" "$home/start.png" 1000 "$home/timeline.png" || fail "the Animation Timeline did not come up"
save_as "$project"
setup=$(find_window try.ova) || fail "the saved project did not name the window"

applied=()
previous="$home/before.ova"
cp "$project" "$previous"
for press in 1 2 3 4; do
  # The TRY button next to Object Animations; the only object track is the one it works on.
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  panel_at $((370 + 17)) $((7 + 12))
  xdotool click 1
  if [ "$press" = 1 ]; then
    # A title's new track is converted to the current animation format first: Return takes "Convert".
    question=$(new_window "$before") || fail "the first TRY press did not ask to convert the track"
    xdotool key Return
    window_gone "$question" || fail "Return did not answer the conversion question"
  fi
  xdotool mousemove $((SX + 2)) $((SY + 300))
  area_shot "$window_area" "$home/play-a.png"
  sleep 0.2
  area_shot "$window_area" "$home/play-b.png"
  shot "try-$press"
  [ "$(differing "$home/play-a.png" "$home/play-b.png")" -gt 0 ] || fail "TRY press $press did not start playback"
  # Space stops the playback, then the project is saved.
  panel_at 400 200
  xdotool click 1
  xdotool key space
  save_changed "$previous" "TRY press $press"
  name=$(applied_preset "$project") || fail "the project after TRY press $press holds no preset's segments"
  applied+=("$name")
  cp "$project" "$home/press-$press.ova"
  previous="$home/press-$press.ova"
done
[ "$(printf '%s\n' "${applied[@]:0:3}" | sort -u | wc -l)" = 3 ] || fail "three TRY presses applied ${applied[*]}"
[ "${applied[3]}" = "${applied[0]}" ] || fail "the fourth press did not start the order again: ${applied[*]}"

# A fifth press and Ctrl+Z: the project saved then holds the fourth press's preset again (a save clears the
# history, so the step taken back is the fifth press's own).
panel_at $((370 + 17)) $((7 + 12))
xdotool click 1
panel_at 400 200
xdotool click 1
xdotool key space
xdotool key ctrl+z
written=$(stat -c %y "$project")
xdotool key ctrl+s
for _ in $(seq 1 100); do [ "$(stat -c %y "$project")" != "$written" ] && break; sleep 0.1; done
[ "$(stat -c %y "$project")" != "$written" ] || fail "Ctrl+S did not write the project after Ctrl+Z"
[ "$(applied_preset "$project")" = "${applied[3]}" ] || fail "Ctrl+Z did not take the fifth press back"

# Object Animations > its last preset: the apply starts playback, and the frame window has the keyboard, so Space
# stops it with no click first.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
panel_at 280 19
xdotool click 1
popup=$(new_window "$before") || fail "the Object Animations menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
shot object-animations-menu
# The last row's middle lies 8 units above the bottom of a menu of 132 (148 with the recent preset and its separator).
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - HEIGHT * 8 / 140)) click 1
window_gone "$popup" || fail "the Object Animations menu stayed open"
xdotool mousemove $((SX + 2)) $((SY + 300))
area_shot "$window_area" "$home/menu-a.png"
sleep 0.2
area_shot "$window_area" "$home/menu-b.png"
[ "$(differing "$home/menu-a.png" "$home/menu-b.png")" -gt 0 ] || fail "the preset chosen from the menu did not play"
windows=$(visible_count)
xdotool key space
settled_shot "$window_area" "$home/menu-stopped.png" || fail "Space after the preset command did not stop the playback"
[ "$(visible_count)" = "$windows" ] || fail "Space after the preset command opened a window"
file_menu "$setup" "$EXIT"
exit_answering_no
