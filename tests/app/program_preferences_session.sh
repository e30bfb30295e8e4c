#!/usr/bin/env bash
# The user's preferences take effect in the program on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool: a Prefs file asks for a duplication offset of 10 20 0; an empty scene, Ctrl+P for a sphere, Ctrl+D
# to copy it, File > Save Scene As: the copy stands 10 20 0 from the sphere in the saved project. Then File >
# Preferences, the Default Hard Shading field set to 20 and OK, Ctrl+I imports an OBJ roof whose faces meet at 30
# degrees: saved again, its ridge is a hard edge, where the factory's 40 degrees would smooth it.
# Arguments: the program's path. With KINEMORA_SHOTS set, screenshots go to that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/offset.ova
mkdir -p "$XDG_CONFIG_HOME/Orvalis"
printf 'DuplicationOffset 10 20 0\n' >"$XDG_CONFIG_HOME/Orvalis/Orvalis Kinemora 5 Prefs"

# The translations of the spheres the saved project holds, one line each.
sphere_places() {
  awk '/^ *begin ObjectP$/ {inside = 1} inside && /^ *name "Primitive\./ {sphere = 1}
       inside && sphere && $1 == "translate" {print $2, $3, $4; inside = sphere = 0}' "$project"
}

open_empty_scene "$program"
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+p ctrl+d
shot sphere-and-copy
file_menu "$setup" $SAVE_AS
opened_window >/dev/null || fail "Save Scene As showed no file dialog"
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$project"
xdotool key Return
for _ in $(seq 1 150); do
  [ -s "$project" ] && [ "$(sphere_places | wc -l)" = 2 ] && break
  alive || fail "the program ended"
  sleep 0.1
done
[ "$(sphere_places | wc -l)" = 2 ] || fail "the saved project holds $(sphere_places | wc -l) spheres, not 2"
read -r x0 y0 z0 < <(sphere_places | sed -n 1p)
read -r x1 y1 z1 < <(sphere_places | sed -n 2p)
offset=$(awk -v a="$x0 $y0 $z0" -v b="$x1 $y1 $z1" 'BEGIN {
  split(a, p); split(b, q); printf "%g %g %g", q[1] - p[1], q[2] - p[2], q[3] - p[3] }')
[ "$offset" = "10 20 0" ] || fail "the copy stands $offset from the sphere, not the preferences' 10 20 0"
grep -q '^ *DuplicationOffset 10.000000 20.000000 0.000000' "$project" ||
  fail "the saved project does not carry the user's duplication offset: $(grep DuplicationOffset "$project")"
echo "Ctrl+D put the copy at the preferences' offset $offset"

# File > Preferences: the Default Hard Shading field, emptied, 20 typed, OK.
PREFERENCES=140
file_menu "$setup" $PREFERENCES
prefs=$(find_window "User Preferences") || fail "File > Preferences showed no User Preferences window"
eval "$(xdotool getwindowgeometry --shell "$prefs")"
xdotool mousemove $((X + 170)) $((Y + 71)) click 1
sleep 0.2
xdotool key End
for _ in $(seq 1 6); do xdotool key BackSpace; done
xdotool type --delay 20 "20"
xdotool key Tab
shot preferences-hard-shading
# OK sits at 153, 505 in the application's dialog.
xdotool mousemove $((X + 189)) $((Y + 515)) click 1
window_gone "$prefs" || fail "OK did not close the User Preferences window"

# Ctrl+I: a roof of two quads whose faces turn 30 degrees from each other at the ridge: smoothed across at the
# factory's 40 degrees, a hard edge at the user's 20.
roof=$home/titles/roof.obj
cat >"$roof" <<'OBJ'
v -1 -0.267949 1
v 0 0 1
v 0 0 -1
v -1 -0.267949 -1
v 1 -0.267949 1
v 1 -0.267949 -1
f 1 2 3 4
f 2 5 6 3
OBJ
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+i
find_window "Select 3D Object to Import" >/dev/null || fail "Ctrl+I showed no import dialog"
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$roof"
xdotool key Return
imported=$home/titles/imported.ova
# The distinct vertex normals of the imported roof's saved mesh, one a line.
roof_normals() {
  awk '/^ *begin ObjectP$/ {inside = 1; roof = 0} inside && /^ *name "OBJ default"/ {roof = 1}
       inside && roof && $1 == "pv" {printf "%.3f %.3f %.3f\n", $7, $8, $9} /^ *end ObjectP$/ {inside = 0}' \
    "$imported" | sort -u
}
for _ in $(seq 1 50); do
  rm -f "$imported"
  file_menu "$setup" $SAVE_AS
  answer_save_as "$imported"
  wait_saved "$imported" || fail "Save Scene As wrote no $imported"
  [ -n "$(roof_normals)" ] && break
  alive || fail "the program ended after the import"
  sleep 0.2
done
[ -n "$(roof_normals)" ] || fail "the saved project holds no imported roof"
# A hard ridge leaves each face its own normal: two in all; smoothed across, the ridge gets a third.
[ "$(roof_normals | wc -l)" = 2 ] ||
  fail "the roof is smoothed across its 30-degree ridge: normals $(roof_normals | tr '\n' ',')"
echo "the roof imported after the preferences' 20 degrees keeps its 30-degree ridge hard"
