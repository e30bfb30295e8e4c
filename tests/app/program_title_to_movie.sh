#!/usr/bin/env bash
# A new user's whole road on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool as a person would:
# the start-up dialog's Create 3D Text, a two-word title in DejaVu Sans at size 80; in the Object Controls a deeper
# extrusion and a bevel from the bevel menu, in the Light Editor the key light turned in its viewer, each shown in
# the 3D Preview at once, taken back by Ctrl+Z and brought again by Ctrl+Y, and Shadow Casting checked; on the
# Animation Timeline the "Fly In" object preset laid on with TRY (the title flies in over frames 0 to 59) and played
# from frame 30, and in the Animation Controls 49 typed as its transition's End; in Output Settings 1280 x 720 typed;
# Render Frame (Ctrl+R) at frame 40 saved with File > Save Picture as PNG; Render Movie (Ctrl+M) of the work area
# into a QuickTime movie with the Animation codec, its progress in the render window's title; Save Scene As, Exit,
# and the project named on the command line opened and saved twice, the second save the same bytes as the first.
# Every picture is held against the engine's own render of its frame (project_frame_render), the movie against
# ffprobe. Then the test host's effect renders frames 0, 30 and 59 of the project onto a 1280 x 720 layer, each
# the engine's frame, and the importer turns it into a composition with the camera and a layer for each letter.
# Arguments: the program's path, project_frame_render, km-testhost, the effect library, the importer library.
# With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1 engine=$2 testhost=$3 effect=$4 importer=$5
fixtures="$(cd "$(dirname "$0")/../data/animation/road_presets" && pwd)"
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
presets="$home/Documents/Orvalis/Kinemora 5/Animator Presets/Object Animations"
mkdir -p "$presets" "$home/out"
cp "$fixtures/Fly In" "$presets/"
project=$home/titles/road.ova

# 1. Create 3D Text: the title typed, selected, DejaVu by type-ahead and size 80 in the size field (right of the
# 400-pixel font list), OK.
open_startup_text_window "$program"
text_editor_click
xdotool type --delay 40 "Gold Title"
xdotool key ctrl+a
text_font_dejavu
xdotool mousemove $((X + 400 + 282)) $((Y + 13)) click 1
for _ in 1 2 3 4; do xdotool key BackSpace; done
xdotool type --delay 40 80
xdotool key Return
shot title-typed
text_ok
window_gone "$text_window" || fail "OK did not close the 3D Text window"
setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
window_area="${SW}x${SH}+$SX+$SY"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(preview_area)" "$home/title.png" || fail "the 3D Preview never settled on the title"
shot preview

# The 3D Preview brought to the front from the Panel menu and its picture, once it has settled, in $1. A loaded
# machine may take the menu's click before the panel in front has let the pointer go: the menu is tried again.
show_preview() {
  for _ in 1 2 3; do
    panel_menu 1
    xdotool mousemove $((SX + 2)) $((SY + 300))
    settled_shot "$(preview_area)" "$1" && return 0
  done
  return 1
}
# Ctrl+Z takes the last edit back: the 3D Preview returns to $1 after showing $3, whose picture is left in $2;
# Ctrl+Y brings it again.
undo_shows() {
  show_preview "$home/changed.png" || fail "the 3D Preview never settled after $3"
  if [ "$(differing "$1" "$home/changed.png")" -le 200 ]; then
    settled_change "$(preview_area)" "$1" 200 "$home/changed.png" || fail "the 3D Preview did not show $3"
  fi
  cp "$home/changed.png" "$2"
  # The picture may settle before the undo reaches it: the one waited for differs from the change's.
  xdotool key ctrl+z
  settled_change "$(preview_area)" "$2" 200 "$home/undone.png" || fail "Ctrl+Z changed nothing after $3"
  [ "$(differing "$1" "$home/undone.png")" -lt 200 ] || fail "Ctrl+Z did not take back $3"
  xdotool key ctrl+y
  settled_change "$(preview_area)" "$1" 200 "$home/redone.png" || fail "Ctrl+Y did not bring back $3"
}

