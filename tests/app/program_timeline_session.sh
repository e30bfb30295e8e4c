#!/usr/bin/env bash
# The Animation Timeline in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool on a
# one-line title: Panel > Animation Timeline, "Show Frames" and a Duration of 60 typed with Enter, the loop button
# switched off, a double-click in the title's row at frame 30 (a pose of one second), Space to play (the ruler's
# marker moves while playing and stops at the end), Track Commands > Add Camera Track and the frame-rate menu's
# 24 FPS. Two Ctrl+Z take the two edits back and the project saved then is the one saved before them; the edits
# made once more, the rate typed into Custom..., are saved with frameEnd 48, framesPerSecond 24, the camera track
# and the poses scaled. Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/timeline.ova

# The panel's client area begins 4 and 54 pixels into the set-up window; its controls stand at the panel's width
# (the set-up window's less 10), never narrower than 975.
panel_at() { xdotool mousemove $((SX + 4 + $1)) $((SY + 54 + $2)); }
# The time ruler across the track area.
ruler_area() { echo "$((PW - 220))x24+$((SX + 4 + 200))+$((SY + 54 + 68))"; }
# A pop-up menu opened by a click at panel point $1, $2; then the row whose middle is $3 dialog units down a menu
# $4 units high (rows of 12, separators of 4, 2 above the first and below the last).
panel_menu_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  panel_at "$1" "$2"
  xdotool click 1
  popup=$(new_window "$before") || fail "the menu at $1, $2 did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $3 / $4)) click 1
  window_gone "$popup" || fail "the menu at $1, $2 stayed open"
}
# The value of the first keyword line of the project.
project_value() { awk -v key="$1" '$1 == key {print $2 + 0; exit}' "$2"; }

start_with_title "$program" A
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
PW=$((SW - 10))
[ "$PW" -ge 975 ] || PW=975
window_area="${SW}x${SH}+$SX+$SY"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"

panel_menu 2
settled_change "$window_area" "$home/start.png" 1000 "$home/timeline.png" || fail "the Animation Timeline did not come up"
shot timeline-panel

# The frame-rate menu (its rows: Show Time Code, Show Frames, a separator, 15 to 30 FPS and Custom...).
RATE_X=$((PW - 100 + 41)) RATE_Y=$((37 + 8)) RATE_MENU=104
panel_menu_row "$RATE_X" "$RATE_Y" 20 "$RATE_MENU"
# Duration 60 and Enter.
panel_at $((PW - 174 + 35)) $((37 + 8))
xdotool click 3 2>/dev/null || true
xdotool click 1
xdotool key ctrl+a
for _ in $(seq 1 12); do xdotool key End BackSpace; done
xdotool type --delay 20 60
xdotool key Return
# The loop button goes off, so the playback plays once and stops at the end.
panel_at $((429 + 18)) $((37 + 11))
xdotool click 1
# A double-click in the title's row at frame 30 takes the marker there and adds a pose of one second.
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/rows.png" || fail "the set-up window never settled before the double-click"
timeline_rows "$home/rows.png" 0
xdotool mousemove "$(screen_x $(($(row_x_of 30) + 1)))" "$(row_y 0)" click --repeat 2 --delay 80 1
sleep 0.3
shot pose-added
# Into the track area, so that the keys reach the frame window through the panel.
panel_at 400 200
xdotool click 1
# Space plays the work area: the marker moves while it plays and rests once the range has played.
settled_shot "$(ruler_area)" "$home/ruler-start.png" || fail "the ruler never settled"
panel_at 400 200
xdotool key space
moved=""
for _ in $(seq 1 40); do
  area_shot "$(ruler_area)" "$home/ruler-playing.png"
  if [ "$(differing "$home/ruler-start.png" "$home/ruler-playing.png")" -gt 20 ]; then moved=1; break; fi
  sleep 0.05
