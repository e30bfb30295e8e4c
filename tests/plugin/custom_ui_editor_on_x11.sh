#!/usr/bin/env bash
# "Click To Edit" in km-testhost's effect-controls panel, on the private Xvfb display: the press answers nothing,
# the release opens the application's set-up window over the layer, which holds the release until the user
# leaves it; OK (clicked with xdotool) closes it, the release then asks the host for a new render, and the
# instance and the library go down cleanly.
# Arguments: km-testhost, the effect library, the fixture folder.
set -euo pipefail
testhost=$1 effect=$2 data=$3
# shellcheck source=../app/x11_session_helpers.sh
source "$(dirname "$0")/../app/x11_session_helpers.sh"
private_home

cat > "$home/session.script" <<'STEPS'
global-setup
params-setup
open-project
click 1 20 20
release 1 20 20
setdown
global-setdown
STEPS
"$testhost" --effect "$effect" --comp "$data/title.comp" --script "$home/session.script" --out "$home/out" \
  > "$home/log.txt" 2>&1 &
pid=$!
setup=$(find_window Untitled) || { cat "$home/log.txt"; fail "the release on Click To Edit opened no set-up window"; }
grep -q '^reply 0x0 event 0x1: click 1 20 20 -> 0$' "$home/log.txt" || { cat "$home/log.txt"; fail "the press answered"; }
grep -q 'release 1 20 20' "$home/log.txt" && fail "the release ended while the set-up window was still open"
settled_shot "$(xdotool getwindowgeometry "$setup" | awk '/Geometry/ {print $2}')+0+0" "$home/setup.png" ||
  fail "the set-up window never painted"
# OK, at the left end of the window's top row.
xdotool mousemove --window "$setup" 34 10 click 1
for _ in $(seq 1 300); do alive || break; sleep 0.1; done
alive && fail "the test host still runs after OK"
wait "$pid" || { cat "$home/log.txt"; fail "the test host's session failed"; }
pid=""
grep -q '^reply 0x420000 event 0x1: release 1 20 20 -> 0$' "$home/log.txt" ||
  { cat "$home/log.txt"; fail "the release did not ask for a new render"; }
echo "Click To Edit opened the set-up window, and its OK ended the release with a new render"
