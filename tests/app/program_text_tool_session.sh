#!/usr/bin/env bash
# A user's whole session with a 3D title on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool:
# a new empty project, the main camera dollied nearer in the 3D Preview; the Text tool of the Object Drawing panel,
# a click on its canvas, "Kinemora" typed into the 3D Text window and OK. The 3D Preview's main view then shows
# the title's silhouette where the software road renders the saved project from the same camera at the same size
# (intersection over union at least 0.95). Tumbling the title in Object mode changes the view; Ctrl+Z, typed while
# the view has the keys, brings back the view and the saved title; a click beside the title deselects it, a click
# on a letter selects it again. File > Save Scene As to a typed path, File > Exit; started again with that path,
# the program holds the same text and the same eight character objects with the same transforms.
# Arguments: the program's path and the software render's. With KINEMORA_SHOTS set, screenshots go there.
set -euo pipefail
program=$1
render=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
first=$home/titles/first.ova project=$home/titles/kinemora-title.ova


# The pixels of a picture along one row or one column, as grey levels, one a line.
grey_row() { convert "$1" -crop "${SW}x1+$2+$3" -colorspace gray -depth 8 gray:- | od -An -tu1 -w1 -v; }
grey_column() { convert "$1" -crop "1x${SH}+$2+$3" -colorspace gray -depth 8 gray:- | od -An -tu1 -w1 -v; }
# The main camera's output frame in the 3D Preview of a screenshot of the set-up window, as a crop geometry of the
# screen: the view outlines it with black columns left and right of it.
output_frame() {
  local columns left right rows top bottom
  columns=$(grey_row "$1" 0 $((SH / 2)) | awk '$1 < 20 {print NR - 1}')
  left=$(echo "$columns" | head -1) right=$(echo "$columns" | tail -1)
  rows=$(grey_column "$1" "$right" 0 | awk '$1 < 20 {print NR - 1}')
  top=$(echo "$rows" | head -1) bottom=$(echo "$rows" | tail -1)
  [ -n "$left" ] && [ $((right - left)) -gt 100 ] || return 1
  echo "$((right - left))x$((bottom - top + 1))+$((SX + left + 1))+$((SY + top))"
}
# The title's silhouette in a screenshot of the frame against the empty scene's: the pixels that changed. Grid
# lines drawn over the letters look the same in both; where the empty scene has a line, a gap that closing the
# silhouette fills is filled. Thin lines on their own (selection marks) go.
screen_silhouette() {
  convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 2% "$home/changed.png"
  convert "$2" \( "$2" -statistic median 5x5 \) -compose difference -composite -colorspace gray -threshold 2% \
    "$home/lines.png"
  convert "$home/changed.png" -morphology Close Square:2 "$home/closed.png"
  convert "$home/lines.png" "$home/closed.png" -compose multiply -composite "$home/changed.png" -compose lighten \
    -composite -morphology Open Square:1 "$3"
}
# The title's silhouette in the screenshot $1 of the frame, and where the selection's marks (blue outlines, red
# pivots) do not hide what is under them, as two pictures $2 and $3.
title_silhouette() {
  screen_silhouette "$1" "$home/empty.png" "$2"
  channel_above "$1" 2 0 1 15 "$home/blue.png"
  channel_above "$1" 0 1 2 30 "$home/red.png"
  convert "$home/blue.png" "$home/red.png" -compose lighten -composite -negate "$3"
  convert "$2" "$3" -compose multiply -composite "$2"
}
count_white() { convert "$@" -format '%[fx:round(mean*w*h)]' info:; }
# How many pixels of the screenshot $1 show the selection's blue outlines.
marked_pixels() {
  channel_above "$1" 2 0 1 15 "$home/marks.png"
  count_white "$home/marks.png"
}
# A screen point well inside the strokes of the silhouette $1 of the frame at $2 (a crop geometry): the middle one
# of the points that stay white when the silhouette is thinned by 5 pixels. Thinned by less, the middle point may
# fall into a letter's narrow counter (the eye of an "e" seen at a slant), which the silhouette's closing filled.
letter_point() {
  local points frame_x frame_y
  IFS='x+' read -r _ _ frame_x frame_y <<<"$2"
  points=$(convert "$1" -morphology Erode Disk:5 txt:- | awk -F'[,:]' '/#FFFFFF|white/ {print $1, $2}')
  [ -n "$points" ] || return 1
  read -r x y <<<"$(echo "$points" | sed -n "$((($(echo "$points" | wc -l) + 1) / 2))p")"
  echo "$((frame_x + x)) $((frame_y + y))"
}
# Intersection over union of two silhouettes, in thousandths.
iou_permille() {
  local both either
  both=$(count_white "$1" "$2" -compose multiply -composite)
  either=$(count_white "$1" "$2" -compose lighten -composite)
  [ "$either" -gt 0 ] || return 1
  echo $((both * 1000 / either))
}
# The box of the silhouette $1 of the frame at $2 (a crop geometry), 12 pixels wider all round, as the screen
# points of its corners.
box_around() {
  local bw bh bx by frame_x frame_y
  IFS='x+' read -r bw bh bx by <<<"$(convert "$1" -format '%@' info:)"
  IFS='x+' read -r _ _ frame_x frame_y <<<"$2"
  echo "$((frame_x + bx - 12)) $((frame_y + by - 12)) $((frame_x + bx + bw + 12)) $((frame_y + by + bh + 12))"
}
# The characters the project's text blocks hold, in file order; the names of its character objects; and the
# names, parents and transforms of the title's text null and character objects.
saved_text() { grep -o '^ *Char [0-9]*' "$1" | awk '{printf "%c", $2}'; }
glyph_names() { grep -o '"TextBlock\.1 [A-Za-z]"' "$1" | sort -u | tr '\n' ' '; }
title_records() {
  awk '/^ *begin Object/ {n = 0} {b[++n] = $0} /^ *name "TextBlock\.1( [A-Za-z])?"$/ {keep = 1}
       /^ *end Object/ {if (keep) for (i = 1; i <= n; ++i) print b[i]; keep = 0}' "$1" |
    grep -E '^ *(name|parent|translate|rotate|rotateOrder|scale|origin) '
}
expected='"TextBlock.1 K" "TextBlock.1 a" "TextBlock.1 e" "TextBlock.1 i" "TextBlock.1 m" "TextBlock.1 n" "TextBlock.1 o" "TextBlock.1 r" '

