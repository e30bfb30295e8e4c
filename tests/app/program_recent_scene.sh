#!/usr/bin/env bash
# A recent scene reopened from the start-up dialog on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool: start the program on an empty scene, File > Save Scene As with a typed path, File > Exit; the
# Prefs file names the project. Start it again: its start-up dialog has the Recent Scenes menu, whose first
# item opens the project in the set-up window.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/recent-title.ova
# The Recent Scenes menu's place in the start-up dialog: 140 by 17 at (104, 252).
MENU_X=$((104 + 70)) MENU_Y=$((252 + 8))

open_empty_scene "$program"
save_as "$project"
find_window recent-title.ova >/dev/null || fail "the saved scene did not name the window"
file_menu "$setup" "$EXIT"
exit_answering_no
prefs=$(grep -rl --include='*Prefs*' 'RecentProject' "$home" || true)
[ -n "$prefs" ] || fail "no Prefs file names a recent project"
grep -q "recent-title.ova" "$prefs" || fail "the Prefs file does not name the saved project: $(grep RecentProject "$prefs")"

XDG_CURRENT_DESKTOP= "$program" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared on the second start"
shot start-up-with-recent
eval "$(xdotool getwindowgeometry --shell "$dialog")"
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove $((X + MENU_X)) $((Y + MENU_Y)) click 1
wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the start-up dialog shows no Recent Scenes menu"
popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
shot recent-menu
eval "$(xdotool getwindowgeometry --shell "$popup")"
# The first of its rows (the scene, a separator, "Clear Recent Scenes"): 12 dialog units of 32, 2 above it.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 8 / 32)) click 1
setup=$(find_window recent-title.ova) || fail "the recent scene did not open the project in the set-up window"
shot reopened
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "saved a project, started again and reopened it from the Recent Scenes menu"
