#!/usr/bin/env bash
# A title's face and bevel dressed in two colours in the program on the private Xvfb display
# (scripts/with-xvfb.sh), driven with xdotool as a new user would: Create 3D Text, "HI" in DejaVu Sans, "Bevel, Large"
# from the Object Controls' bevel menu; in the Material Editor a gold and a teal material, each made with New
# Material and its Base Color, saved to the bin; the bin split off beside the other panels. On the Material Splits
# canvas the split tool's click at the front bevel's end splits the outside edge of both letters, teal dropped on
# the front face and gold on the bevel piece (each drop's question answered Yes) give the bevel a part of its own.
# In the 3D Preview, turned to its Front view, gold dropped on the face and teal on the bevel; Ctrl+Z takes the
# bevel's drop back, Ctrl+Y brings it again. Render Frame (Ctrl+R) and File > Save Picture as PNG: on both letters
# the face's pixels are within 10 degrees of the gold's hue, the bevel's of the teal's. Arguments: the program's
# path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
library="$XDG_DATA_HOME/Orvalis/Kinemora 5/Orvalis Swatches/Material Swatches"
PREVIEW=1 OBJECT_CONTROLS=5 MATERIAL_EDITOR=8 MATERIAL_DOCKS=9 MATERIAL_SPLITS=10 MATERIAL_SWATCHES=11
GOLD="230 180 30" TEAL="30 160 200"
# In the set-up window of a fresh start: the Material Swatches tab when it is in front, the bin's two swatches once
# the bin is split off to the right; left of it the Material Splits canvas, where a point of the outside profile's
# side lies just above its corner with the front bevel.
TAB_X=994 TAB_Y=43 GOLD_SWATCH_X=810 TEAL_SWATCH_X=869 SWATCH_Y=100
CANVAS_X=7 CANVAS_Y=94 SPLIT_X=202 SPLIT_Y=546
canvas_area() { echo "700x640+$((SX + CANVAS_X))+$((SY + CANVAS_Y))"; }
# The canvas's green part badges in the picture $1, "x y" of each centre, from the top down.
badges() {
  channel_above "$1" 1 0 2 20 "$home/green.png"
  convert "$home/green.png" -define connected-components:verbose=true -define connected-components:area-threshold=40 \
    -connected-components 8 null: | awk '$NF == "gray(255)" {split($3, c, ","); printf "%d %d\n", c[1] + 0.5, c[2] + 0.5}' |
    sort -n -k2
}
# A swatch of the bin dropped on the middle of a badge "x y".
drop_on_badge() {
  drag_in_window "$1" $SWATCH_Y $((CANVAS_X + ${2% *})) $((CANVAS_Y + ${2#* }))
  pointer_away
}
# The 3D Preview left of the bin, and its Views menu.
preview_area() { echo "640x560+$((SX + 60))+$((SY + 150))"; }
VIEWS_X=320 VIEWS_Y=106

editor_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
# The pointer rests where no tool tip shows; the tip of a swatch that was dragged goes once the pointer has passed
# over a window without one.
pointer_away() {
  xdotool mousemove $((SX + 400)) $((SY + 600))
  sleep 0.3
  xdotool mousemove $((SX + 420)) $((SY + 620))
  sleep 0.5
}
# The pop-up menu under the set-up window's point $1,$2: the row at $3/$4 of its height clicked.
popup_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((SX + $1)) $((SY + $2)) click 1
  popup=$(new_window "$before") || fail "the menu at $1,$2 did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $3 / $4)) click 1
  window_gone "$popup" || fail "the menu at $1,$2 stayed open"
}
# The Material Editor's Material Commands menu, the row at $1 percent of its height: New Material at 6, Save
# Material To Bin at 32.
NEW_MATERIAL=6 SAVE_TO_BIN=32
commands_row() { popup_row $((8 + 262)) $((52 + 13)) "$1" 100; }
# A new material of the colour "r g b" from its Base Color's colour dialog, saved to the bin as the swatch $2.
new_coloured_material() {
  commands_row $NEW_MATERIAL
  sleep 0.3
  editor_at 269 127
  xdotool click 1
  local dialog
  dialog=$(find_window Color) || fail "the Base Color opened no colour dialog"
  for component in $1; do
    xdotool key End BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 20 "$component"
    xdotool key Tab
  done
  xdotool key Return
  window_gone "$dialog" || fail "the colour dialog stayed open"
  sleep 0.5
  commands_row $SAVE_TO_BIN
  for _ in $(seq 1 100); do [ "$(grep -c . "$library/_Material Swatches.idx" 2>/dev/null)" = "$2" ] && break; sleep 0.1; done
  [ "$(grep -c . "$library/_Material Swatches.idx" 2>/dev/null)" = "$2" ] || fail "the bin holds no swatch $2"
}
# Where the picture $1 shows gold (red standing out over blue) or teal (blue over red), over a disk of radius 3:
# "x y" of the first such point, in the picture's own coordinates; nothing when there is none.
inside_colour() {
  case $2 in
    gold) channel_above "$1" 0 2 2 25 "$home/mask.png" ;;
    teal) channel_above "$1" 2 0 0 25 "$home/mask.png" ;;
  esac
  convert "$home/mask.png" -morphology Erode Disk:3 txt:- | awk -F'[,: ]+' '/#FFFFFF/ {x[n] = $1; y[n++] = $2}
    END {if (n) print x[int(n / 2)], y[int(n / 2)]}'
}
# The swatch at $1 of the bin dropped on the 3D Preview's point "x y" of its area's picture; the preview then
# changes from $2 to a picture left in $3.
drop_on_preview() {
  local point x y
  point=$4
  x=$(echo "$point" | cut -d' ' -f1) y=$(echo "$point" | cut -d' ' -f2)
  drag_in_window "$1" $SWATCH_Y $((60 + x)) $((150 + y))
  pointer_away
  settled_change "$(preview_area)" "$2" 50 "$3" || fail "the drop at $point changed nothing in the 3D Preview"
}

