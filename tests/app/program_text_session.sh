#!/usr/bin/env bash
# A user's session with 3D text on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: start the
# program, choose "Create 3D Text" in the start-up dialog, type "Kinemora" into the 3D Text window's editor and
# press OK; the scene gets eight character objects. File > Save Scene As with a typed path, File > Exit; start it
# again with the project as its argument: the same text and the same eight objects, and saving it again keeps
# their records as they were.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/kinemora-title.ova

# Types a path into the Save As dialog once it shows and accepts it.
answer_save_as() {
  local dialog
  dialog=$(find_window "Save As") || fail "File > Save Scene As showed no file dialog"
  shot "file-dialog"
  # The proposed name goes first.
  for _ in $(seq 1 12); do xdotool key BackSpace; done
  xdotool type --delay 5 "$1"
  shot "file-dialog-typed"
  xdotool key Return
}
# File > Exit: the File menu's last row, whatever rows stand above it.
file_exit() {
  local before popup
  eval "$(xdotool getwindowgeometry --shell "$1")"
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((X + 18)) $((Y + 10)) click 1
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the File menu did not open"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 8)) click 1
}
# The records of the character objects of a saved project: each object block from its name line to its end.
glyph_records() {
  awk '/name "TextBlock\.1 [A-Za-z]"/ {keep = 1} keep {print} /end ObjectX/ {keep = 0}' "$1"
}
# The characters the project's text blocks hold, in file order.
saved_text() { grep -o '^ *Char [0-9]*' "$1" | awk '{printf "%c", $2}'; }
glyph_names() { grep -o '"TextBlock\.1 [A-Za-z]"' "$1" | sort -u | tr '\n' ' '; }

XDG_CURRENT_DESKTOP= "$program" &
pid=$!
dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "Create 3D Text"
xdotool mousemove $((X + 145)) $((Y + 30)) click 1
text_window=$(find_window "3D Text") || fail "Create 3D Text opened no 3D Text window"
shot text-window
eval "$(xdotool getwindowgeometry --shell "$text_window")"
# Into the editor, then the title typed as a user types it.
xdotool mousemove $((X + 450)) $((Y + 150)) click 1
xdotool type --delay 40 "Kinemora"
shot text-typed
# OK: the top button at the right edge.
xdotool mousemove $((X + WIDTH - 45)) $((Y + 15)) click 1
for _ in $(seq 1 100); do [ -z "$(xdotool search --onlyvisible --name '^3D Text$' 2>/dev/null || true)" ] && break; sleep 0.1; done
[ -z "$(xdotool search --onlyvisible --name '^3D Text$' 2>/dev/null || true)" ] || fail "OK did not close the 3D Text window"
setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
shot set-up

file_menu "$setup" $SAVE_AS
answer_save_as "$project"
for _ in $(seq 1 150); do [ -s "$project" ] && break; sleep 0.1; done
[ -s "$project" ] || fail "Save Scene As wrote no project"
cp "$project" "$home/first-save.ova"
expected='"TextBlock.1 K" "TextBlock.1 a" "TextBlock.1 e" "TextBlock.1 i" "TextBlock.1 m" "TextBlock.1 n" "TextBlock.1 o" "TextBlock.1 r" '
[ "$(glyph_names "$project")" = "$expected" ] || fail "the saved project names $(glyph_names "$project") rather than the eight letters"
case "$(saved_text "$project")" in *Kinemora*) ;; *) fail "the saved project's text is \"$(saved_text "$project")\"" ;; esac

file_exit "$setup"
exit_answering_no

XDG_CURRENT_DESKTOP= "$program" "$project" &
pid=$!
setup=$(find_window kinemora-title.ova) || fail "the project named on the command line did not open"
shot reopened
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
# Saved once more, in place of the file it was read from.
rm -f "$project"
xdotool key ctrl+s
for _ in $(seq 1 100); do [ -s "$project" ] && break; sleep 0.1; done
[ -s "$project" ] || fail "Ctrl+S did not save the reopened project"
[ "$(glyph_names "$project")" = "$expected" ] || fail "the reopened project names $(glyph_names "$project")"
[ "$(saved_text "$project")" = "$(saved_text "$home/first-save.ova")" ] || fail "the reopened project's text changed"
[ "$(glyph_records "$project" | grep -c '^ *name ')" -eq 8 ] || fail "the reopened project's character records are not eight"
diff <(glyph_records "$home/first-save.ova") <(glyph_records "$project") >&2 || fail "the character objects changed on reopening"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "typed, applied, saved, exited and reopened a 3D title"
