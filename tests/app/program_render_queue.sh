#!/usr/bin/env bash
# A user's render queue on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool. Three title
# projects of frames 0 to 2 are added with the Batch Project Rendering panel's add button and the file dialogs:
# A to a PNG sequence with a three-row substitution file, B into a folder that can no longer be written once
# chosen, C to a movie.
# Render Projects renders A's three text batches (logo_1_0000.png to logo_3_0002.png, each the engine's picture
# of its batch and frame, the batches different), fails B and stops before C; the list file says so, and the
# project open before the run is open again. A second Render Projects renders C into a QuickTime movie of three
# Animation frames. A render window's title is read while the queue runs. Started again, the program shows the
# queue as it was; A queued again and stopped with Escape ends partly rendered.
# Arguments: the program's path, the engine's frame renderer (project_frame_render). With KINEMORA_SHOTS set,
# small screenshots are left in that folder.
set -euo pipefail
program=$1
engine=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
titles=$home/titles
printf 'Alpha\nBeta\nGamma\n' >"$titles/words.txt"
"$engine" --make-title "$titles/before.ova" || fail "the project open before the run could not be written"
"$engine" --make-title "$titles/a.ova" --work 0 2 --motion-blur 3 --word '<<1>>' --substitution "$titles/words.txt" ||
  fail "project A could not be written"
"$engine" --make-title "$titles/b.ova" --work 0 2 || fail "project B could not be written"
"$engine" --make-title "$titles/c.ova" --work 0 2 || fail "project C could not be written"
mkdir -p "$home/out"
mkdir -p "$home/out/blocked"
list="$XDG_CONFIG_HOME/Orvalis/Orvalis Kinemora 5 Batch Render List"

XDG_CURRENT_DESKTOP= "$program" "$titles/before.ova" &
pid=$!
setup=$(find_window before.ova) || fail "the project named on the command line did not open"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
# The Panel menu's "Batch Project Rendering" brings the docked panel to the front.
panel_menu 15
shot queue-panel

# Adds a project with the list's "Add a project from disk" button: $1 the project, $2 the output typed into the
# Save dialog, $3 how far the file type moves on from the movie (0 movie, 2 PNG).
add_project() {
  controls_at 669 691
  xdotool click 1
  find_window Open >/dev/null || fail "the add button showed no Open dialog"
  xdotool type --delay 5 "$1"
  xdotool key Return
  find_window "Save As" >/dev/null || fail "no Save dialog asked for the output of $1"
  for _ in $(seq 1 20); do xdotool key BackSpace; done
  xdotool type --delay 5 "$2"
  xdotool key Tab Tab Tab
  for _ in $(seq 1 "$3"); do xdotool key space; done
  xdotool key shift+Tab shift+Tab shift+Tab Return
}
add_project "$titles/a.ova" "$home/out/logo" 2
add_project "$titles/b.ova" "$home/out/blocked/b" 2
add_project "$titles/c.ova" "$home/out/clip" 0
settings=$(find_window "Compression Settings") || fail "the movie item showed no Compression Settings window"
xdotool key Return
window_gone "$settings" || fail "the Compression Settings window stayed open"
for _ in $(seq 1 100); do [ "$(grep -ac 'begin RenderItemUnit' "$list" 2>/dev/null)" = 3 ] && break; sleep 0.1; done
# B's output folder becomes a file once chosen: no user, root included, can write into it.
rmdir "$home/out/blocked"
touch "$home/out/blocked"
[ "$(grep -ac 'RenderStatus NotRendered' "$list")" = 3 ] || fail "the list file does not hold three queued items: $(cat "$list")"
shot queue-filled

# Render Projects; a render window's title is read while the queue runs.
controls_at 360 17
xdotool click 1
title=""
for _ in $(seq 1 600); do
  for window in $(xdotool search --onlyvisible --name ' - Text Batch ' 2>/dev/null || true); do
    title=$(xdotool getwindowname "$window" 2>/dev/null || true)
    [ -n "$title" ] && break 2
  done
  sleep 0.05
done
[[ "$title" =~ ^logo_[123]_000[0-2]\.png\ -\ Text\ Batch\ [123]\ of\ 3\ -\ Frame\ [123]\ of\ 3\ \(press\ ESCAPE\ to\ abort\)$ ]] ||
  fail "a render window of the queue was titled '$title'"
