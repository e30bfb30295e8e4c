#!/usr/bin/env bash
# A user's renders of a title on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: the program
# opens a title project named on its command line; Output Settings from the Panel menu takes a typed 640 x 480 and
# two presets, each saved by Ctrl+S into the project's "RenderSize" and "PixelAspect"; Ctrl+R at frame 12 renders
# it into a window of its own titled "<project> - Render 1", which File > Save Picture saves as PNG; Ctrl+M asks
# for a file in the Save dialog, where the file type is moved on to PNG from the keyboard, and writes the work
# area's frames 5 to 7 as shot_0005.png to shot_0007.png, leaving the time at frame 12. Each picture is RGBA at the project's size and the same,
# pixel for pixel, as the engine's own render of its frame. A JPEG sequence shows the output background where the
# render is transparent, and a frame that cannot be written stops the render with the message naming it.
# Arguments: the program's path, the engine's frame renderer (project_frame_render). With KINEMORA_SHOTS set,
# small screenshots are left in that folder.
set -euo pipefail
program=$1
engine=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/title.ova
# The project opens at frame 12: Render Frame renders it, and the movies of frames 5 to 7 leave the time there.
"$engine" --make-title "$project" --time 12 || fail "the title project could not be written"
mkdir -p "$home/out"

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window title.ova) || fail "the project named on the command line did not open"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
xdotool mousemove $((SX + 600)) $((SY + 400))
shot opened

# Output Settings from the Panel menu, docked in the workspace: its client area begins 8 and 52 pixels into the
# set-up window's, the width field at (60, 47), the height field under it, the presets menu at (151, 46).
panel_menu 0
saved=$home/before.ova
cp "$project" "$saved"
controls_at 85 55
xdotool click --repeat 2 1
xdotool key ctrl+a
xdotool type --delay 5 640
xdotool key Tab ctrl+a
xdotool type --delay 5 480
xdotool key Return
shot output-size
# The project keeps what the panel shows: the size typed, square pixels.
project_has() {
  grep -Eqx "[[:space:]]*$1" "$project" ||
    fail "the saved project lacks $1: $(grep -E "^[[:space:]]*${1%% *} " "$project" | tr '\n' '|')"
}
save_changed "$saved" "typing the size"
project_has "RenderSize 640.000000 480.000000"
project_has 'PixelAspect "1"'
# A preset from the presets menu: $1 is its row's middle in pixels below the pop-up's top (rows 19.6 apart, the
# separator after the second row 6.6 high).
choose_preset() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  controls_at 221 54
  xdotool click 1
  popup=$(new_window "$before") || fail "the presets menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + $1)) click 1
  window_gone "$popup" || fail "the presets menu stayed open"
}
cp "$project" "$saved"
choose_preset 232 # "PAL D1/DV Widescreen, 720 x 576", the twelfth row
shot output-preset
save_changed "$saved" "choosing PAL D1/DV Widescreen"
project_has "RenderSize 720.000000 576.000000"
project_has 'PixelAspect "5"'
cp "$project" "$saved"
choose_preset 56 # "NTSC, 640 x 480", the third row
save_changed "$saved" "choosing NTSC 640 x 480"
project_has "RenderSize 640.000000 480.000000"
project_has 'PixelAspect "1"'

# Render Frame: a window of its own, at least the picture's size, titled after the set-up window.
xdotool key ctrl+r
render=$(find_window "title.ova - Render 1") || fail "Ctrl+R showed no render window"
[ "$(xdotool getwindowname "$render")" = "title.ova - Render 1" ] || fail "the render window is titled $(xdotool getwindowname "$render")"
eval "$(xdotool getwindowgeometry --shell "$render")"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || fail "the render window is only ${WIDTH}x$HEIGHT"
shot render-frame
alive || fail "the program ended after Render Frame"

# File > Save Picture with the render window in front: the Save dialog's type moved on from Targa to PNG, the
# picture written with its alpha, the engine's own picture of frame 12, and the window retitled after the file.
mkdir -p "$home/still"
file_menu "$setup" 84
find_window "Save As" >/dev/null || fail "File > Save Picture showed no Save dialog"
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/still/still.png"
xdotool key Tab Tab Tab space
shot save-picture-png
xdotool key shift+Tab shift+Tab shift+Tab Return
for _ in $(seq 1 300); do [ -s "$home/still/still.png" ] && break; alive || break; sleep 0.1; done
[ "$(ls "$home/still" | tr '\n' ' ')" = "still.png " ] || fail "Save Picture wrote $(ls "$home/still" | tr '\n' ' ')"
[ "$(identify -format '%wx%h %[channels]' "$home/still/still.png")" = "640x480 srgba" ] ||
  fail "the saved picture is $(identify -format '%wx%h %[channels]' "$home/still/still.png")"
