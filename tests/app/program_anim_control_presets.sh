#!/usr/bin/env bash
# The Animation Controls' Pose Presets menu in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool on the project of two object tracks the Animation Controls session uses: with the title's
# pose picked and Advanced on, Pose Presets > Save Preset... with a typed name writes that preset file; a name that
# leaves the preset folder is refused with a message and writes nothing; the same name again asks whether to
# replace it, and No keeps the file. Arguments: the program's path and the fixture's maker.
set -euo pipefail
program=$1
maker=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/anim.ova
"$maker" "$project" || fail "the fixture could not be written"
sed -i '/^ begin VellFrameManager$/,/^ end VellFrameManager$/d' "$project"
presets="$home/Documents/Orvalis/Kinemora 5/Animator Presets"
# The files of the documents folder, where the presets live.
listing() { find "$home/Documents" | sort; }

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window anim.ova) || fail "the project did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
PX=$((SX + 4)) PY=$((SY + 54))
controls_click() { xdotool mousemove $((PX + $1)) $((PY + $2)) click 1; }
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"

# The title's pose under the time marker, then the Animation Controls in their Advanced form.
xdotool mousemove $((SX + SW * 55 / 100)) $((SY + SH * 50 / 100)) click 1
xdotool mousemove $((SX + 2)) $((SY + 300))
panel_menu 3
settled_change "$window_area" "$home/start.png" 1000 "$home/easy.png" || fail "the Animation Controls did not come up"
controls_click 90 8
settled_change "$window_area" "$home/easy.png" 200 "$home/advanced.png" || fail "Advanced changed nothing"

# Pose Presets (in the pose's window, 110 pixels into the panel) > Save Preset..., its first row, then the name
# typed over the proposed one. The menu's rows: Save, Rename, Delete, a separator and the presets.
save_pose_preset() {
  local before popup prompt
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_click $((110 + 397 + 70)) $((16 + 9 + 8))
  popup=$(new_window "$before") || fail "the Pose Presets menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot pose-presets-menu
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 8 / (2 + 3 * 12 + 4 + 12 * $2 + 2))) click 1
  window_gone "$popup" || fail "the Pose Presets menu stayed open"
  prompt=$(new_window "$before") || fail "Save Preset... asked for no name"
  xdotool windowactivate --sync "$prompt" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  window_gone "$prompt" || fail "the name prompt stayed open"
}
# The one message a step shows, answered with key $1.
answer_message() {
  local message
  message=$(new_window "$2") || fail "$3 showed no message"
  shot "$3"
  xdotool windowactivate --sync "$message" 2>/dev/null || true
  xdotool key "$1"
  window_gone "$message" || fail "the message of $3 did not close"
}

save_pose_preset "Lift Off" 0
for _ in $(seq 1 50); do [ -s "$presets/Pose Presets/Lift Off" ] && break; sleep 0.1; done
[ -s "$presets/Pose Presets/Lift Off" ] || fail "Save Preset... wrote no Pose Presets/Lift Off: $(listing)"
saved=$(listing)

# A name up out of the preset folder: the track manager's refusal, and nothing written anywhere.
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
save_pose_preset "../Escaped" 1
answer_message Return "$before" "the hostile name"
[ "$(listing)" = "$saved" ] || fail "the refused name changed the files: $(diff <(echo "$saved") <(listing) || true)"
[ -z "$(find "$home" -name Escaped)" ] || fail "the refused name was written: $(find "$home" -name Escaped)"

# The same name again: asked before replacing it, and No keeps the file as it was.
cp "$presets/Pose Presets/Lift Off" "$home/kept"
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
save_pose_preset "Lift Off" 1
answer_message Escape "$before" "the taken name"
cmp -s "$presets/Pose Presets/Lift Off" "$home/kept" || fail "No to the replace question changed the preset"
[ "$(listing)" = "$saved" ] || fail "No to the replace question changed the files"

xdotool mousemove $((SX + 2)) $((SY + 300))
file_menu "$setup" "$EXIT"
exit_answering_no