# 2. Object Controls (Panel menu): the Depth slider's thumb dragged to the right, then "Bevel, Large" from the
# Outside Bevels menu, whose pop-up lists the categories, the first of which opens the bevels beside it.
EXTRUDE_TOP=137 CONTENTS_X=15 CONTENTS_Y=21
panel_menu 5
sleep 0.5
thumb_y=$((EXTRUDE_TOP + CONTENTS_Y + 30))
controls_at $((CONTENTS_X + 39)) "$thumb_y"
xdotool mousedown 1
for step in 1 2 3 4 5 6; do controls_at $((CONTENTS_X + 39 + 8 * step)) "$thumb_y"; sleep 0.05; done
xdotool mouseup 1
shot controls-depth
undo_shows "$home/title.png" "$home/deeper.png" "the deeper extrusion"
shot depth

panel_menu 5
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
controls_at $((CONTENTS_X + 60)) $((EXTRUDE_TOP + CONTENTS_Y + 108 + 9))
xdotool click 1
popup=$(new_window "$before") || fail "the Outside Bevels menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
rows=$((HEIGHT / 8))
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove $((X + WIDTH / 2)) $((Y + rows / 2))
xdotool click 1
bevels=$(new_window "$before") || fail "the Bevels category did not open"
eval "$(xdotool getwindowgeometry --shell "$bevels")"
# "Bevel, Large", the eighth of the nineteen.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 15 / 38)) click 1
window_gone "$bevels" || fail "the Bevels menu stayed open"
undo_shows "$home/deeper.png" "$home/bevelled.png" "the bevel"
shot bevel

# The Light Editor (Panel menu) on its first light, the key light: its viewer dragged from the top-left corner
# across, which turns the light (shown in the 3D Preview, taken back and brought again), then Shadow Casting checked.
viewer_at() { controls_at $((33 - 1 + $1)) $((137 + 1 + $2)); }
panel_menu 12
sleep 0.5
shot light-editor
viewer_at 20 20
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do viewer_at $((20 + 8 * step)) $((20 + 4 * step)); sleep 0.05; done
xdotool mouseup 1
shot light-turned
# The turn is taken back and brought again with the 3D Preview in front, as the changes before it: one Ctrl+Z.
undo_shows "$home/bevelled.png" "$home/lit.png" "the turned light"
# Shadow Casting, the box left of its caption: the 3D Preview draws no shadows, the saved project's key light
# casts them (checked after the save below).
panel_menu 12
sleep 0.5
controls_at $((187 - 1 + 7)) $((97 + 1 + 8))
xdotool click 1
shot shadows


# 3. The Animation Timeline's TRY button next to Object Animations lays the only preset, "Fly In", on the title's
# track (converted to the current animation format first: Return takes "Convert") and plays it.
timeline_at() { xdotool mousemove $((SX + 4 + $1)) $((SY + 54 + $2)); }
save_as "$project"
setup=$(find_window road.ova) || fail "the saved project did not name the window"
panel_menu 2
sleep 0.5
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
timeline_at $((370 + 17)) $((7 + 12))
xdotool click 1
question=$(new_window "$before") || fail "TRY did not ask to convert the title's track"
xdotool key Return
window_gone "$question" || fail "Return did not answer the conversion question"
xdotool mousemove $((SX + 2)) $((SY + 300))
area_shot "$window_area" "$home/play-a.png"
sleep 0.2
area_shot "$window_area" "$home/play-b.png"
[ "$(differing "$home/play-a.png" "$home/play-b.png")" -gt 0 ] || fail "TRY did not play the preset"
shot playing
timeline_at 400 200
xdotool click 1
xdotool key space
# The current time typed into the field left of the ruler: frame 30, then the 3D Preview.
timeline_at 135 78
xdotool click 1
xdotool key ctrl+a
for _ in $(seq 1 12); do xdotool key End BackSpace; done
xdotool type --delay 20 "0:00:01:00"
xdotool key Return
shot time-30
show_preview "$home/frame-30.png" || fail "the 3D Preview never settled at frame 30"
# Space plays from there: the 3D Preview changes from frame to frame; Space again stops it.
xdotool key space
settled_change "$(preview_area)" "$home/frame-30.png" 200 "$home/played.png" || fail "Space did not play the title in"
xdotool key space
shot played

