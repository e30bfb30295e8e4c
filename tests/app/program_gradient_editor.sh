#!/usr/bin/env bash
# The gradient editor's stop strip in the program on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool as a new user would: a sphere (Ctrl+P), the Material Editor, a Specular layer whose RGB kind menu chooses
# Gradient, which opens the gradient editor; a click above the bar adds a colour stop, a drag moves it, a double
# click on it opens the colour dialog where a green is typed, and OK hands the gradient to the layer, whose
# thumbnails show it at once. The saved project's gradient holds the new stop where it was dropped, in its colour.
# The layer's settings button opens the editor again, showing the saved gradient: its bar matches the renderer's
# picture of the project's gradient (a test program of its own); its "?" button shows the help window; a stop dragged
# there and Cancel leave the project's bytes as they were when it is saved again. Arguments: the program's path and
# the strip picture tool's. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
strip_tool=$2
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
# shellcheck source=gradient_editor_session_helpers.sh
source "$(dirname "$0")/gradient_editor_session_helpers.sh"
private_home
project=$home/titles/green.ova

editor_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
# The strip stands at 3, 194 in the editor (529 by 97); its bar is 505 by 33, 12 in from its sides and 32 down.
BAR_LEFT=15 BAR_TOP=226 BAR_WIDTH=505 BAR_HEIGHT=33
bar_area() { echo "${BAR_WIDTH}x${BAR_HEIGHT}+$((GX + BAR_LEFT))+$((GY + BAR_TOP))"; }
strip_area() { echo "529x97+$((GX + 3))+$((GY + 194))"; }
# The x of a position 0..1 along the bar.
bar_x() { awk -v p="$1" -v l=$BAR_LEFT -v w=$BAR_WIDTH 'BEGIN {printf "%d", l + p * (w - 1) + 0.5}'; }
COLOUR_MARKERS=214
# The project's first gradient: its colour stops as "position red green blue" lines, 16-bit components.
colour_stops() {
  awk '/begin GradientUnit/ {unit = 1} unit && /begin Gradient$/ {inside = 1} inside && /end Gradient$/ {exit}
    inside && $1 == "RGBColor" {rgb = $2 " " $3 " " $4} inside && $1 == "Position" {position = $2}
    inside && /end ColorStop$/ {print position, rgb}' "$project"
}

open_gradient_on_a_specular_layer
settled_shot "$(strip_area)" "$home/first-strip.png" || fail "the strip never settled"
shot gradient-editor

# A press above the bar near its left end adds a colour stop there (of the colour under it); the drag that
# follows takes it to 0.35, between the new shader's stops at a quarter and at 0.45.
gradient_at "$(bar_x 0.1)" $COLOUR_MARKERS
xdotool mousedown 1
for step in 1 2 3 4 5; do gradient_at "$(bar_x "$(awk -v s=$step 'BEGIN {print 0.1 + 0.05 * s}')")" $COLOUR_MARKERS; sleep 0.05; done
xdotool mouseup 1
settled_change "$(strip_area)" "$home/first-strip.png" 0 "$home/dragged-strip.png" || fail "the press and drag added no stop"
shot stop-dragged
settled_shot "$(bar_area)" "$home/dragged-bar.png" || fail "the bar never settled"

# A double click on the stop opens the colour dialog: a green typed into its fields.
gradient_at "$(bar_x 0.35)" $COLOUR_MARKERS
xdotool click --repeat 2 --delay 80 1
dialog=$(find_window Color) || fail "a double click on the stop opened no colour dialog"
# Its Red field clicked, as the dialog may open without the keyboard.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 130)) $((Y + 20)) click 1
for component in 20 200 40; do
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 20 "$component"
  xdotool key Tab
done
shot colour-dialog
xdotool key Return
window_gone "$dialog" || fail "the colour dialog stayed open"
gradient_at 300 660
settled_change "$(bar_area)" "$home/dragged-bar.png" 0 "$home/green-bar.png" || fail "the green changed nothing"
shot green-stop
# The layer's thumbnails beside the gradient editor, as they are before OK.
layer_area="80x50+$((SX + 8 + 60))+$((SY + 52 + 248))"
settled_shot "$layer_area" "$home/layer-before.png" || fail "the layer's thumbnails never settled"
gradient_at 472 665
xdotool click 1
window_gone "$gradient" || fail "OK left the gradient editor open"
settled_change "$layer_area" "$home/layer-before.png" 20 "$home/layer-after.png" ||
  fail "OK left the layer's thumbnails as they were"

save_as "$project"
stops=$(colour_stops)
echo "$stops" | awk '$1 > 0.33 && $1 < 0.37 && $2 == 20 * 256 && $3 == 200 * 256 && $4 == 40 * 256 {found = 1}
  END {exit !found}' || fail "no green stop near 0.35 among: $stops"
cp "$project" "$home/saved.ova"

# The settings button opens the editor on the saved gradient: its bar is the renderer's picture of it.
editor_at 136 266
xdotool click 1
find_gradient_editor
gradient_at 300 660
settled_shot "$(bar_area)" "$home/reopened-bar.png" || fail "the reopened strip never settled"
"$strip_tool" "$project" $BAR_WIDTH $BAR_HEIGHT "$home/rendered-bar.ppm" || fail "the strip tool read no gradient"
# The project keeps a stop's position to six decimals, the editor the dragged one whole: where that tips a
# component's rounding the two differ by one level, which the fuzz of 1% (2.5 levels) lets by.
bar_difference=$(compare -metric AE -fuzz 1% "$home/reopened-bar.png" "$home/rendered-bar.ppm" null: 2>&1 || true)
[ "$bar_difference" = 0 ] || fail "the strip's bar differs from the renderer's picture in $bar_difference pixels"
# The "?" button opens the editor's help window; a click on its page closes it.
gradient_at 347 665
xdotool click 1
help=$(find_window "Gradient Editor Help" 562x587) || fail "the ? button opened no help window"
shot gradient-help
eval "$(xdotool getwindowgeometry --shell "$help")"
xdotool mousemove $((X + 200)) $((Y + 300)) click 1
window_gone "$help" || fail "a click on the help page left it open"
# A drag of the green stop on to 0.65, then Cancel: nothing of it reaches the layer.
gradient_at "$(bar_x 0.35)" $COLOUR_MARKERS
xdotool mousedown 1
for step in 1 2 3 4 5 6; do gradient_at "$(bar_x "$(awk -v s=$step 'BEGIN {print 0.35 + 0.05 * s}')")" $COLOUR_MARKERS; sleep 0.05; done
xdotool mouseup 1
settled_change "$(bar_area)" "$home/reopened-bar.png" 0 "$home/cancelled-bar.png" || fail "the second drag changed nothing"
gradient_at 397 665
xdotool click 1
window_gone "$gradient" || fail "Cancel left the gradient editor open"
again=$home/titles/again.ova
save_as "$again"
# The project names itself: that line aside, every byte is the same.
unnamed() { grep -v -x " *name \"$2\"" "$1"; }
cmp -s <(unnamed "$home/saved.ova" green.ova) <(unnamed "$again" again.ova) ||
  fail "Cancel changed the project: $(diff <(unnamed "$home/saved.ova" green.ova) <(unnamed "$again" again.ova) | head -5)"
file_menu "$setup" $EXIT
exit_answering_no