done
[ -n "$moved" ] || fail "the marker did not move while playing"
shot playing
# Played once: the ruler comes to rest, the same in two settled pictures a second apart.
rested=""
for _ in $(seq 1 30); do
  settled_shot "$(ruler_area)" "$home/ruler-end.png" || fail "the ruler never settled"
  sleep 1
  settled_shot "$(ruler_area)" "$home/ruler-later.png" || fail "the ruler never settled"
  if [ "$(differing "$home/ruler-end.png" "$home/ruler-later.png")" = 0 ]; then rested=1; break; fi
done
[ -n "$rested" ] || fail "the playback did not stop at the end"
[ "$(differing "$home/ruler-start.png" "$home/ruler-end.png")" -gt 20 ] || fail "the marker is not at the end"

save_as "$project"
setup=$(find_window timeline.ova) || fail "the saved project did not name the window"
[ "$(project_value frameEnd "$project")" = 60 ] || fail "Duration 60 did not end the range at frame 60"
[ "$(segment_of "$project" 1 1)" = '30 59 ""' ] || fail "the double-click at frame 30 made no pose 30-59: $(segment_of "$project" 1 1)"
cp "$project" "$home/before-edits.ova"

# Track Commands > Add Camera Track, then 24 FPS.
panel_menu_row $((10 + 65)) $((39 + 8)) 8 104
panel_menu_row "$RATE_X" "$RATE_Y" 48 "$RATE_MENU"
settled_shot "$window_area" "$home/edited.png" || fail "the set-up window never settled after the edits"
shot edited

# The two edits are taken back, and the project saved then is the one saved before them.
panel_at 400 200
xdotool click 1
for _ in 1 2; do xdotool key ctrl+z; sleep 0.3; done
xdotool key ctrl+s
sleep 1
# The text block's line starts are a cache of its layout, which a restored copy of the block writes once it has
# been laid out. The pose's cache of the block copies the block's animate-by choice when the track regroups it:
# the pose was made while the block had never chosen (no line), and the layer list has since shown the block as
# animating by character, the same choice written out. Everything else is compared as written.
without_layout() { grep -v -e '^ *LineCharStart ' -e '^ *animateBy CHARACTER$' "$1"; }
same_project() { cmp -s <(without_layout "$project") <(without_layout "$home/before-edits.ova"); }
for _ in $(seq 1 50); do same_project && break; sleep 0.1; done
same_project || {
  if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/before-edits.ova" "$KINEMORA_SHOTS/"; cp "$project" "$KINEMORA_SHOTS/undone.ova"; fi
  diff <(without_layout "$home/before-edits.ova") <(without_layout "$project") | head -20 >&2 || true
  fail "two Ctrl+Z did not bring the project back to what it was before the edits"
}

# The save cleared the history: the two edits are made again, the rate this time typed into Custom...'s prompt,
# and the project saved then holds them.
panel_menu_row $((10 + 65)) $((39 + 8)) 8 104
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
panel_menu_row "$RATE_X" "$RATE_Y" 96 "$RATE_MENU"
prompt=$(new_window "$before") || fail "Custom... asked for no rate"
sleep 0.3
xdotool key ctrl+a BackSpace
xdotool type --delay 20 24
shot custom-rate
xdotool key Return
window_gone "$prompt" || fail "the rate prompt stayed open"
panel_at 400 200
xdotool click 1
save_changed "$home/before-edits.ova" "Ctrl+Y"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/before-edits.ova" "$project" "$KINEMORA_SHOTS/"; fi
[ "$(project_value framesPerSecond "$project")" = 24 ] || fail "the project's rate is not 24"
[ "$(project_value frameEnd "$project")" = 48 ] || fail "the range does not end at 60 x 24 / 30 = 48"
grep -q "Camera Track" "$project" || fail "the project holds no camera track"
# The camera's pose stands on the marker, 60 x 0.8; the title's pose 30-59 scaled by 0.8 to the nearest frames.
[ "$(segment_of "$project" 1 1)" = '48 48 ""' ] || fail "the camera's pose is $(segment_of "$project" 1 1), not 48-48"
[ "$(segment_of "$project" 2 1)" = '24 47 ""' ] || fail "the title's pose is $(segment_of "$project" 2 1), not 24-47"
file_menu "$setup" "$EXIT"
exit_answering_no
