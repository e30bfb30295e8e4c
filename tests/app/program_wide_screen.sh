#!/usr/bin/env bash
# The set-up window's remembered place scaled to a wider screen: the program opens its set-up window on the
# private Xvfb display of 1280x1024 (scripts/with-xvfb.sh), ends from File > Exit, and is started again with the
# same home on a private display of 2560x1024. There the remembered place, as the program writes it into its
# preferences, has twice the x and twice the width, y and height as they were, and the window shown is twice as
# wide and as high as before. (The toolkit centres the window it shows, so its x on the screen is not the
# remembered one.)
# Arguments: the program's path. With --place as the second argument, only opens the set-up window on the
# current display with the current home, ends the program and prints the window's width and height on the screen
# and the remembered x, y, width and height.
set -euo pipefail
program=$1
here=$(dirname "$0")
# shellcheck source=x11_session_helpers.sh
source "$here/x11_session_helpers.sh"

# The set-up window on this display: its width and height as xwininfo sees them, then the remembered x, y, width
# and height of the preferences' "WindowLocation left top right bottom" line.
place_of_setup_window() {
  pid=""
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
  open_empty_scene "$program"
  local info
  info=$(xwininfo -id "$setup")
  file_menu "$setup" "$EXIT"
  exit_answering_no
  awk '/Width:/ {w = $2} /Height:/ {h = $2} END {printf "%d %d ", w, h}' <<<"$info"
  awk '$1 == "WindowLocation" {print $2, $3, $4 - $2, $5 - $3}' "$XDG_CONFIG_HOME"/Orvalis/*Prefs
}

if [ "${2:-}" = --place ]; then
  place_of_setup_window
  exit 0
fi

private_home
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$screen" = 1280x1024 ] || fail "the first display is $screen, not 1280x1024"
read -r shown_width shown_height x y width height < <(place_of_setup_window)
[ -n "$height" ] || fail "the program remembered no place of the set-up window"
[ "$shown_width" -ge 400 ] || fail "the set-up window is only $shown_width pixels wide on the 1280x1024 screen"
read -r wide_shown_width wide_shown_height wide_x wide_y wide_width wide_height < <(
  "$here/../../scripts/with-xvfb.sh" --screen 2560x1024x24 "$0" "$program" --place)
[ -n "$wide_height" ] || fail "the program remembered no place of the set-up window on the wide screen"
[ "$wide_x" -eq $((2 * x)) ] || fail "the remembered x is $wide_x on the wide screen, not twice $x"
[ "$wide_width" -eq $((2 * width)) ] || fail "the remembered width is $wide_width on the wide screen, not twice $width"
[ "$wide_y" -eq "$y" ] && [ "$wide_height" -eq "$height" ] ||
  fail "the remembered y and height are $wide_y and $wide_height on the wide screen, not $y and $height"
[ "$wide_shown_width" -eq $((2 * shown_width)) ] && [ "$wide_shown_height" -eq "$shown_height" ] ||
  fail "the window shown is ${wide_shown_width}x$wide_shown_height on the wide screen, not twice as wide as" \
    "${shown_width}x$shown_height"
echo "remembered at $x,$y ${width}x$height on 1280x1024 and at $wide_x,$wide_y ${wide_width}x$wide_height on" \
  "2560x1024; shown ${shown_width}x$shown_height and ${wide_shown_width}x$wide_shown_height"