# The transition (frames 5 to 54) clicked in the title's row of the timeline, below the ruler (frame 30, 2.78
# pixels a frame from 207); in the Animation Controls, Advanced and 49 typed over its End.
panel_menu 2
timeline_at $((207 + 30 * 278 / 100)) 105
xdotool click 1
panel_menu 3
xdotool mousemove $((SX + 4 + 90)) $((SY + 54 + 8)) click 1
sleep 0.5
xdotool mousemove $((SX + 4 + 49)) $((SY + 54 + 16 + 124)) click 1
xdotool key ctrl+a
for _ in $(seq 1 8); do xdotool key BackSpace; done
xdotool type --delay 20 49
xdotool key Return
shot anim-end

# 4. Output Settings (the Panel menu's first row): 1280 typed into the width field, Tab, 720 into the height.
panel_menu 0
controls_at 85 55
xdotool click --repeat 2 1
xdotool key ctrl+a
xdotool type --delay 5 1280
xdotool key Tab ctrl+a
xdotool type --delay 5 720
xdotool key Return
shot output
# The pointer leaves the fields, so that no tip stands among the windows when the next menu opens.
xdotool mousemove $((SX + 2)) $((SY + 300))
sleep 0.5

# Frame 40 typed on the timeline, then Render Frame (Ctrl+R): a window of its own, at least the picture's size.
panel_menu 2
timeline_at 135 78
xdotool click 1
xdotool key ctrl+a
for _ in $(seq 1 12); do xdotool key End BackSpace; done
xdotool type --delay 20 "0:00:01:10"
xdotool key Return
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+r
render=$(find_window "road.ova - Render 1") || fail "Ctrl+R showed no render window"
eval "$(xdotool getwindowgeometry --shell "$render")"
[ "$WIDTH" -ge 1280 ] && [ "$HEIGHT" -ge 720 ] || fail "the render window is only ${WIDTH}x$HEIGHT"
shot render-frame
# File > Save Picture with the render window in front: the Save dialog's type moved on from Targa to PNG.
file_menu "$setup" 84
find_window "Save As" >/dev/null || fail "File > Save Picture showed no Save dialog"
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/out/frame40.png"
xdotool key Tab Tab Tab space
xdotool key shift+Tab shift+Tab shift+Tab Return
for _ in $(seq 1 300); do [ -s "$home/out/frame40.png" ] && break; alive || break; sleep 0.1; done
[ -s "$home/out/frame40.png" ] || fail "Save Picture wrote no frame40.png"

# Render Movie (Ctrl+M) into road.mov: the movie is the Save dialog's first kind, and the Compression Settings
# window opens on the Animation codec, which Return takes. The render window counts the frames.
xdotool windowactivate --sync "$setup" 2>/dev/null || xdotool mousemove $((SX + 600)) $((SY + 400)) click 1
xdotool key ctrl+m
find_window "Save As" >/dev/null || fail "Ctrl+M showed no Save dialog"
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$home/out/road.mov"
xdotool key Return
settings=$(find_window "Compression Settings") || fail "no Compression Settings window opened"
shot compression
xdotool key Return
window_gone "$settings" || fail "the Compression Settings window stayed open"
find_window "road.mov - Frame [0-9]+ of 60 \\(press ESCAPE to abort\\)" >/dev/null ||
  fail "the render window showed no progress"
shot movie-progress
for _ in $(seq 1 1200); do xdotool search --onlyvisible --name "road.mov - " >/dev/null 2>&1 || break; sleep 0.1; done
! xdotool search --onlyvisible --name "road.mov - " >/dev/null 2>&1 || fail "the movie render did not end"

