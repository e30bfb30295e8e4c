#!/usr/bin/env bash
# A user's renders of a title on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: the program
# opens a title project named on its command line; Ctrl+R renders the current frame into a window of its own
# titled "<project> - Render 1"; Ctrl+M asks for a file in the Save dialog, where the file type is moved on to PNG
# from the keyboard, and writes the work area's frames 5 to 7 as shot_0005.png to shot_0007.png. Each picture
# is RGBA at the project's size and the same, pixel for pixel, as the engine's own render of its frame.
# Arguments: the program's path, the engine's frame renderer (project_frame_render). With KINEMORA_SHOTS set,
# small screenshots are left in that folder.
set -euo pipefail
program=$1
engine=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/title.ova
"$engine" --make-title "$project" || fail "the title project could not be written"
mkdir -p "$home/out"

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window title.ova) || fail "the project named on the command line did not open"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
xdotool mousemove $((SX + 600)) $((SY + 400))
shot opened

# Render Frame: a window of its own, at least the picture's size, titled after the set-up window.
xdotool key ctrl+r
render=$(find_window "title.ova - Render 1") || fail "Ctrl+R showed no render window"
[ "$(xdotool getwindowname "$render")" = "title.ova - Render 1" ] || fail "the render window is titled $(xdotool getwindowname "$render")"
eval "$(xdotool getwindowgeometry --shell "$render")"
[ "$WIDTH" -ge 320 ] && [ "$HEIGHT" -ge 240 ] || fail "the render window is only ${WIDTH}x$HEIGHT"
shot render-frame
alive || fail "the program ended after Render Frame"

# Render Movie into a PNG sequence: the Save dialog opens on the set-up window.
xdotool windowactivate --sync "$setup" 2>/dev/null || xdotool mousemove $((SX + 600)) $((SY + 400)) click 1
xdotool key ctrl+m
dialog=$(find_window "Save As") || fail "Ctrl+M showed no Save dialog"
shot save-dialog
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/out/shot.png"
# From the name field past Save and Cancel to the file type, which moves on from the movie past Targa to PNG.
xdotool key Tab Tab Tab space space
shot save-dialog-png
xdotool key shift+Tab shift+Tab shift+Tab Return
for frame in 0005 0006 0007; do
  for _ in $(seq 1 300); do [ -s "$home/out/shot_$frame.png" ] && break; alive || break; sleep 0.1; done
  [ -s "$home/out/shot_$frame.png" ] || fail "Render Movie wrote no shot_$frame.png: $(ls "$home/out")"
done
# The movie's last frame is written before its window goes; wait until the render has ended.
for _ in $(seq 1 300); do xdotool search --name "Frame" >/dev/null 2>&1 || break; sleep 0.1; done
[ "$(ls "$home/out" | tr '\n' ' ')" = "shot_0005.png shot_0006.png shot_0007.png " ] ||
  fail "Render Movie wrote $(ls "$home/out" | tr '\n' ' ')"
for frame in 5 6 7; do
  written=$home/out/shot_000$frame.png
  [ "$(identify -format '%wx%h %[channels]' "$written")" = "320x240 srgba" ] ||
    fail "shot_000$frame.png is $(identify -format '%wx%h %[channels]' "$written")"
  "$engine" "$project" "$frame" "$home/engine-$frame.png" || fail "the engine did not render frame $frame"
  [ "$(compare -metric AE "$written" "$home/engine-$frame.png" null: 2>&1 || true)" = 0 ] ||
    fail "shot_000$frame.png differs from the engine's frame $frame"
done
alive || fail "the program ended after Render Movie"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "rendered a frame into its window and frames 5 to 7 into a PNG sequence, each the engine's picture"