# The title: "HI" typed, selected, DejaVu Sans by type-ahead, OK; then "Bevel, Large", the eighth of the Bevels
# category of the Object Controls' Outside Bevels menu.
open_startup_text_window "$program"
text_editor_click
xdotool type --delay 40 "HI"
xdotool key ctrl+a
text_font_dejavu
text_ok
window_gone "$text_window" || fail "OK did not close the 3D Text window"
setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
settled_shot "${SW}x${SH}+$SX+$SY" "$home/start.png" || fail "the set-up window never settled"
panel_menu $OBJECT_CONTROLS
sleep 0.5
EXTRUDE_TOP=137 CONTENTS_X=15 CONTENTS_Y=21
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
controls_at $((CONTENTS_X + 60)) $((EXTRUDE_TOP + CONTENTS_Y + 108 + 9))
xdotool click 1
popup=$(new_window "$before") || fail "the Outside Bevels menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 16)) click 1
bevels=$(new_window "$before") || fail "the Bevels category did not open"
eval "$(xdotool getwindowgeometry --shell "$bevels")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 15 / 38)) click 1
window_gone "$bevels" || fail "the Bevels menu stayed open"

# Gold and teal in the bin, beside the other panels.
panel_menu $MATERIAL_EDITOR
sleep 0.5
new_coloured_material "$GOLD" 1
new_coloured_material "$TEAL" 2
shot materials
panel_menu $MATERIAL_SWATCHES
sleep 0.5
drag_in_window $TAB_X $TAB_Y $((SW - 3)) 343
sleep 0.5