shot queue-running
# B's pictures cannot be written: the message after the run names the first.
alert=$(find_window "Attention !") || fail "the failed item showed no message"
shot queue-failed
xdotool windowactivate --sync "$alert" 2>/dev/null || true
xdotool key Return
window_gone "$alert" || fail "the message of the failed item did not close"
find_window before.ova >/dev/null || fail "the project open before the run was not open again"

for batch in 1 2 3; do
  for frame in 0 1 2; do
    picture=$home/out/logo_${batch}_000$frame.png
    [ -s "$picture" ] || fail "the queue wrote no $picture: $(ls "$home/out" | tr '\n' ' ')"
    "$engine" --batch "$batch" "$titles/a.ova" "$frame" "$home/engine.png" || fail "the engine did not render A"
    [ "$(compare -metric AE "$picture" "$home/engine.png" null: 2>&1 || true)" = 0 ] ||
      fail "$picture differs from the engine's batch $batch frame $frame"
  done
done
for pair in "1 2" "2 3" "1 3"; do
  set -- $pair
  [ "$(compare -metric AE "$home/out/logo_$1_0000.png" "$home/out/logo_$2_0000.png" null: 2>&1 || true)" != 0 ] ||
    fail "text batches $1 and $2 rendered the same picture"
done
[ "$(ls "$home/out" | tr '\n' ' ')" = "blocked logo_1_0000.png logo_1_0001.png logo_1_0002.png logo_2_0000.png \
logo_2_0001.png logo_2_0002.png logo_3_0000.png logo_3_0001.png logo_3_0002.png " ] ||
  fail "the first run left $(ls "$home/out" | tr '\n' ' ')"
statuses=$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')
[ "$statuses" = "RenderedOK RenderedError NotRendered " ] || fail "after the first run the list file reads $statuses"

# C is still queued: the next Render Projects renders only C, into a movie of three Animation frames.
controls_at 360 17
xdotool click 1
for _ in $(seq 1 600); do
  [ "$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')" = "RenderedOK RenderedError RenderedOK " ] &&
    break
  alive || fail "the program ended during the second run"
  sleep 0.1
done
statuses=$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')
[ "$statuses" = "RenderedOK RenderedError RenderedOK " ] || fail "after the second run the list file reads $statuses"
streams=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=codec_name,nb_read_frames \
  -of default=noprint_wrappers=1 "$home/out/clip.mov")
[ "$streams" = "$(printf 'codec_name=qtrle\nnb_read_frames=3')" ] || fail "the queue's movie is $streams"
find_window before.ova >/dev/null || fail "the project open before the second run was not open again"
alive || fail "the program ended after the queue"
kill "$pid"
wait "$pid" 2>/dev/null || true

# The queue outlives the program: started again, A's status button queues it, and Escape held while it renders
# stops it after the current frame, partly rendered.
XDG_CURRENT_DESKTOP= "$program" "$titles/before.ova" &
pid=$!
setup=$(find_window before.ova) || fail "the program did not start again"
panel_menu 15
controls_at 4 45
xdotool click 1
for _ in $(seq 1 100); do
  [ "$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')" = "NotRendered RenderedError RenderedOK " ] &&
    break
  sleep 0.1
done
statuses=$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')
[ "$statuses" = "NotRendered RenderedError RenderedOK " ] || fail "A's status button left the list file reading $statuses"
controls_at 360 17
xdotool click 1
for _ in $(seq 1 600); do
  xdotool search --onlyvisible --name '^logo_1_000[0-2]\.png - Text Batch 1 of 3 - ' >/dev/null 2>&1 && break
  sleep 0.05
done
xdotool search --onlyvisible --name '^logo_1_000[0-2]\.png - Text Batch 1 of 3 - ' >/dev/null 2>&1 ||
  fail "no render window of A's first batch showed"
xdotool keydown Escape
for _ in $(seq 1 300); do xdotool search --onlyvisible --name ' - Text Batch ' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool keyup Escape
for _ in $(seq 1 300); do
  [ "$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')" = "RenderedPartial RenderedError RenderedOK " ] &&
    break
  sleep 0.1
done
statuses=$(grep -aE '^ *RenderStatus ' "$list" | awk '{print $2}' | tr '\n' ' ')
[ "$statuses" = "RenderedPartial RenderedError RenderedOK " ] || fail "after Escape the list file reads $statuses"
find_window before.ova >/dev/null || fail "the project open before the stopped run was not open again"
alive || fail "the program ended after the stopped run"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "rendered a queue of three projects: three text batches, a failed item, a movie and a stopped render"
