#!/usr/bin/env bash
# The about box and the help window as a new user meets them, on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool: Alt+W opens the Window menu on its first row and Return opens the about box, whose lines
# of text stand on a light picture (text pixels, not solid black boxes); a click closes it. Alt+W, Down and Return
# open the help window, whose page holds text; Close closes it. Arguments: the program's path. With KINEMORA_SHOTS set, small
# screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The share of an area ($2, a crop geometry) of the picture $1 that is dark: below half of full brightness.
dark_share() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:; }
# Whether the share $1 lies between $2 and $3.
share_between() { awk -v s="$1" -v low="$2" -v high="$3" 'BEGIN { exit !(s > low && s < high) }'; }
# The one window that Alt+$1 and then the keys after it opened, as $opened at X, Y (WIDTH by HEIGHT).
open_with_keys() {
  local before menu
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool key "alt+$1"
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "Alt+$1 opened no menu"
  menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  shift
  for key in "$@"; do xdotool key "$key"; done
  window_gone "$menu" || fail "the keys $* left the menu open"
  menu_before=$before menu_popup=$menu
  opened=$(opened_window) || fail "the keys $* opened no window"
  eval "$(xdotool getwindowgeometry --shell "$opened")"
}

start_empty_project
import -window root "$home/before-about.png"
open_with_keys w Return
[ "${WIDTH}x$HEIGHT" = 600x300 ] || fail "Window > About... opened a window of ${WIDTH}x$HEIGHT, not the about box"
settled_shot "${WIDTH}x$HEIGHT+$X+$Y" "$home/about.png" || fail "the about box never settled"
shot about
# The name, version and copyright lines, then the credits: text on a light picture, never a solid block.
for lines in 520x64+40+58 520x90+40+148; do
  share=$(dark_share "$home/about.png" "$lines")
  share_between "$share" 0.01 0.3 || fail "the about box's lines at $lines are $share dark: no text on a light picture"
  echo "about box: the lines at $lines are $share dark"
done
convert "$home/before-about.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$home/under-about.png"
echo "about box: $(differing "$home/under-about.png" "$home/about.png") pixels changed from the screen under it"
xdotool mousemove $((X + 300)) $((Y + 250)) click 1
window_gone "$opened" || fail "a click left the about box open"

open_with_keys w Down Return
[ "$(xdotool getwindowname "$opened")" = "Kinemora Help" ] || fail "Window > Help... opened $(xdotool getwindowname "$opened")"
settled_shot "${WIDTH}x$HEIGHT+$X+$Y" "$home/help.png" || fail "the help window never settled"
shot help
share=$(dark_share "$home/help.png" "$((WIDTH - 48))x$((HEIGHT - 120))+24+48")
share_between "$share" 0.01 0.3 || fail "the help page is $share dark: it shows no page of text"
# Close, at the top right.
xdotool mousemove $((X + WIDTH - 48)) $((Y + 12)) click 1
window_gone "$opened" || fail "Close left the help window open"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the about box and the help window showed their texts"