start_empty_project
# The camera dollied nearer, so that the title fills much of the frame.
shelf_button $PREVIEW_DOLLY
xdotool mousemove $((SX + 550)) $((SY + 450)) mousedown 1 mousemove $((SX + 550)) $((SY + 400)) \
  mousemove $((SX + 550)) $((SY + 300)) mousemove $((SX + 550)) $((SY + 200)) mousemove $((SX + 550)) $((SY + 150)) \
  mouseup 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$window_area" "$home/start.png" 1000 "$home/empty-window.png" || fail "the dolly did not move the camera"
frame=$(output_frame "$home/empty-window.png") || fail "the 3D Preview shows no output frame"
area_shot "$frame" "$home/empty.png"
shot empty-scene

# The Text tool of the Object Drawing panel, a click on its canvas, the title typed and OK.
panel_menu 6
settled_change "$window_area" "$home/empty-window.png" 1000 "$home/drawing.png" || fail "Object Drawing did not come up"
open_text_window
xdotool type --delay 40 "Kinemora"
shot text-typed
xdotool mousemove $((X + WIDTH - 45)) $((Y + 15)) click 1
window_gone "$text_window" || fail "OK did not close the 3D Text window"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$window_area" "$home/drawing.png" 1000 "$home/drawn.png" || fail "the canvas shows no title"
shot drawn

# Back in the 3D Preview, in Object mode with the Tumble tool. The first tweak of a run warns about tweaks once
# and takes its drag back; the warning's OK.
panel_menu 1
settled_change "$window_area" "$home/drawn.png" 1000 "$home/preview.png" || fail "the 3D Preview did not come up"
shelf_button $PREVIEW_OBJECT_MODE
shelf_button $PREVIEW_TUMBLE
windows=$(visible_count)
xdotool mousemove $((SX + SW / 2)) $((SY + SH / 2)) mousedown 1 mousemove $((SX + SW / 2 + 20)) $((SY + SH / 2))
wait_count $((windows + 1)) || fail "the first tweak did not warn about tweaks"
warning=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | tail -1)
shot tweak-warning
xdotool key Return
window_gone "$warning" || fail "the tweak warning's OK did not close it"
xdotool mouseup 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$frame" "$home/empty.png" 500 "$home/title.png" || fail "the 3D Preview shows no title"
shot title
save_as "$first"
IFS='x+' read -r frame_width frame_height _ _ <<<"$frame"
"$render" "$first" "$frame_width" "$frame_height" "$home/software.png" ||
  fail "the software road rendered no picture of the project"
# The pixels under the selection's marks count in neither silhouette.
title_silhouette "$home/title.png" "$home/seen.png" "$home/unmarked.png"
convert "$home/software.png" -alpha extract -threshold 50% "$home/unmarked.png" -compose multiply -composite \
  "$home/rendered.png"