# The Material Docks show the title's parts; then the Material Splits canvas: the split, then teal on the front face (the first dock, the face's part) and gold on
# the bevel piece (the second dock: a part of its own).
panel_menu $MATERIAL_DOCKS
pointer_away
panel_menu $MATERIAL_SPLITS
pointer_away
settled_shot "$(canvas_area)" "$home/canvas.png" || fail "the Material Splits canvas never settled"
[ "$(badges "$home/canvas.png" | wc -l)" = 3 ] || fail "the canvas shows no back, side and front badges"
xdotool mousemove $((SX + SPLIT_X)) $((SY + SPLIT_Y)) click 1
pointer_away
settled_change "$(canvas_area)" "$home/canvas.png" 20 "$home/split.png" || fail "the split tool's click split nothing"
# Four badges now: the back's, the side's, the front bevel's and the front face's, from the top down.
[ "$(badges "$home/split.png" | wc -l)" = 4 ] || fail "the split gave the edge no second piece"
front=$(badges "$home/split.png" | sed -n 4p)
bevel_piece=$(badges "$home/split.png" | sed -n 3p)
# The letters' styles differ in their outlines, so each drop asks to replace the part for both: Yes (Enter).
drop_on_badge_answering_yes() {
  local before question
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  drop_on_badge "$1" "$2"
  question=$(new_window "$before") || fail "the drop on the badge at $2 asked nothing for the two letters"
  shot "question-$1"
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool key Return
  window_gone "$question" || fail "the question of the drop at $2 did not close"
  pointer_away
}
drop_on_badge_answering_yes $TEAL_SWATCH_X "$front"
drop_on_badge_answering_yes $GOLD_SWATCH_X "$bevel_piece"
shot splits

# The 3D Preview from the front: a teal face inside a gold bevel.
panel_menu $PREVIEW
pointer_away
popup_row $VIEWS_X $VIEWS_Y 1 24
pointer_away
settled_shot "$(preview_area)" "$home/parts.png" || fail "the 3D Preview never settled"
shot parts
face=$(inside_colour "$home/parts.png" teal)
bevel=$(inside_colour "$home/parts.png" gold)
[ -n "$face" ] && [ -n "$bevel" ] || fail "the 3D Preview shows no teal face ($face) inside a gold bevel ($bevel)"

# Gold on the face, teal on the bevel; Ctrl+Z gives the bevel its gold again, Ctrl+Y the teal.
drop_on_preview $GOLD_SWATCH_X "$home/parts.png" "$home/gold-face.png" "$face"
drop_on_preview $TEAL_SWATCH_X "$home/gold-face.png" "$home/dressed.png" "$bevel"
shot dressed
xdotool key ctrl+z
settled_change "$(preview_area)" "$home/dressed.png" 50 "$home/undone.png" || fail "Ctrl+Z changed nothing"
[ "$(differing "$home/gold-face.png" "$home/undone.png")" -le 50 ] ||
  fail "Ctrl+Z did not take back the bevel's drop: $(differing "$home/gold-face.png" "$home/undone.png") pixels differ"
xdotool key ctrl+y
settled_change "$(preview_area)" "$home/undone.png" 50 "$home/redone.png" || fail "Ctrl+Y changed nothing"
[ "$(differing "$home/dressed.png" "$home/redone.png")" -le 50 ] || fail "Ctrl+Y did not bring the teal bevel back"

# Render Frame (Ctrl+R), then File > Save Picture with the render window in front: the Save dialog's type moved on
# from Targa to PNG.
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+r
render=$(find_window "Untitled - Render 1") || fail "Ctrl+R showed no render window"
shot render
picture=$home/dressed-render.png
file_menu "$setup" 84
find_window "Save As" >/dev/null || fail "File > Save Picture showed no Save dialog"
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$picture"
xdotool key Tab Tab Tab space
xdotool key shift+Tab shift+Tab shift+Tab Return
for _ in $(seq 1 300); do [ -s "$picture" ] && break; alive || break; sleep 0.1; done
[ -s "$picture" ] || fail "Save Picture wrote no PNG"

# The rendered title: each letter's face and bevel, told by where they lie. The middle of a letter's box is on the
# face (the H's crossbar, the I's stem); two pixels inside the box's edge turned away from the picture's middle, half
# way down, lie on the outside bevel. The face is within 10 degrees of the gold's hue, the bevel of the teal's (20
# degrees where it is turned from the lights, whose warmth moves the hue of a dark teal), and so are nearly all of
# the title's coloured pixels.
hue() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN {
  max = r; if (g > max) max = g; if (b > max) max = b; min = r; if (g < min) min = g; if (b < min) min = b
  if (max == min) {print -1; exit}
  if (max == r) h = 60 * (g - b) / (max - min); else if (max == g) h = 120 + 60 * (b - r) / (max - min);
  else h = 240 + 60 * (r - g) / (max - min)
  if (h < 0) h += 360; printf "%.1f\n", h}'; }
