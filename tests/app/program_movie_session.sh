#!/usr/bin/env bash
# A user's QuickTime movies on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool. A title whose
# frames take a while (8 motion-blur passes at 640 x 480) is rendered with Ctrl+M into clip.mov: the Save dialog offers the
# movie first, the Compression Settings window takes Down (to PNG) and Return, and Escape held once the render
# window shows frame 3 ends the render with a movie of frames 1 to 3 (1 and 2 when Escape is seen before frame 3
# is written), each the engine's picture of its frame.
# Then an OpenGL title of 1920 x 1080 with 8 motion-blur passes, larger than the 1280 x 1024 screen, is rendered
# into a PNG picture: the wait sign shows at the screen's corner in its green, and the picture is the engine's
# whether the set-up window lies over that corner or not.
# Arguments: the program's path, the engine's frame renderer (project_frame_render). With KINEMORA_SHOTS set,
# small screenshots are left in that folder.
set -euo pipefail
program=$1
engine=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
slow=$home/titles/slow.ova
"$engine" --make-title "$slow" --work 1 40 --motion-blur 8 --size 640 480 || fail "the slow title project could not be written"
mkdir -p "$home/out"

XDG_CURRENT_DESKTOP= "$program" "$slow" &
pid=$!
setup=$(find_window slow.ova) || fail "the project named on the command line did not open"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
xdotool mousemove $((SX + 600)) $((SY + 400))

# Render Movie: the movie kind is the Save dialog's first; the name is typed and Return saves.
xdotool key ctrl+m
find_window "Save As" >/dev/null || fail "Ctrl+M showed no Save dialog"
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/out/clip.mov"
xdotool key Return
settings=$(find_window "Compression Settings") || fail "no Compression Settings window opened"
shot compression-settings
# The codec menu has the keyboard: Down moves it from Animation to PNG, Return is OK.
xdotool key Down
shot compression-png
xdotool key Return
window_gone "$settings" || fail "the Compression Settings window stayed open"
render=$(find_window "clip.mov - Frame 3 of 40 \\(press ESCAPE to abort\\)") ||
  fail "the render window never showed frame 3: $(for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do xdotool getwindowname "$w"; done | tr "\n" "|")"
shot movie-frame-3
# Frame 3 is written as it is shown; Escape is held while frame 4 renders.
xdotool keydown Escape
for _ in $(seq 1 300); do xdotool search --onlyvisible --name "clip.mov - " >/dev/null 2>&1 || break; sleep 0.1; done
xdotool keyup Escape
for _ in $(seq 1 300); do [ -s "$home/out/clip.mov" ] && break; sleep 0.1; done
[ "$(ls "$home/out" | tr '\n' ' ')" = "clip.mov " ] || fail "Render Movie left $(ls "$home/out" | tr '\n' ' ')"
streams=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=codec_name,pix_fmt,width,height,time_base,nb_read_frames -of default=noprint_wrappers=1 \
  "$home/out/clip.mov")
# Escape pressed as frame 3 shows may be seen before that frame is written (the driver leaves the loop between
# showing a frame and writing it), so the movie holds frames 1 to 3 or, on a loaded machine, 1 and 2.
frames=${streams##*nb_read_frames=}
[ "$frames" = 3 ] || [ "$frames" = 2 ] || fail "the movie holds $frames frames"
[ "$streams" = "$(printf 'codec_name=png\nwidth=640\nheight=480\npix_fmt=rgba\ntime_base=1/3000\nnb_read_frames=%s' "$frames")" ] ||
  fail "the movie is $streams"
for k in $(seq 0 $((frames - 1))); do
  ffmpeg -v error -i "$home/out/clip.mov" -vf "select=eq(n\\,$k)" -frames:v 1 -pix_fmt rgba "$home/movie-$k.png"
  "$engine" "$slow" $((k + 1)) "$home/engine-$k.png" || fail "the engine did not render frame $((k + 1))"
  [ "$(compare -metric AE "$home/movie-$k.png" "$home/engine-$k.png" null: 2>&1 || true)" = 0 ] ||
    fail "movie frame $k differs from the engine's frame $((k + 1))"
done
alive || fail "the program ended after Render Movie"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# The OpenGL title larger than the screen, rendered twice into one PNG picture each.
wide=$home/titles/wide.ova
"$engine" --make-title "$wide" --work 2 2 --motion-blur 8 --opengl 1920 1080 || fail "the OpenGL title could not be written"
"$engine" "$wide" 2 "$home/engine-wide.png" || fail "the engine did not render the OpenGL title"
XDG_CURRENT_DESKTOP= "$program" "$wide" &
pid=$!
setup=$(find_window wide.ova) || fail "the OpenGL project did not open"
render_wide() { # $1: the picture's name, without extension; $2: the type button's presses to reach PNG
  eval "$(xdotool getwindowgeometry --shell "$setup")"
  xdotool mousemove $((X + 300)) $((Y + 300)) click 1
  xdotool key ctrl+m
  find_window "Save As" >/dev/null || fail "Ctrl+M showed no Save dialog"
  for _ in $(seq 1 40); do xdotool key BackSpace; done
  xdotool type --delay 5 "$home/out/$1.png"
  # From the name field past Save and Cancel to the file type, moved on to PNG (the dialog remembers the last).
  xdotool key Tab Tab Tab
  for _ in $(seq 1 "$2"); do xdotool key space; done
  xdotool key shift+Tab shift+Tab shift+Tab Return
  sign=$(find_window "OpenGL Render Buffer - Please Wait") || fail "no wait sign showed during the OpenGL render"
  sign_geometry=$(xdotool getwindowgeometry --shell "$sign")
  eval "$sign_geometry"
  # The sign's colour on the screen, from the middle of its left edge, while it is up.
  sign_colour=""
  for _ in $(seq 1 50); do
    sign_colour=$(import -window root -crop "1x1+$((X + 20))+$((Y + HEIGHT / 2))" -depth 8 txt:- 2>/dev/null |
      grep -o 'srgb([0-9,]*)' | head -1 || true)
    [ "$sign_colour" = "srgb(51,153,51)" ] && break
    sleep 0.05
  done
  shot "gl-sign-$1"
  for _ in $(seq 1 600); do [ -s "$home/out/$1_0002.png" ] && break; alive || break; sleep 0.1; done
  [ -s "$home/out/$1_0002.png" ] || fail "the OpenGL render wrote no $1_0002.png: $(ls "$home/out")"
  window_gone "$sign" || fail "the wait sign stayed up after the render"
}
# The first time the file type moves on from the movie past Targa to PNG.
render_wide clear 2
eval "$sign_geometry"
[ "$((X + WIDTH))" -le 1280 ] && [ "$((Y + HEIGHT))" -le 1024 ] && [ "$((X + WIDTH))" -ge 1270 ] ||
  fail "the wait sign lies at $X,$Y ${WIDTH}x$HEIGHT, not at the screen's bottom-right"
[ "$sign_colour" = "srgb(51,153,51)" ] || fail "the wait sign is painted ${sign_colour:-nothing}"
# The set-up window over the screen's bottom-right corner, where the sign goes.
xdotool windowmove "$setup" 700 600
render_wide covered 0
for picture in clear covered; do
  [ "$(compare -metric AE "$home/out/${picture}_0002.png" "$home/engine-wide.png" null: 2>&1 || true)" = 0 ] ||
    fail "the $picture OpenGL render differs from the engine's"
done
alive || fail "the program ended after the OpenGL renders"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "wrote a PNG movie stopped with Escape and two OpenGL renders equal to the engine's, with the sign shown"
