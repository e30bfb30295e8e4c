#!/usr/bin/env bash
# A new user's 3D title in the 3D Text window on the private Xvfb display (scripts/with-xvfb.sh), driven with
# xdotool: start the program, choose "Create 3D Text", type "Title", select it, Ctrl+F to the font list, type
# "dej" and Enter, set the size to 100 and press OK, then save. The saved text names the family fontconfig
# matches "DejaVu" with, holds only characters of that font's character set, and its letters advance as HarfBuzz
# shapes "Title" in that font at size 100 without kerning (cut to the whole pixel the layout works in). A second
# 3D text whose variable does not parse, sent back with "Edit Text Again" and then cancelled, leaves the saved
# project as it was.
# Arguments: the program's path. With KINEMORA_SHOTS set, small screenshots are left in that folder.
set -euo pipefail
program=$1
# shellcheck source=x11_session_helpers.sh
source "$(dirname "$0")/x11_session_helpers.sh"
private_home
project=$home/titles/font-title.ova
font_file=$(fc-match -f '%{file}' DejaVu)
family=$(fc-match -f '%{family[0]}' DejaVu)

# The 3D Text window's size field, from its client corner: in the rows' first column right of the 400-pixel
# font list.
set_size() {
  xdotool mousemove $((X + 400 + 282)) $((Y + 13)) click 1
  for _ in 1 2 3 4; do xdotool key BackSpace; done
  xdotool type --delay 40 "$1"
  xdotool key Return
}

open_startup_text_window "$program"
text_editor_click
xdotool type --delay 40 "Title"
xdotool key ctrl+a
text_font_dejavu
set_size 100
shot font-title-typed
text_ok
window_gone "$text_window" || fail "OK did not close the 3D Text window"
setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
save_as "$project"
cp "$project" "$home/first-save.ova"

python3 - "$project" "$font_file" "$family" <<'PY' || fail "the saved title does not match the font"
import re, subprocess, sys
project, font_file, family = sys.argv[1:4]
text = open(project, encoding="latin-1").read()
runs = re.findall(r'begin TextAttr\n(.*?)end TextAttr', text, re.S)
names = set(n for run in runs for n in re.findall(r'^\s*Name "([^"]*)"', run, re.M))
sizes = set(float(s) for run in runs for s in re.findall(r'^\s*Size ([0-9.]+)', run, re.M))
assert names == {family}, f"runs name {names}, fontconfig matches {family}"
assert sizes == {100.0}, f"runs are {sizes}"
codes = [int(c) for c in re.findall(r'^\s*Char (\d+)', text, re.M)]
charset = subprocess.run(["fc-query", "--format", "%{charset}", font_file], capture_output=True, text=True).stdout
ranges = []
for part in charset.split():
    first, _, last = part.partition("-")
    ranges.append((int(first, 16), int(last or first, 16)))
assert codes and all(any(a <= c <= b for a, b in ranges) for c in codes), f"codes {codes} outside the font"
# The first block's letters: their advances against HarfBuzz's at size 100, kerning off (in 64ths). The layout
# places letters on whole pixels, its advances cut to the pixel: HarfBuzz's advance less its fraction (a 64th of
# slack for HarfBuzz's own rounding to 64ths).
xs = [float(x) for x in re.findall(r'^\s*CharPosX (-?[0-9.]+)', text, re.M)][:5]
shaped = subprocess.run(["hb-shape", "--font-size=6400", "--features=-kern", "--no-glyph-names", "--no-clusters",
                         font_file, "Title"], capture_output=True, text=True).stdout
advances = [int(a) / 64 for a in re.findall(r'\+(\d+)', shaped)]
for k in range(4):
    got = xs[k + 1] - xs[k]
    assert -1 / 64 <= advances[k] - got < 1, f"letter {k} advances {got}, HarfBuzz {advances[k]}"
PY

# A second text whose variable does not close: "Edit Text Again", then Cancel, and the project is as it was.
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+t
text_window=$(find_window "3D Text") || fail "Ctrl+T opened no 3D Text window"
eval "$(xdotool getwindowgeometry --shell "$text_window")"
text_editor_click
xdotool type --delay 40 "<<1:name"
shot variable-typed
text_ok
alert=$(find_window "Orvalis") || fail "OK asked nothing of the variable"
xdotool key Escape
window_gone "$alert" || fail "Edit Text Again did not close the question"
xdotool key Escape
window_gone "$text_window" || fail "Escape did not cancel the 3D Text window"
shot after-cancel
# Saved again in place, as Ctrl+S does.
rm -f "$project"
eval "$(xdotool getwindowgeometry --shell "$setup")"
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key ctrl+s
wait_saved "$project" || fail "Ctrl+S did not save the project again"
# The window's place, which the project remembers, is all that may differ.
diff <(grep -v '^ *TextDialog' "$home/first-save.ova") <(grep -v '^ *TextDialog' "$project") >&2 ||
  fail "the cancelled text changed the project"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "typed, chose DejaVu by type-ahead, sized, saved; a cancelled edit left the project as it was"
