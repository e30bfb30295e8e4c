#!/usr/bin/env bash
# What goes wrong reaches the user, on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: the
# program runs with its address space held to 4 GB; a project is saved; File > Open of a copy cut in half shows
# the reader's message in the "Attention !" alert and leaves the open scene, which saves back byte for byte;
# File > Save Scene As into a folder that cannot be written shows its message; importing a 3DS file of 160,000
# empty materials (960 KB) shows a message and the program goes on with its document.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/kept.ova
cut=$home/titles/cut.ova
flood=$home/titles/flood.3ds
# A folder no one may write to, even the superuser.
unwritable=/proc/kinemora-cannot-save-here.ova

XDG_CURRENT_DESKTOP= prlimit --as=4294967296 -- "$program" 2>"$home/program.err" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 145)) $((Y + 187)) click 1
setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
eval "$(xdotool getwindowgeometry --shell "$setup")"
SX=$X SY=$Y
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+p
sleep 0.5
save_as "$project"
setup=$(find_window kept.ova) || fail "the saved scene did not name the window"
head -c $(($(stat -c %s "$project") / 2)) "$project" >"$cut"

# File > Open of the cut project: the message, then the scene that was open.
file_menu "$setup" "$OPEN"
# The question whether to save the scene first comes before the file dialog: Enter saves it.
for _ in $(seq 1 100); do
  question=$(xdotool search --onlyvisible --name '^Orvalis$' 2>/dev/null | head -1 || true)
  [ -n "$question" ] && { xdotool key Return; window_gone "$question" || fail "the question stayed"; break; }
  [ -n "$(xdotool search --onlyvisible --name '^Select Kinemora Scene file$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
find_window "Select Kinemora Scene file" >/dev/null || fail "File > Open showed no file dialog"
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$cut"
xdotool key Return
answer_alert cut-project "opening a cut project"
cp "$project" "$home/first-save.ova"
alive || fail "the program ended after the cut project"
find_window kept.ova >/dev/null || fail "the open scene did not stay after the refused open"
before=$(stat -c %Y "$project")
sleep 1.1
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$project")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %Y "$project")" != "$before" ] || fail "Ctrl+S did not save the scene kept after the refused open"
cmp -s "$home/first-save.ova" "$project" || fail "the scene kept after the refused open saved other bytes"

# File > Save Scene As where no file can be made.
file_menu "$setup" "$SAVE_AS"
answer_save_as "$unwritable"
answer_alert unwritable-save "saving into a folder that cannot be written"
alive || fail "the program ended after the failed save"

# Ctrl+I: the material flood, imported with the address space held.
python3 - "$flood" <<'EOF'
import struct, sys
materials = b"".join(struct.pack("<HI", 0xAFFF, 6) for _ in range(160000))
editor = struct.pack("<HI", 0x3D3D, 6 + len(materials)) + materials
with open(sys.argv[1], "wb") as out:
    out.write(struct.pack("<HI", 0x4D4D, 6 + len(editor)) + editor)
EOF
xdotool mousemove $((SX + 600)) $((SY + 400))
xdotool key ctrl+i
find_window "Select 3D Object to Import" >/dev/null || fail "Ctrl+I showed no import dialog"
sleep 0.3
for _ in $(seq 1 12); do xdotool key BackSpace; done
xdotool type --delay 5 "$flood"
xdotool key Return
answer_alert material-flood "importing the material flood"
alive || fail "the program ended after the material flood: $(tail -5 "$home/program.err")"
find_window kept.ova >/dev/null || fail "the document went with the material flood"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "a cut project, a save that cannot be made and a material flood each told the user, and the program went on"
