#!/usr/bin/env bash
# Named camera views belong to their project, on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: a project with a named view opens and saves it again; after File > New the next project saved holds
# no view of the one before.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
base=$home/titles/base.ova
project=$home/titles/views.ova
next=$home/titles/next.ova

open_empty_scene "$program"
save_as "$base"
file_menu "$setup" "$EXIT"
exit_answering_no
# The saved scene with a named view beside it, as the camera menu's views are kept in a project.
awk '/^ *begin VellForcesManager/ && !added {
       print " begin VellCameraView"; print "  Name \"Close-up\""; print "  Eye 10 20 30"; print "  Target 0 0 0"
       print " end VellCameraView"; added = 1 }
     { print }' "$base" >"$project"
grep -q 'Name "Close-up"' "$project" || fail "the project holds no named view"

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window views.ova) || fail "the project with a named view did not open"
before=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the opened project"
grep -q 'Name "Close-up"' "$project" || fail "the project saved again lost its named view"

# File > New; a question whether to save the changes is answered No.
count=$(visible_count)
file_menu "$setup" "$NEW"
sleep 1
if [ "$(visible_count)" -gt "$count" ]; then xdotool key Escape; fi
find_window Untitled >/dev/null || fail "File > New did not open an untitled scene"
shot new-scene
save_as "$next"
grep -q 'VellCameraView' "$next" && fail "the new project holds the named views of the one before"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "a project's named view opened and saved with it, and the project after File > New holds none"
