#!/bin/bash
# An image map shows its picture the right way up: the title's front faces take a picture whose top half is one
# colour and bottom half another, and in the engine's render, through the software road and the OpenGL road,
# the colour ImageMagick reads in the file's top row covers the upper part of the letters.
# Arguments: project_frame_render, a title project whose colour channel holds a gradient shader.
set -euo pipefail
engine=$1 project=$2
work=$(mktemp -d /tmp/kinemora-orientation-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }

convert -size 64x32 xc:'#ff0000' -size 64x32 xc:'#0000ff' -append PNG24:"$work/map.png"
# The outside reader's word on which colour the file holds at its top.
top=$(convert "$work/map.png" -format '%[fx:p{0,0}.r > p{0,0}.b ? 1 : 0]' info:)
[ "$top" = 1 ] && top=red || top=blue

# The project with its gradient replaced by the picture, once for each road (1 software, 2 OpenGL).
python3 - "$project" "$work" <<'PY'
import re, sys
project, work = sys.argv[1:]
text = open(project).read()
start = text.index("     begin ShaderGradient 0")
end = text.index("     end ShaderGradient\n") + len("     end ShaderGradient\n")
shader = '     begin ShaderImage 0\n      image "%s/map.png"\n     end ShaderImage\n' % work
mapped = text[:start] + shader + text[end:]
for road in ("1", "2"):
    body = re.sub(r'^ RenderMethod "\d+"$', ' RenderMethod "%s"' % road, mapped, count=1, flags=re.M)
    open("%s/road%s.ova" % (work, road), "w").write(body)
PY

# Which colour lies higher in a render: the mean row of the clearly red pixels against that of the clearly blue.
higher() {
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
width, data = int(sys.argv[1]), sys.stdin.buffer.read()
rows = {"red": [], "blue": []}
for i in range(0, len(data), 3):
    r, b = data[i], data[i + 2]
    if r > b + 64: rows["red"].append(i // 3 // width)
    elif b > r + 64: rows["blue"].append(i // 3 // width)
if len(rows["red"]) < 50 or len(rows["blue"]) < 50: print("neither"); sys.exit()
mean = {name: sum(found) / len(found) for name, found in rows.items()}
print("red" if mean["red"] < mean["blue"] else "blue")' "$(identify -format '%w' "$1")"
}

for road in 1 2; do
  "$engine" "$work/road$road.ova" 12 "$work/road$road.png" 320 240 || fail "the engine did not render road $road"
  seen=$(higher "$work/road$road.png")
  [ "$seen" = "$top" ] || fail "road $road shows $seen at the top of the letters where the file's top row is $top"
done
echo "both roads show the image map's top row at the top of the letters"
