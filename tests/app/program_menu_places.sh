#!/usr/bin/env bash
# Menus open against what opened them, on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: on a
# new empty project the File menu's rows start right under the menu bar, at the title's left, and the 3D Preview's
# View menu starts right under its button. Arguments: the program's path. With KINEMORA_SHOTS set, small
# screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The menu bar's height; the View menu's button in the set-up window (its middle, its bottom edge).
MENU_BAR_HEIGHT=20 VIEW_MENU_X=320 VIEW_MENU_Y=106 VIEW_MENU_BOTTOM=115
# Clicks a point and gives the one window that opened: $popup at X, Y.
popup_at() {
  local before
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove "$1" "$2" click 1
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the click at $1, $2 opened no menu"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$popup")"
}
close_popup() {
  xdotool key Escape
  window_gone "$popup" || fail "Escape left the menu open"
}

start_empty_project
popup_at $((SX + 18)) $((SY + 10))
shot file-menu
[ "$Y" -eq $((SY + MENU_BAR_HEIGHT)) ] || fail "the File menu starts at y $Y, not under the menu bar at $((SY + MENU_BAR_HEIGHT))"
[ "$X" -ge "$SX" ] && [ "$X" -le $((SX + 10)) ] || fail "the File menu starts at x $X, away from its title at $SX"
close_popup

popup_at $((SX + VIEW_MENU_X)) $((SY + VIEW_MENU_Y))
shot view-menu
[ "$Y" -ge $((SY + VIEW_MENU_BOTTOM - 2)) ] && [ "$Y" -le $((SY + VIEW_MENU_BOTTOM + 4)) ] ||
  fail "the View menu starts at y $Y, not under its button at $((SY + VIEW_MENU_BOTTOM))"
close_popup
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the menus opened under what opened them"
