#!/usr/bin/env bash
# A user's session with the program on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool:
# start it, choose an empty scene in the start-up dialog, add a sphere (Ctrl+P), File > Save Scene As with a
# typed path, File > New, File > Open of that project, File > Exit; then start it again with the project as its
# argument: no start-up dialog, the title names the project, the sphere is there, and saving it again writes
# the same bytes as the save before.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/opening.ova

# Types a path into the file dialog that opens and accepts it.
answer_file_dialog() {
  local dialog
  dialog=$(opened_window) || fail "no file dialog opened"
  # The dialog takes the keyboard once it is mapped.
  sleep 0.3
  shot "file-dialog"
  # The proposed name goes first.
  for _ in $(seq 1 12); do xdotool key BackSpace; done
  xdotool type --delay 5 "$1"
  sleep 0.3
  shot "file-dialog-typed"
  xdotool key Return
  window_gone "$dialog" || fail "the file dialog did not close"
  shot "file-dialog-answered"
}

# The OpenMP runtime tells what it read while the program loads: the program must have chosen the passive
# wait policy by then (no spinning), and load once (no start again).
env -u OMP_WAIT_POLICY OMP_DISPLAY_ENV=verbose XDG_CURRENT_DESKTOP= "$program" 2>"$home/openmp.txt" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
[ "$(grep -c 'OPENMP DISPLAY ENVIRONMENT BEGIN' "$home/openmp.txt")" -eq 1 ] ||
  fail "the OpenMP runtime did not start exactly once: $(cat "$home/openmp.txt")"
grep -q "GOMP_SPINCOUNT = '0'" "$home/openmp.txt" || fail "the threads spin: $(grep SPINCOUNT "$home/openmp.txt")"
shot start-up
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "Create an Empty Scene"
xdotool mousemove $((X + 145)) $((Y + 187)) click 1
setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
sleep 1
shot set-up
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+p
sleep 0.5

# File > Save Scene As.
file_menu "$setup" $SAVE_AS
answer_file_dialog "$project"
for _ in $(seq 1 150); do [ -s "$project" ] && break; sleep 0.1; done
[ -s "$project" ] || fail "Save Scene As wrote no project"
find_window opening.ova >/dev/null || fail "the saved scene did not name the window"
grep -q '"Primitive.1"' "$project" || fail "the saved project holds no sphere"

# File > New; a question whether to save the changes is answered No.
count=$(visible_count)
file_menu "$setup" $NEW
sleep 1
if [ "$(visible_count)" -gt "$count" ]; then xdotool key Escape; fi
find_window Untitled >/dev/null || fail "File > New did not open an untitled scene"
shot new-scene

# File > Open of the project.
file_menu "$setup" $OPEN
answer_file_dialog "$project"
find_window opening.ova >/dev/null || fail "File > Open did not open the project"
shot opened
# Saved once more from the opened project (Ctrl+S): the file as the program writes a scene it read.
opened_at=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$opened_at" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$opened_at" ] || fail "Ctrl+S did not save the opened project"
cp "$project" "$home/saved-after-open.ova"

# File > Exit is the last row.
file_menu "$setup" $EXIT
for _ in $(seq 1 50); do alive || break; sleep 0.1; done
if alive; then
  shot exit-stuck
  fail "File > Exit did not end the program"
fi
wait "$pid" || fail "the program ended with a failure status"
pid=""

# Again, with the project as the argument: straight to the set-up window.
XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window opening.ova) || fail "the project named on the command line did not open"
grep -q '"Primitive.1"' "$project" || fail "the reopened project holds no sphere"
[ -z "$(xdotool search --onlyvisible --name '^Kinemora$' 2>/dev/null || true)" ] || fail "the start-up dialog showed"
shot command-line
xdotool mousemove $((X + 600)) $((Y + 400))
before=$(stat -c %Y "$project")
sleep 1.1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the project"
cmp -s "$home/saved-after-open.ova" "$project" || { diff "$home/saved-after-open.ova" "$project" | head -20 >&2; fail "saving the reopened project changed its bytes"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "started, saved, renewed, reopened, exited and reopened from the command line"
