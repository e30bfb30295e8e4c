#!/usr/bin/env bash
# Exit right after a save asks nothing, on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool:
# on a new empty project Ctrl+P makes a sphere (a step to undo), File > Save Scene As saves it under a typed
# path, and File > Exit then ends the program at once, with success, without the question whether to save.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

start_empty_project
xdotool key ctrl+p
settled_change "$window_area" "$home/start.png" 500 "$home/sphere.png" || fail "Ctrl+P showed no sphere"
shot sphere
save_as "$home/titles/saved-sphere.ova"
find_window saved-sphere.ova >/dev/null || fail "the saved scene did not name the window"
file_menu "$setup" "$EXIT"
for _ in $(seq 1 300); do
  alive || break
  if xdotool search --onlyvisible --name '^Orvalis$' >/dev/null 2>&1; then
    shot save-question
    fail "File > Exit right after the save asked whether to save the scene"
  fi
  sleep 0.1
done
if alive; then fail "File > Exit did not end the program"; fi
wait "$pid" || fail "the program ended with a failure status"
pid=""
echo "Exit after the save ended the program without a question"
