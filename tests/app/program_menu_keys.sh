#!/usr/bin/env bash
# The menu bar from the keyboard and a disabled item, on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool: Alt+F and Escape open and close the File menu; Alt+F opens it on its first row, so that Down and
# Return open File > Open Scene's dialog. Right goes on to the Edit menu and Left back to the File menu; the
# underlined letter of a row picks it (O opens the Open Scene dialog). In the File menu of a new scene, Save Picture is disabled: its label is
# grey where Save Scene As's is black, and a click on it leaves the menu open, so that a click on Save Scene As
# still opens its dialog. Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in
# that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
# The middle of Save Picture's row, in the dialog units of the File menu's 160 (Save Scene As's is SAVE_AS).
SAVE_PICTURE=84
# The darkest grey level (0-1) of a row's label: the left part of the row at the middle $2 of the menu $1.
darkest_label() {
  local row=$(($3 * $2 / 160 - 5))
  convert "$1" -crop "$(($4 / 2))x10+8+$row" +repage -colorspace gray -format '%[fx:minima]' info:
}
# The File menu opened with Alt+F: $menu at X, Y (WIDTH by HEIGHT).
open_file_menu() {
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool key alt+f
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "Alt+F opened no menu"
  menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$menu")"
}

start_empty_project
open_file_menu
xdotool key Escape
window_gone "$menu" || fail "Escape left the File menu open"

open_file_menu
xdotool key Down Return
window_gone "$menu" || fail "Down and Return left the File menu open"
dialog=$(find_window "Select Kinemora Scene file") || fail "Alt+F, Down, Return did not open the Open Scene dialog"
shot open-scene-dialog
xdotool key Escape
window_gone "$dialog" || fail "Escape left the Open Scene dialog open"

# The menu that the arrow key $1 put in place of the open $menu, which stood at $X: $menu and its X.
step_to_menu() {
  local before_x=$X before_menu=$menu others
  xdotool key "$1"
  window_gone "$before_menu" || fail "$1 left the menu at $before_x open"
  for _ in $(seq 1 300); do
    others=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) || true)
    menu=$(echo "$others" | head -1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "$1 opened no menu in place of the one at $before_x"
  eval "$(xdotool getwindowgeometry --shell "$menu")"
}
open_file_menu
file_x=$X
step_to_menu Right
[ "$X" -gt "$file_x" ] || fail "Right opened a menu at $X, not the Edit menu right of the File menu at $file_x"
shot edit-menu
step_to_menu Left
[ "$X" = "$file_x" ] || fail "Left opened a menu at $X, not the File menu at $file_x"
xdotool key o
window_gone "$menu" || fail "the letter O left the File menu open"
dialog=$(find_window "Select Kinemora Scene file") || fail "the letter O did not open the Open Scene dialog"
xdotool key Escape
window_gone "$dialog" || fail "Escape left the Open Scene dialog open"

open_file_menu
settled_shot "${WIDTH}x$HEIGHT+$X+$Y" "$home/file-menu.png" || fail "the File menu never settled"
shot file-menu
enabled=$(darkest_label "$home/file-menu.png" "$SAVE_AS" "$HEIGHT" "$WIDTH")
disabled=$(darkest_label "$home/file-menu.png" "$SAVE_PICTURE" "$HEIGHT" "$WIDTH")
awk -v e="$enabled" 'BEGIN { exit !(e < 0.15) }' || fail "Save Scene As's label is not black (darkest $enabled)"
awk -v d="$disabled" 'BEGIN { exit !(d > 0.3 && d < 0.8) }' || fail "Save Picture's label is not grey (darkest $disabled)"
# The menu is still open after the click on Save Picture when a click on Save Scene As then opens its dialog;
# had the first click picked Save Picture, its message would stand in the way.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * SAVE_PICTURE / 160)) click 1
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * SAVE_AS / 160)) click 1
dialog=$(find_window "Save As") || fail "the click on the disabled Save Picture closed the menu or picked it"
xdotool key Escape
window_gone "$dialog" || fail "Escape left the Save As dialog open"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the menus answered the keyboard and kept their disabled item out of reach"