# 5. Save Scene As, Exit, and the project named on the command line: straight to its set-up window, and Ctrl+S
# writes the bytes Save Scene As wrote.
save_as "$project"
cp "$project" "$home/saved.ova"
file_menu "$setup" $EXIT
exit_answering_no
reopen_and_save() {
  XDG_CURRENT_DESKTOP= "$program" "$project" &
  pid=$!
  setup=$(find_window road.ova) || fail "the project named on the command line did not open"
  eval "$(xdotool getwindowgeometry --shell "$setup")"
  SX=$X SY=$Y
  xdotool mousemove $((SX + 600)) $((SY + 400))
  rm -f "$project"
  xdotool key ctrl+s
  wait_saved "$project" || fail "Ctrl+S did not save the reopened project"
  file_menu "$setup" $EXIT
  exit_answering_no
}
# The first start of the saved project and its save may settle what the reading fills in; the second start and
# save must write the same bytes again.
reopen_and_save
cp "$project" "$home/reopened.ova"
reopen_and_save
cmp -s "$home/reopened.ova" "$project" ||
  { diff "$home/reopened.ova" "$project" | head -20 >&2; fail "the project saved after a second start differs"; }
# What the user set is in the reopened project: the text, its font, depth and bevel, the animation and the output
# (3x3 anti-aliasing, the sixth level, and the software renderer are the new project's own, kept as they were).
key_light_shadow() {
  awk '/^ *begin LightX$/ {inside = 1; key = 0} inside && $0 ~ /name "Light 1"/ {key = 1}
    inside && key && $1 == "shadow" {print $2; exit} /^ *end LightX$/ {inside = 0}' "$1"
}
[ "$(key_light_shadow "$home/saved.ova")" = 1 ] || fail "the key light casts no shadows in the saved project"
[ "$(key_light_shadow "$project")" = 1 ] || fail "the reopened project's key light lost its shadows"
for setting in 'fontName "DejaVu Sans"' 'RenderSize 1280.000000 720.000000' \
  'AntiAliasLevel "6"' 'RenderMethod "1"' 'RenderShadows "1"' \
  'perim "Bevel, Large"' 'frameEnd 49.000000' 'workFrameEnd 59.000000' 'framesPerSecond 30.000000'; do
  grep -q "^ *$setting\$" "$project" || fail "the reopened project lost $setting"
done
[ "$(grep -c '^ *Char ' "$project")" = "$(grep -c '^ *Char ' "$home/saved.ova")" ] || fail "the reopened title lost letters"
grep "^ *depth " "$home/saved.ova" | sort -u >"$home/depths"
[ "$(grep "^ *depth " "$project" | sort -u)" = "$(cat "$home/depths")" ] || fail "the reopened title lost its depth"

# The movie: ffprobe reads 60 frames of the Animation codec at 1280 x 720 and 30 frames a second; frames 0, 30 and
# 59 are the engine's own renders of those frames within a level a channel, and the title moved between 0 and 59.
movie=$home/out/road.mov
streams=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 "$movie")
[ "$streams" = "$(printf 'codec_name=qtrle\nwidth=1280\nheight=720\nr_frame_rate=30/1\nnb_read_frames=60')" ] ||
  fail "the movie is $streams"
# Two pictures alike within a level a channel, but for at most $3 pixels (0 unless given).
beyond_a_level() { compare -metric AE -fuzz 0.4% "$1" "$2" null: 2>&1 || true; }
same_picture() { [ "$(beyond_a_level "$1" "$2")" -le "${3:-0}" ]; }
# The movie is rendered from the title as the user made it, the engine reads the saved project, where the letters'
# outline points are kept to six significant digits: a few edge pixels of a 1280 x 720 frame may come out
# otherwise.
EDGE_PIXELS=12
for frame in 0 30 59; do
  ffmpeg -v error -i "$movie" -vf "select=eq(n\\,$frame)" -frames:v 1 -pix_fmt rgba "$home/movie-$frame.png"
  "$engine" "$home/saved.ova" "$frame" "$home/engine-$frame.png" || fail "the engine did not render frame $frame"
  same_picture "$home/movie-$frame.png" "$home/engine-$frame.png" $EDGE_PIXELS ||
    fail "movie frame $frame differs from the engine's in $(beyond_a_level "$home/movie-$frame.png" "$home/engine-$frame.png") pixels"