# Whether hue $1 lies within $3 degrees of hue $2.
near_hue() { awk -v a="$1" -v b="$2" -v within="$3" 'BEGIN {d = a - b; if (d < 0) d = -d; if (d > 180) d = 360 - d
  exit !(a >= 0 && d <= within)}'; }
pixel() { convert "$picture" -depth 8 -format "%[fx:int(255*u.r+0.5)] %[fx:int(255*u.g+0.5)] %[fx:int(255*u.b+0.5)]" \
  -crop "1x1+$1+$2" +repage info:; }
# The letters' boxes "width height left top", from the left: the covered areas of the picture's alpha.
letter_boxes() {
  convert "$picture" -alpha extract -threshold 50% -define connected-components:verbose=true \
    -define connected-components:area-threshold=200 -connected-components 8 null: |
    awk '$NF == "gray(255)" {split($2, g, "[x+]"); print g[1], g[2], g[3], g[4]}' | sort -n -k3
}
[ "$(letter_boxes | wc -l)" = 2 ] ||
  fail "the rendered picture shows not the two letters: $(letter_boxes | tr '\n' ';')"
gold_hue=$(hue $GOLD) teal_hue=$(hue $TEAL)
picture_width=$(identify -format '%w' "$picture")
letter=0
while read -r width height left top; do
  letter=$((letter + 1))
  [ "$width" -gt 5 ] && [ "$height" -gt 20 ] ||
    fail "letter $letter of the rendered title is too small: ${width}x$height"
  face_hue=$(hue $(pixel $((left + width / 2)) $((top + height / 2))))
  # The edge turned away from the picture's middle: toward the middle the letter's extruded side shows.
  edge=$((left + 2))
  [ $((2 * left + width)) -gt "$picture_width" ] && edge=$((left + width - 3))
  bevel_hue=$(hue $(pixel $edge $((top + height / 2))))
  near_hue "$face_hue" "$gold_hue" 10 ||
    fail "letter $letter's rendered face hue is $face_hue, not the gold's $gold_hue"
  near_hue "$bevel_hue" "$teal_hue" 10 ||
    fail "letter $letter's rendered bevel hue is $bevel_hue, not the teal's $teal_hue"
done <<<"$(letter_boxes)"
# Of the title's pixels with a colour at all, nearly all are gold or teal (the others lie along the outline).
counts=$(convert "$picture" -depth 8 txt:- | awk -F'[(),: ]+' -v gh="$gold_hue" -v th="$teal_hue" '
  function near(h, c, within) {d = h - c; if (d < 0) d = -d; if (d > 180) d = 360 - d; return d <= within}
  NR > 1 && $6 > 128 {
    r = $3; g = $4; b = $5; max = r; if (g > max) max = g; if (b > max) max = b
    min = r; if (g < min) min = g; if (b < min) min = b
    if (max - min < 0.25 * max) next
    if (max == r) h = 60 * (g - b) / (max - min); else if (max == g) h = 120 + 60 * (b - r) / (max - min)
    else h = 240 + 60 * (r - g) / (max - min)
    if (h < 0) h += 360
    if (near(h, gh, 10)) gold++; else if (near(h, th, 20)) teal++; else other++
  }
  END {print gold + 0, teal + 0, other + 0}')
read -r golden teals others <<<"$counts"
[ "$golden" -gt "$teals" ] && [ "$teals" -gt 0 ] && [ $((others * 20)) -lt $((golden + teals)) ] ||
  fail "the rendered title's coloured pixels are $golden gold, $teals teal and $others of other hues"

file_menu "$setup" $EXIT
exit_answering_no
