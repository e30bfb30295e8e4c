#!/usr/bin/env bash
# The bevel canvas on a copy of a built-in bevel, on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: on a new 3D text, the Object Drawing panel's bevel canvas asks "This bevel is locked" at a drag on the
# built-in bevel; Yes and the proposed name save a copy into the user's bevel file. A drag on a point of the copy
# then moves it: the bevel canvas, the saved bevel file and the 3D Preview all change, and no marquee is left on
# the canvas. Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
bevels=$XDG_DATA_HOME/kinemora/"Orvalis User-Drawn Bevels"
# In the set-up window: the bevel canvas (the Object Drawing panel's lower right inset) and the corner of the
# perim bevel's left edge in it, where the default bevel turns from its chamfer into its side.
BEVEL_AREA_X=710 BEVEL_AREA_Y=545 BEVEL_AREA=370x240 BEVEL_POINT_X=854 BEVEL_POINT_Y=621
# The 3D Preview's view, below its shelves.
PREVIEW_AREA_X=10 PREVIEW_AREA_Y=120 PREVIEW_AREA=1080x600
drag_point() {
  # The canvas finds what lies under the pointer as it moves onto it, as a hand would come to the point.
  for step in 3 2 1 0; do xdotool mousemove $((SX + BEVEL_POINT_X - 3 * step)) $((SY + BEVEL_POINT_Y + 3 * step)); done
  xdotool mousedown 1
  for step in 1 2 3 4; do xdotool mousemove $((SX + BEVEL_POINT_X + 5 * step)) $((SY + BEVEL_POINT_Y - 4 * step)); done
  xdotool mouseup 1
}
bevel_area() { echo "$BEVEL_AREA+$((SX + BEVEL_AREA_X))+$((SY + BEVEL_AREA_Y))"; }
preview_area() { echo "$PREVIEW_AREA+$((SX + PREVIEW_AREA_X))+$((SY + PREVIEW_AREA_Y))"; }

start_with_title "$program" I
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(preview_area)" "$home/preview-before.png" || fail "the 3D Preview never settled"

panel_menu 6
settled_shot "$(bevel_area)" "$home/bevel-start.png" || fail "the Object Drawing panel never settled"
shot bevel-canvas
# The press asks at once; the button comes up while the question is shown.
for step in 3 2 1 0; do xdotool mousemove $((SX + BEVEL_POINT_X - 3 * step)) $((SY + BEVEL_POINT_Y + 3 * step)); done
xdotool mousedown 1
question=$(find_window Orvalis) || fail "a press on the built-in bevel did not ask about the locked bevel"
xdotool mouseup 1
shot locked-question
xdotool key Return
window_gone "$question" || fail "Yes left the locked-bevel question open"
name_dialog=$(find_window "Bevel Name") || fail "Yes asked for no bevel name"
xdotool key Return
window_gone "$name_dialog" || fail "the proposed bevel name was not taken"
wait_saved "$bevels" || fail "the copy was not saved into the user's bevel file"
cp "$bevels" "$home/bevels-copied"
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(bevel_area)" "$home/bevel-copied.png" || fail "the bevel canvas never settled after the copy"

drag_point
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_change "$(bevel_area)" "$home/bevel-copied.png" 100 "$home/bevel-dragged.png" ||
  fail "the drag on the copy left the bevel canvas as it was"
shot bevel-dragged
echo "bevel canvas: $(differing "$home/bevel-copied.png" "$home/bevel-dragged.png") pixels changed by the drag"
for _ in $(seq 1 100); do cmp -s "$bevels" "$home/bevels-copied" || break; sleep 0.1; done
cmp -s "$bevels" "$home/bevels-copied" && fail "the drag did not reach the saved bevel file"

# A marquee over the canvas's empty corner is gone once released.
xdotool mousemove $((SX + BEVEL_AREA_X + 300)) $((SY + BEVEL_AREA_Y + 40)) mousedown 1
xdotool mousemove $((SX + BEVEL_AREA_X + 320)) $((SY + BEVEL_AREA_Y + 60)) mousemove $((SX + BEVEL_AREA_X + 330)) $((SY + BEVEL_AREA_Y + 70))
xdotool mouseup 1
xdotool mousemove $((SX + 2)) $((SY + 300))
settled_shot "$(bevel_area)" "$home/bevel-after-marquee.png" || fail "the bevel canvas never settled after the marquee"
red=$(convert "$home/bevel-after-marquee.png" -crop 36x36+297+37 +repage -fx 'r - g > 0.25 ? 1 : 0' -format '%[fx:mean]' info:)
awk -v r="$red" 'BEGIN { exit !(r == 0) }' || fail "the marquee stayed on the bevel canvas after its release"

panel_menu 1
settled_change "$(preview_area)" "$home/preview-before.png" 100 "$home/preview-after.png" ||
  fail "the 3D Preview did not change with the bevel"
shot preview-after
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the drag on the copy of the locked bevel edited it"
