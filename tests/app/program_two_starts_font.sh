#!/usr/bin/env bash
# One interface font from the first start on, on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: the program started on a fresh home shows its menu bar and its workspace bar; File > Exit ends it,
# which writes its preferences; started again on that home, the same bars are drawn pixel for pixel alike.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
# The menu bar at the set-up window's top, the workspace bar at its bottom.
MENU_BAR_HEIGHT=20 WORKSPACE_BAR_HEIGHT=20

bars_of_a_start() {
  start_empty_project
  settled_shot "${SW}x$MENU_BAR_HEIGHT+$SX+$SY" "$home/menu-bar-$1.png" || fail "the menu bar never settled"
  settled_shot "${SW}x$WORKSPACE_BAR_HEIGHT+$SX+$((SY + SH - WORKSPACE_BAR_HEIGHT))" "$home/workspace-bar-$1.png" ||
    fail "the workspace bar never settled"
  shot "start-$1"
  file_menu "$setup" "$EXIT"
  for _ in $(seq 1 100); do alive || break; sleep 0.1; done
  if alive; then fail "File > Exit did not end start $1"; fi
  wait "$pid" || fail "start $1 ended with a failure status"
  pid=""
}

bars_of_a_start first
[ -n "$(find "$XDG_CONFIG_HOME" -name '*Prefs*')" ] || fail "the first start wrote no preferences"
bars_of_a_start second
for bar in menu-bar workspace-bar; do
  [ "$(identify -format '%wx%h' "$home/$bar-first.png")" = "$(identify -format '%wx%h' "$home/$bar-second.png")" ] ||
    fail "the $bar has another size on the second start"
  changed=$(compare -metric AE "$home/$bar-first.png" "$home/$bar-second.png" null: 2>&1 || true)
  [ "$changed" = 0 ] || fail "the $bar of the second start differs from the first start's in $changed pixels"
done
echo "both starts drew their bars alike"
