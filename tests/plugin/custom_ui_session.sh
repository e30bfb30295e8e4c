#!/bin/bash
# The effect's buttons in km-testhost's effect-controls panel: drawn through the host's drawing suites, each
# image equal to its picture as the resource file draws it (ImageMagick counts the differing pixels) and placed at
# its area's origin on the panel; a press on "Click To Edit" answers nothing and its release asks for a new
# render; the release on "Online Documentation" opens the documentation's address in the user's browser.
# Arguments: km-testhost, the effect library, the fixture folder, the effect's picture folder.
set -euo pipefail
testhost=$1 effect=$2 data=$3 pictures=$4
work=$(mktemp -d /tmp/kinemora-customui-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$work/bin"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A stand-in for the user's browser writes down what it was asked to open.
cat > "$work/bin/xdg-open" <<OPEN
#!/bin/sh
printf '%s\n' "\$1" > "$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened.txt"
OPEN
chmod 755 "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The resource picture files as PPM, straight from their text: the oracle of the drawn images.
pic_to_ppm() {
  python3 - "$1" "$2" <<'PY'
import sys
size, colors, rows, mode = None, {}, [], None
for line in open(sys.argv[1]):
    words = line.split()
    if not words or line.startswith("#"):
        continue
    if words[0] == "size":
        size = (int(words[1]), int(words[2]))
    elif words[0] in ("colors", "pixels"):
        mode = words[0]
    elif mode == "colors":
        colors[words[0]] = words[1]
    elif mode == "pixels":
        rows.append(words[0])
with open(sys.argv[2], "w") as out:
    out.write("P3\n%d %d\n255\n" % size)
    for row in rows:
        out.write(" ".join("%d %d %d" % tuple(int(colors[c][i:i + 2], 16) for i in (0, 2, 4)) for c in row) + "\n")
PY
}

cat > "$work/session.script" <<'STEPS'
render-engine on
global-setup
params-setup
open-project
draw-panel panel
click 1 20 20
release 1 20 20
click 40 10 10
release 40 10 10
setdown
global-setdown
STEPS
"$testhost" --effect "$effect" --comp "$data/title.comp" --script "$work/session.script" --out "$work/out" \
  > "$work/log.txt" || { cat "$work/log.txt"; fail "the test host's session failed"; }

for case in "1 click-to-edit 175x50" "40 online-documentation 175x20"; do
  read -r index name size <<< "$case"
  drawn="$work/out/panel-param$index.png"
  [ -f "$drawn" ] || fail "parameter $index drew nothing"
  [ "$(identify -format '%wx%h' "$drawn")" = "$size" ] || fail "parameter $index drew $(identify -format '%wx%h' "$drawn")"
  pic_to_ppm "$pictures/$name.pic" "$work/$name.ppm"
  differing=$(compare -metric AE "$drawn" "$work/$name.ppm" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "parameter $index differs from its picture in $differing pixels"
done
# On the panel: Click To Edit at (8, 8), and Online Documentation under it, where the areas lie one under
# another 4 pixels apart.
panel="$work/out/panel.png"
differing=$(convert "$panel" -crop 175x50+8+8 +repage "$work/click-to-edit.ppm" -metric AE -compare -format '%[distortion]' info: 2>&1)
[ "$differing" = 0 ] || fail "the panel's Click To Edit area differs in $differing pixels"
differing=$(convert "$panel" -crop 175x20+8+62 +repage "$work/online-documentation.ppm" -metric AE -compare -format '%[distortion]' info: 2>&1)
[ "$differing" = 0 ] || fail "the panel's Online Documentation area differs in $differing pixels"

grep -q '^reply 0x0 event 0x1: click 1 20 20 -> 0$' "$work/log.txt" || { cat "$work/log.txt"; fail "the press answered"; }
grep -q '^reply 0x420000 event 0x1: release 1 20 20 -> 0$' "$work/log.txt" ||
  { cat "$work/log.txt"; fail "the release on Click To Edit did not ask for a new render"; }
for _ in $(seq 500); do [ -f "$work/opened.txt" ] && break; sleep 0.01; done
[ -f "$work/opened.txt" ] || fail "the documentation was not opened"
grep -Eq '^https://.*Kinemora_Effect' "$work/opened.txt" || fail "the documentation opened at $(cat "$work/opened.txt")"
echo "the buttons are drawn as their pictures, and their releases edit and open the documentation"
