#!/usr/bin/env bash
# The 3D Preview's bottom row, camera bars and workspace record, and the Forces panel, used as a user does on the
# private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: the split menu goes to "Four Views" and back to
# "No Split", Grids > Title Safe draws the guide, the view's bar turns to the front camera, the shelf's chooser
# takes a PNG made by ImageMagick as the background picture; the saved project keeps every key of the panel's
# record, its thumbnail decodes with djpeg to the size it declares, and a second start shows the same panel. Panel > Forces, the
# direction presets and a Gravity drag reach the saved project, and Ctrl+Z gives the gravity back.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home

# Opens the pop-up menu whose button's middle is at ($1, $2) in the set-up window and clicks row $3 (0 = the
# first) of its $4 rows; $5 separators lie above that row. Rows are 12 dialog units high, separators 4, with 2
# above the first row and 2 below the last.
popup_row() {
  local before popup units
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((SX + $1)) $((SY + $2)) click 1
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the menu at $1, $2 did not open"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  units=$((4 + 12 * $4 + 4 * $5))
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * (2 + 12 * $3 + 4 * $5 + 6) / units)) click 1
  window_gone "$popup" || fail "the menu at $1, $2 stayed open"
}
# The keys of the project's 3D Preview record, one a line; its JPEG thumbnail (binary, after its byte count) is
# passed over by its count and, when $2 is given, written to that file.
keys_of() {
  python3 - "$1" "${2:-}" <<'PY' | sort -u
import sys
data = open(sys.argv[1], 'rb').read()
at = data.index(b'begin Vell3DPanelUIState')
while True:
    end = data.index(b'\n', at)
    line = data[at:end].strip()
    at = end + 1
    key = line.split(b' ')[0].decode()
    print(key)
    if line == b'end Vell3DPanelUIState':
        break
    if key == 'JPEGBinaryThumbnail':
        end = data.index(b'\n', at)
        count = int(data[at:end])
        if sys.argv[2]:
            open(sys.argv[2], 'wb').write(data[end + 1:end + 1 + count])
        at = end + 1 + count
PY
}
value_of() { sed -n "s/^ *$2 //p" "$1" | head -1; }

start_empty_project
# The bottom row stands 21 pixels above the panel's bottom, which is the workspace bar's top.
ROW_Y=$((SH - 40)) SPLIT_X=59 GRID_X=164 BAR_Y=106 BAR_X=80
views_area="$((SW - 8))x$((SH - 54 - 27 - 41 - 26))+$((SX + 4))+$((SY + 54 + 41))"
settled_shot "$views_area" "$home/one.png" || fail "the single view never settled"
shot single-view

popup_row $SPLIT_X $ROW_Y 3 4 0
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$views_area" "$home/one.png" 5000 "$home/four.png" || fail "Four Views left the single view"
shot four-views
popup_row $SPLIT_X $ROW_Y 0 4 0
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$views_area" "$home/one-again.png" || fail "the views never settled on No Split"
[ "$(differing "$home/one.png" "$home/one-again.png")" -lt 2000 ] || fail "No Split did not bring the single view back"

# Grids > Title Safe: the fourth item after Floor, Alpha Checkers and the separator.
popup_row $GRID_X $ROW_Y 3 8 1
xdotool mousemove $((SX + 2)) $((SY + 300))
# The guide is a thin line a little lighter than the view: counted without the tolerance of other changes.
guide=0
for _ in $(seq 1 20); do
  settled_shot "$views_area" "$home/title-safe.png" || fail "the view never settled after Title Safe"
  guide=$(compare -metric AE "$home/one-again.png" "$home/title-safe.png" null: 2>&1 || true)
  [ "$guide" -gt 500 ] && break
done
[ "$guide" -gt 500 ] || fail "Title Safe drew no guide ($guide pixels changed)"
shot title-safe

# The view's camera bar: "Front Camera" is the fourth of its nine cameras.
popup_row $BAR_X $BAR_Y 3 9 0

xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$views_area" "$home/title-safe.png" 300 "$home/front.png" || fail "the first view kept its camera"
shot front-camera

# The shelf's background picture: its chooser (beside the colour swatch) asks for a picture, a PNG made by
# ImageMagick, whose thumbnail it then shows, and the view shows the picture upright behind the scene.
plate=$home/plate.png
convert -size 320x240 gradient:orange-purple "$plate"
chooser_area="40x28+$((SX + 352))+$((SY + 54 + 4))"
settled_shot "$chooser_area" "$home/chooser-empty.png" || fail "the background chooser never settled"
xdotool mousemove $((SX + 370)) $((SY + 54 + 18)) click 1
picker=$(find_window "Select An Image") || fail "the background chooser asked for no picture"
sleep 0.3
for _ in $(seq 1 40); do xdotool key BackSpace; done
xdotool type --delay 5 "$plate"
xdotool key Return
window_gone "$picker" || fail "the picture dialog stayed open"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$chooser_area" "$home/chooser-empty.png" 200 "$home/chooser-plate.png" ||
  fail "the background chooser does not show the picture"
# The picture's orange: red well over blue somewhere in the chooser.
channel_above "$home/chooser-plate.png" 0 1 2 20 "$home/orange.png"
[ "$(convert "$home/orange.png" -format '%[fx:mean > 0.05]' info:)" = 1 ] || fail "the chooser's thumbnail is not the picture"
# The view shows the picture upright behind the scene: orange at its top, purple at its bottom.
settled_change "$views_area" "$home/front.png" 3000 "$home/plate-shown.png" || fail "the view did not show the picture"
band_colour() {
  convert "$home/plate-shown.png" -crop "$(identify -format '%w' "$home/plate-shown.png")x12+0+$1" +repage -scale '1x1!' \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
last_band=$(($(identify -format '%h' "$home/plate-shown.png") - 20))
read -r red green blue <<<"$(band_colour 30)"
[ "$red" -gt 200 ] && [ "$blue" -lt 90 ] || fail "the view's top is $red $green $blue, not the picture's orange"
read -r red green blue <<<"$(band_colour $last_band)"
[ "$blue" -gt 90 ] && [ "$green" -lt 60 ] || fail "the view's bottom is $red $green $blue, not the picture's purple"
shot background-picture

project=$home/titles/preview.ova
save_as "$project"
expected="AlphaCheckers BackgroundColor BackgroundImage BackgroundImageLocked BackgroundImageOn BackgroundOpacity
FourCamera1 FourCamera2 FourCamera3 FourCamera4 Grid12Field Grid4x3Inside16x9 GridActionSafe GridLowerThird
GridTitleSafe GridUpperThird JPEGBinaryThumbnail Mode ObjectAxisMode OneCamera ShowFloor SimulationOn SubTool
ThumbnailSize Tool TwoHorizCamera1 TwoHorizCamera2 TwoVertCamera1 TwoVertCamera2 ViewQuality ViewsActive
ViewsHorizPercent ViewsVertPercent begin end"
[ "$(keys_of "$project" "$home/thumbnail.jpg" | tr '\n' ' ')" = "$(echo $expected | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
  fail "the project's record holds $(keys_of "$project" | tr '\n' ' ')"
[ "$(value_of "$project" BackgroundImage)" = "\"$plate\"" ] || fail "the record names $(value_of "$project" BackgroundImage)"
# The thumbnail is a JPEG of the size the record declares.
size=$(value_of "$project" ThumbnailSize)
decoded=$(djpeg -pnm "$home/thumbnail.jpg" | head -c 20 | sed -n 2p)
[ "$decoded" = "$size" ] || fail "the thumbnail decodes to $decoded, not the declared $size"
[ "$(value_of "$project" GridTitleSafe)" = 1 ] || fail "the record lost Title Safe"
[ "$(value_of "$project" OneCamera)" = '"|CamFront"' ] || fail "the record lost the view's camera"
[ "$(value_of "$project" ViewsActive)" = 1 ] || fail "the record lost the single view"

# Panel > Forces, the last of the menu's seventeen rows: the panel comes to the front of the workspace.
settled_shot "$window_area" "$home/before-forces.png" || fail "the set-up window never settled"
panel_menu 16
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$window_area" "$home/before-forces.png" 5000 "$home/forces.png" || fail "Panel > Forces showed nothing"
# The panel's client area starts 4 and 54 pixels into the set-up window's, as the 3D Preview's does.
FX=$((SX + 4)) FY=$((SY + 54))
shot forces-panel
# Presets: "Left" then "Right", the first and second of six.
popup_row $((4 + 27 + 67)) $((54 + 125 + 8)) 0 6 0
popup_row $((4 + 27 + 67)) $((54 + 125 + 8)) 1 6 0
# A drag along the Gravity slider's track.
xdotool mousemove $((FX + 27 + 60)) $((FY + 310 + 20)) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((FX + 27 + 60 + 8 * step)) $((FY + 310 + 20)); done
xdotool mouseup 1
shot forces-changed
rm -f "$project"
xdotool key ctrl+s
wait_saved "$project" || fail "Ctrl+S did not save the project"
forces_value() { sed -n "/begin VellForcesManager/,/end VellForcesManager/s/^ *$1 //p" "$project"; }
[ "$(forces_value WindDirAngle)" = -85.000000 ] || fail "\"Right\" saved the wind angle $(forces_value WindDirAngle)"
dragged=$(forces_value Gravity)
[ "$dragged" != 9.800000 ] || fail "the Gravity drag saved no new gravity"

# A save writes the project without its history: a second drag, taken back with Ctrl+Z, leaves the project as
# first saved. The 3D Preview comes to the front again before the second save.
gravity_area="135x28+$((FX + 27))+$((FY + 310))"
settled_shot "$gravity_area" "$home/gravity-saved.png" || fail "the Gravity slider never settled"
xdotool mousemove $((FX + 27 + 110)) $((FY + 310 + 20)) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((FX + 27 + 110 - 10 * step)) $((FY + 310 + 20)); done
xdotool mouseup 1
xdotool mousemove $((FX + 400)) $((FY + 400)) click 1
settled_change "$gravity_area" "$home/gravity-saved.png" 10 "$home/gravity-dragged.png" ||
  fail "the second Gravity drag moved nothing"
xdotool key ctrl+z
settled_change "$gravity_area" "$home/gravity-dragged.png" 10 "$home/gravity-undone.png" ||
  fail "Ctrl+Z did not move the Gravity slider back"
shot after-undo
panel_menu 1
xdotool mousemove $((SX + 2)) $((SY + 300))
rm -f "$project"
xdotool key ctrl+s
wait_saved "$project" || fail "the second Ctrl+S did not save the project"
[ "$(forces_value Gravity)" = "$dragged" ] || fail "Ctrl+Z left the gravity at $(forces_value Gravity), not $dragged"
[ "$(forces_value WindDirAngle)" = -85.000000 ] || fail "Ctrl+Z took back more than the drag"
settled_shot "$views_area" "$home/saved.png" || fail "the views never settled before the second start"
kill "$pid"
wait "$pid" 2>/dev/null || true

# A second start on the project shows the panel as it was saved.
XDG_CURRENT_DESKTOP="" "$program" "$project" &
pid=$!
setup=$(find_window preview.ova) || fail "the second start did not open the project"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
views_area="$((SW - 8))x$((SH - 54 - 27 - 41 - 26))+$((SX + 4))+$((SY + 54 + 41))"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$views_area" "$home/second-start.png" || fail "the views never settled on the second start"
shot second-start
[ "$(differing "$home/saved.png" "$home/second-start.png")" -lt 2000 ] ||
  fail "the second start shows another panel than the one saved"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "split, grids, camera bar, record and forces: as the user set them, saved and shown again"
