#!/usr/bin/env bash
# The user's preferences take effect in the program on the private Xvfb display (scripts/with-xvfb.sh), driven
# with xdotool: a Prefs file asks for a duplication offset of 10 20 0; an empty scene, Ctrl+P for a sphere, Ctrl+D
# to copy it, File > Save Scene As: the copy stands 10 20 0 from the sphere in the saved project.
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
