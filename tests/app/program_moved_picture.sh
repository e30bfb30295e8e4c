#!/usr/bin/env bash
# A project whose picture moved, opened on the private Xvfb display (scripts/with-xvfb.sh) and driven with
# xdotool: a saved scene gets a picture that is no longer where the project says. Opening the project asks where
# the picture is; the user types its new place, the project opens, and saved again it no longer names the old one.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
base=$home/titles/base.ova
project=$home/titles/moved.ova
mkdir -p "$home/pictures"
cp "$(dirname "$0")/../data/pictures/rgb.png" "$home/pictures/logo.png"

open_empty_scene "$program"
save_as "$base"
file_menu "$setup" "$EXIT"
exit_answering_no
# The saved scene with a picture from a folder that is no longer there.
awk -v gone="$home/gone/logo.png" '
  /^ *end SceneX/ && !added { print " begin ImageFile"; print "  name \"logo\""; print "  image \"" gone "\"";
                              print " end ImageFile"; added = 1 }
  { print }' "$base" >"$project"
grep -q "$home/gone/logo.png" "$project" || fail "the project does not name its picture's old place"

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
question=""
for _ in $(seq 1 300); do
  question=$(xdotool search --onlyvisible --name 'Please locate image: logo.png' 2>/dev/null | head -1 || true)
  [ -n "$question" ] && break
  alive || fail "the program ended before asking for the picture"
  sleep 0.1
done
[ -n "$question" ] || fail "opening the project did not ask where its picture is"
shot locate-question
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/pictures/logo.png"
xdotool key Return
setup=$(find_window moved.ova) || fail "the project did not open after the picture was found"
shot opened
# Saved again, the project no longer sends the next user looking for the picture where it was.
before=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the opened project"
grep -q "$home/gone" "$project" && fail "the saved project still names the picture's old place"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "opened a project whose picture moved, located the picture, and saved the project without its old place"