"$engine" "$project" 12 "$home/engine-still.png" || fail "the engine did not render frame 12"
[ "$(compare -metric AE "$home/still/still.png" "$home/engine-still.png" null: 2>&1 || true)" = 0 ] ||
  fail "the saved picture differs from the engine's frame"
find_window "still.png" >/dev/null || fail "the render window was not retitled after its file"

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
for _ in $(seq 1 300); do xdotool search --name " - Frame " >/dev/null 2>&1 || break; sleep 0.1; done
[ "$(ls "$home/out" | tr '\n' ' ')" = "shot_0005.png shot_0006.png shot_0007.png " ] ||
  fail "Render Movie wrote $(ls "$home/out" | tr '\n' ' ')"
for frame in 5 6 7; do
  written=$home/out/shot_000$frame.png
  [ "$(identify -format '%wx%h %[channels]' "$written")" = "640x480 srgba" ] ||
    fail "shot_000$frame.png is $(identify -format '%wx%h %[channels]' "$written")"
  "$engine" "$project" "$frame" "$home/engine-$frame.png" || fail "the engine did not render frame $frame"
  [ "$(compare -metric AE "$written" "$home/engine-$frame.png" null: 2>&1 || true)" = 0 ] ||
    fail "shot_000$frame.png differs from the engine's frame $frame"
done
alive || fail "the program ended after Render Movie"

# Render Movie again, the Save dialog's type moved on from PNG (remembered) to JPEG: the pictures have no alpha,
# and where the render is transparent they show the output background.
render_movie() { # $1: the path typed; $2: how often the type is moved on
  xdotool windowactivate --sync "$setup" 2>/dev/null || xdotool mousemove $((SX + 600)) $((SY + 400)) click 1
  xdotool key ctrl+m
  find_window "Save As" >/dev/null || fail "Ctrl+M showed no Save dialog"
  for _ in $(seq 1 40); do xdotool key BackSpace; done
  xdotool type --delay 5 "$1"
  xdotool key Tab Tab Tab
  for _ in $(seq 1 "$2"); do xdotool key space; done
  shot "save-dialog-$(basename "$1")"
  xdotool key shift+Tab shift+Tab shift+Tab Return
}
render_ended() {
  for _ in $(seq 1 300); do xdotool search --name " - Frame " >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
mkdir -p "$home/jpeg"
render_movie "$home/jpeg/flat.jpg" 1
for _ in $(seq 1 300); do [ -s "$home/jpeg/flat_0007.jpg" ] && break; alive || break; sleep 0.1; done
render_ended || fail "the JPEG render did not end"
[ "$(ls "$home/jpeg" | tr '\n' ' ')" = "flat_0005.jpg flat_0006.jpg flat_0007.jpg " ] ||
  fail "the JPEG render wrote $(ls "$home/jpeg" | tr '\n' ' ')"
background=$(awk '$1 == "BackgroundColor" {printf "%d %d %d", $2 * 255 + 0.5, $3 * 255 + 0.5, $4 * 255 + 0.5; exit}' "$project")
corner=$(convert "$home/jpeg/flat_0005.jpg" -format '%[fx:int(255*p{0,0}.r+0.5)] %[fx:int(255*p{0,0}.g+0.5)] %[fx:int(255*p{0,0}.b+0.5)]' info:)
read -r br bg bb <<<"$background"
read -r cr cg cb <<<"$corner"
for d in $((cr - br)) $((cg - bg)) $((cb - bb)); do
  [ "${d#-}" -le 2 ] || fail "the JPEG's transparent corner is $corner, not the output background $background"
done
[ "$(identify -format '%[channels]' "$home/jpeg/flat_0005.jpg")" = srgb ] || fail "the JPEG frames carry alpha"

# A folder where the first picture cannot be written (a folder stands in its place, which stops the superuser
# too): the render stops at that frame with the message naming the file, and nothing more is written.
mkdir -p "$home/locked/shot_0005.jpg"
chmod 555 "$home/locked"
render_movie "$home/locked/shot.jpg" 0
answer_alert unwritable-frame "a frame that could not be written"
render_ended || fail "the render into the locked folder did not end"
[ "$(ls "$home/locked" | tr '\n' ' ')" = "shot_0005.jpg " ] || fail "the locked folder holds $(ls "$home/locked" | tr '\n' ' ')"
alive || fail "the program ended after the unwritable frame"
chmod 755 "$home/locked"

# The time is where the project opened: a preset chosen and Ctrl+S show it in the saved project.
cp "$project" "$saved"
choose_preset 232
save_changed "$saved" "choosing PAL D1/DV Widescreen after the renders"
project_has "currFrame 12.000000"
project_has "RenderSize 720.000000 576.000000"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "set the output size and presets, rendered a frame into its window and saved it, frames 5 to 7 into PNG and JPEG sequences, and an unwritable frame stopped with its message"