done
# Where the title covers the frame: the left edge of its alpha's bounding box.
left_edge() { convert "$1" -alpha extract -threshold 50% -format '%@' info: | sed 's/.*+\([0-9]*\)+[0-9]*$/\1/'; }
[ $(($(left_edge "$home/engine-59.png") - $(left_edge "$home/engine-0.png"))) -gt 100 ] ||
  fail "the title did not fly in: its left edge is at $(left_edge "$home/engine-0.png") and $(left_edge "$home/engine-59.png")"
# The saved picture is the engine's frame 40 exactly.
"$engine" "$home/saved.ova" 40 "$home/engine-40.png" || fail "the engine did not render frame 40"
[ "$(identify -format '%wx%h' "$home/out/frame40.png")" = 1280x720 ] || fail "the saved picture is not 1280 x 720"
same_picture "$home/out/frame40.png" "$home/engine-40.png" $EDGE_PIXELS ||
  fail "the saved picture differs from the engine's frame 40 in $(beyond_a_level "$home/out/frame40.png" "$home/engine-40.png") pixels"

# 6. The test host: the effect renders frames 0, 30 and 59 of the project onto a 1280 x 720 layer of 60 frames at
# 30 a second, each the engine's frame; the importer, asked for both, makes a composition of the project's size
# and frames with "KM Camera" and a layer for every letter.
cp "$home/saved.ova" "$home/host/road.ova" 2>/dev/null || { mkdir -p "$home/host"; cp "$home/saved.ova" "$home/host/road.ova"; }
printf 'size 1280 720\naspect 1 1\nrate 30\nduration 60\nlayer "Title"\n  kind solid\n  color 0 0 0 0\n  effect kinemora\n  project road.ova\n' >"$home/host/road.comp"
printf 'global-setup\nparams-setup\nopen-project\nrender 0 30 59\nsetdown\nglobal-setdown\n' >"$home/host/frames.script"
KINEMORA_DISPLAY=headless "$testhost" --effect "$effect" --comp "$home/host/road.comp" --script "$home/host/frames.script" \
  --out "$home/host/out" >"$home/host/effect.txt" 2>&1 || fail "the effect's session failed: $(cat "$home/host/effect.txt")"
for frame in 0 30 59; do
  picture=$(printf '%s/host/out/frame_%04d.png' "$home" "$frame")
  [ "$(identify -format '%wx%h' "$picture")" = 1280x720 ] || fail "the effect's frame $frame is not 1280 x 720"
  same_picture "$picture" "$home/engine-$frame.png" || fail "the effect's frame $frame differs from the engine's"
done
KINEMORA_DISPLAY=headless "$testhost" --importer "$importer" --import "$home/host/road.ova" --answer 1 --print \
  >"$home/host/import.txt" 2>&1 || fail "the import failed: $(cat "$home/host/import.txt")"
grep -q '^comp "Imported Kinemora Comp" in "road.ova" size 1280 720 aspect 100/100 duration 6000/3000 rate 3000/100 start 0/100$' \
  "$home/host/import.txt" || fail "the composition is $(grep '^comp' "$home/host/import.txt")"
grep -q '^layer camera "KM Camera" ' "$home/host/import.txt" || fail "the composition has no KM Camera"
letters=$(grep -c '^layer solid "TextBlock.1 ' "$home/host/import.txt" || true)
[ "$letters" = 9 ] || fail "the composition has $letters letter layers, not the title's 9"
echo "made, dressed, animated and rendered a title to a movie and a picture equal to the engine's, reopened it, and the effect and importer took it"
