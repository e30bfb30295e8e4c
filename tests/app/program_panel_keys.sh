#!/usr/bin/env bash
# Showing and hiding panels from the keyboard in the program on the private Xvfb display (scripts/with-xvfb.sh),
# driven with xdotool: Alt+P opens the Panel menu, Tab walks its rows and Return picks one. Output Settings, not
# in the first layout, opens in the workspace beside the 3D Preview; 3D Preview, now behind it, comes to the
# front; Output Settings comes back to the front, and picked once more while in front it leaves the layout.
# Each step is checked on screenshots of the workspace (ImageMagick), waited for until the pixels show it.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# The workspace below the panels' tab row and the tab row itself, in the set-up window's coordinates.
VIEW=1080x700+12+70
TABS=1080x12+12+37
region=$VIEW
# Writes the set-up window's $region to $1.
workspace_shot() {
  import -window "$setup" -crop "$region" +repage "$1"
}
# How many pixels of workspace pictures $1 and $2 differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Picks row $1 (0 = the first) of the Panel menu from the keyboard and waits until the menu has closed.
panel_menu_row() {
  local before
  before=$(visible_count)
  xdotool key alt+p
  wait_count $((before + 1)) || fail "Alt+P did not open the Panel menu"
  shot "panel-menu-$1"
  for _ in $(seq 1 "$1"); do xdotool key Tab; done
  xdotool key Return
  wait_count "$before" || fail "Return did not close the Panel menu"
}
# Waits (at most 15 s) until the workspace, written to $1, matches ("same") or differs from ("other") picture $3.
wait_workspace() {
  local count
  for _ in $(seq 1 150); do
    workspace_shot "$1"
    count=$(differing "$1" "$3")
    if [ "$2" = same ] && [ "$count" = 0 ]; then return 0; fi
    if [ "$2" = other ] && [ "$count" -gt 100 ]; then return 0; fi
    alive || fail "the program ended"
    sleep 0.1
  done
  return 1
}
# Waits until two shots in a row agree: the workspace, written to $1, has finished painting.
settled_shot() {
  workspace_shot "$1"
  cp "$1" "$home/previous.png"
  wait_workspace "$1" same "$home/previous.png" || fail "the workspace did not settle"
}
# Waits until the 3D Preview's grid has been drawn: its view holds many colours, an empty panel a few.
wait_preview_drawn() {
  for _ in $(seq 1 150); do
    workspace_shot "$home/preview.png"
    [ "$(identify -format %k "$home/preview.png")" -gt 100 ] && return 0
    alive || fail "the program ended"
    sleep 0.1
  done
  return 1
}

open_empty_scene "$program"
windows=$(visible_count)
wait_preview_drawn || fail "the 3D Preview did not draw its view"
settled_shot "$home/preview.png"
shot first-layout

# Output Settings, the first row, is not in the first layout: it opens in the workspace, in no window of its own.
panel_menu_row 0
wait_workspace "$home/output.png" other "$home/preview.png" || fail "Output Settings did not open from the keyboard"
settled_shot "$home/output.png"
[ "$(visible_count)" -eq "$windows" ] || fail "Output Settings opened a window of its own"
region=$TABS workspace_shot "$home/output-tabs.png"
shot output-opened

# 3D Preview, the second row, is behind Output now: it comes to the front, its view as before.
panel_menu_row 1
wait_workspace "$home/front.png" same "$home/preview.png" || fail "3D Preview did not come to the front"
shot preview-in-front

# Output Settings is behind 3D Preview: it comes to the front; picked again while in front, it leaves the layout.
panel_menu_row 0
wait_workspace "$home/front.png" same "$home/output.png" || fail "Output Settings did not come to the front"
panel_menu_row 0
region=$TABS wait_workspace "$home/gone.png" other "$home/output-tabs.png" ||
  fail "Output Settings did not leave the layout"
shot output-removed

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Alt+P opened the Panel menu; Output Settings opened, came to the front and left the layout from the keyboard"