iou=$(iou_permille "$home/seen.png" "$home/rendered.png") || fail "neither picture shows the title"
if [ -n "${KINEMORA_SHOTS:-}" ]; then cp "$home/seen.png" "$home/rendered.png" "$home/software.png" "$KINEMORA_SHOTS/"; fi
[ "$iou" -ge 950 ] || fail "the 3D Preview's silhouette matches the software render by $iou/1000 only"

# The title, still selected since OK, turned with the Tumble tool; Ctrl+Z turns it back.
read -r x0 y0 x1 y1 <<<"$(box_around "$home/seen.png" "$frame")"
px=$(((x0 + x1) / 2)) py=$(((y0 + y1) / 2))
xdotool mousemove $((px - 150)) "$py" mousedown 1 mousemove $((px - 100)) "$py" mousemove $((px)) $((py + 10)) \
  mousemove $((px + 100)) $((py + 20)) mousemove $((px + 150)) $((py + 20)) mouseup 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$frame" "$home/title.png" 500 "$home/tumbled.png" || fail "the tumble did not turn the title"
shot tumbled
title_silhouette "$home/tumbled.png" "$home/turned.png" "$home/unmarked.png"
turned=$(iou_permille "$home/seen.png" "$home/turned.png") || fail "the tumbled title is gone"
[ "$turned" -lt 900 ] || fail "the tumbled title keeps its silhouette ($turned/1000)"
# The drag left the keys with the view; the pointer stays over the set-up window, which takes them from X.
xdotool key ctrl+z
settled_change "$frame" "$home/tumbled.png" 500 "$home/undone.png" || fail "Ctrl+Z did not turn the title back"
shot undone
title_silhouette "$home/undone.png" "$home/back.png" "$home/unmarked.png"
back=$(iou_permille "$home/seen.png" "$home/back.png") || fail "the title is gone after Ctrl+Z"
[ "$back" -ge 980 ] || fail "after Ctrl+Z the title's silhouette is $back/1000 of the one before the tumble"

# A click below the title takes the selection away; a click on one of its letters selects again.
marked=$(marked_pixels "$home/undone.png")
xdotool mousemove "$px" $((y1 + 30)) click 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$frame" "$home/undone.png" 100 "$home/deselected.png" || fail "a click beside the title kept it selected"
[ "$(marked_pixels "$home/deselected.png")" -lt $((marked / 10)) ] || fail "a click beside the title left its marks"
read -r lx ly <<<"$(letter_point "$home/back.png" "$frame")" || fail "the title's silhouette has no stroke to click"
xdotool mousemove "$lx" "$ly" click 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$frame" "$home/deselected.png" 100 "$home/reselected.png" || fail "a click on a letter did not select it"
shot reselected
[ "$(marked_pixels "$home/reselected.png")" -gt $((marked / 20)) ] || fail "a click on a letter shows no selection"

save_as "$project"
[ "$(glyph_names "$project")" = "$expected" ] || fail "the saved project names $(glyph_names "$project")"
case "$(saved_text "$first")" in *Kinemora*) ;; *) fail "the saved project's text is \"$(saved_text "$first")\"" ;; esac
[ "$(saved_text "$project")" = "$(saved_text "$first")" ] || fail "after Ctrl+Z the text is \"$(saved_text "$project")\""
diff <(title_records "$first") <(title_records "$project") >&2 || fail "Ctrl+Z did not bring the saved title back"

file_menu "$setup" "$EXIT"
exit_answering_no

XDG_CURRENT_DESKTOP="" "$program" "$project" &
pid=$!
setup=$(find_window kinemora-title.ova) || fail "the project named on the command line did not open"
shot reopened
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
mv "$project" "$home/saved.ova"
xdotool key ctrl+s
wait_saved "$project" || fail "Ctrl+S did not save the reopened project"
[ "$(glyph_names "$project")" = "$expected" ] || fail "the reopened project names $(glyph_names "$project")"
[ "$(saved_text "$project")" = "$(saved_text "$first")" ] || fail "the reopened project's text is \"$(saved_text "$project")\""
[ "$(title_records "$project" | grep -c '^ *name "TextBlock\.1 ')" -eq 8 ] || fail "the reopened title has not eight characters"
diff <(title_records "$home/saved.ova") <(title_records "$project") >&2 || fail "the title changed on reopening"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "drew, typed, matched ($iou/1000), tumbled ($turned/1000), undid ($back/1000), saved, exited and reopened a 3D title"
