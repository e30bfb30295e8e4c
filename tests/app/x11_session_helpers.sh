# The xdotool helpers of the program's sessions on the private Xvfb display, sourced by the session scripts. They
# expect $pid (the program's process), $home (a private folder), $SX and $SY (the set-up window's corner) and, for
# shot, KINEMORA_SHOTS.
fail() { echo "$*" >&2; exit 1; }
shot() { [ -n "${KINEMORA_SHOTS:-}" ] && import -window root -resize 50% "$KINEMORA_SHOTS/$1.png" || true; }
alive() { kill -0 "$pid" 2>/dev/null; }
# A home of the session's own (HOME and the XDG folders, with a titles folder for saved projects), removed when
# the script ends, together with the program it started ($pid) if it still runs.
private_home() {
  home=$(mktemp -d)
  pid=""
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
  export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config
  mkdir -p "$XDG_CONFIG_HOME" "$home/titles"
}
# The visible window whose title is exactly $1 (and, when given, of the size $2), waited for.
find_window() {
  local found
  for _ in $(seq 1 300); do
    for found in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
      if [ -z "${2:-}" ] || [ "$(xdotool getwindowgeometry "$found" | awk '/Geometry/ {print $2}')" = "$2" ]; then
        echo "$found"
        return 0
      fi
    done
    alive || return 1
    sleep 0.1
  done
  return 1
}
# Starts program $1 in the background ($pid) and chooses "Create an Empty Scene" in its start-up dialog; $setup
# gets the set-up window that opens.
open_empty_scene() {
  XDG_CURRENT_DESKTOP= "$1" &
  pid=$!
  local dialog
  dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + 145)) $((Y + 187)) click 1
  setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
}
visible_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }
# A drag with the left button held, in ten steps, from $1,$2 to $3,$4 in the set-up window.
drag_in_window() {
  xdotool mousemove $((SX + $1)) $((SY + $2))
  sleep 0.3
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((SX + $1 + ($3 - $1) * step / 10)) $((SY + $2 + ($4 - $2) * step / 10))
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
}
# Waits until the number of visible windows is $1 (a dialog has opened or closed). A loaded machine may take
# seconds to map a window, so the wait is long; it ends as soon as the window is there.
wait_count() {
  for _ in $(seq 1 300); do
    [ "$(visible_count)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Opens the File menu of the set-up window and clicks a row. Rows are placed in dialog units: a row is 12 high,
# a separator 4, with 2 above the first; the File menu is 160 high. $2 is the row's middle in those units.
file_menu() {
  local window=$1 middle=$2 before popup
  eval "$(xdotool getwindowgeometry --shell "$window")"
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((X + 18)) $((Y + 10)) click 1
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the File menu did not open"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  shot "file-menu-$middle"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * middle / 160)) click 1
  menu_before=$before menu_popup=$popup
}
# The window the last file_menu row opened: visible, neither there before the menu nor the menu itself.
opened_window() {
  local found
  for _ in $(seq 1 300); do
    found=$(comm -13 <(echo "$menu_before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) |
      grep -vx "$menu_popup" | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    alive || return 1
    sleep 0.1
  done
  return 1
}
# Waits for the "Attention !" alert, leaves its picture as a shot named $1 and answers OK (Enter); $2 says after
# what, for the failure.
answer_alert() {
  local alert
  alert=$(find_window "Attention !") || fail "$2 showed no message"
  shot "$1"
  xdotool windowactivate --sync "$alert" 2>/dev/null || true
  xdotool key Return
  window_gone "$alert" || fail "the message of $2 did not close"
}
# Waits until window $1 is no longer visible.
window_gone() {
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
# A screenshot of an area of the screen ($1, a crop geometry) into $2.
area_shot() { import -window root -crop "$1" +repage "$2"; }
# How many pixels of two pictures of one size differ by more than a tenth.
differing() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true; }
# The left and right x of the Animation Timeline's track rows in picture $1 (of width $2), whose first $4 rows
# stand from y $3: the columns black all the way down those rows, the rows' frames. The track names beside the
# rows have frames with gaps between the rows, but the names' own left edge is such a column too, so the left is
# the last of them well before the right.
track_row_edges() {
  local height=$((20 * $4 - 4))
  convert "$1" -crop "${2}x${height}+0+$(($3 + 2))" txt:- |
    awk -F'[,: ]+' -v h="$height" '/#000000/ {black[$1]++}
      END {for (x in black) if (black[x] == h && x + 0 > max) max = x + 0
           for (x in black) if (black[x] == h && x + 0 < max - 300 && x + 0 > min) min = x + 0
           print min, max}'
}
# How many colours a picture holds: a window mapped but not yet painted shows one.
colours() { identify -format '%k' "$1"; }
# Waits until two screenshots of the area in a row are the same and hold more than one colour, so that the views
# have painted what they show; the last one is left in $2. The session's $home holds the one before.
settled_shot() {
  local previous=$home/previous.png
  area_shot "$1" "$previous"
  for _ in $(seq 1 100); do
    area_shot "$1" "$2"
    [ "$(differing "$previous" "$2")" = 0 ] && [ "$(colours "$2")" -gt 1 ] && return 0
    cp "$2" "$previous"
  done
  return 1
}
# After File > Exit: a question whether to save the scene (saved a moment ago) is answered No, the program may
# also just end; it must end, and with success.
exit_answering_no() {
  local question
  for _ in $(seq 1 50); do
    alive || break
    question=$(xdotool search --onlyvisible --name '^Orvalis$' 2>/dev/null | head -1 || true)
    if [ -n "$question" ]; then
      shot save-question
      eval "$(xdotool getwindowgeometry --shell "$question")"
      xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 82 / 100)) click 1
      break
    fi
    sleep 0.1
  done
  for _ in $(seq 1 50); do alive || break; sleep 0.1; done
  if alive; then fail "File > Exit did not end the program"; fi
  wait "$pid" || fail "the program ended with a failure status"
  pid=""
}
# The rows' middles.
NEW=8 OPEN=20 SAVE_AS=72 EXIT=152
# Where the panels' shelves stand: the panel's client area starts 4 and 54 pixels into the set-up window's, its
# shelf 5 further in; a shelf button is 24 wide with a gap of 10 after a group, its row 7..29 high.
shelf_button() { xdotool mousemove $((SX + 9 + $1 + 12)) $((SY + 54 + 5 + 18)) click 1; }
DRAWING_TEXT=$((5 + 5 * 24)) PREVIEW_OBJECT_MODE=$((5 + 2 * 24)) PREVIEW_TUMBLE=$((5 + 3 * 24 + 10))
PREVIEW_DOLLY=$((PREVIEW_TUMBLE + 3 * 24))
# Opens the menu of the menu bar at $1 pixels from the set-up window's left and clicks the row whose middle is
# $2 dialog units down a menu $3 units high (rows of 12 units, separators of 4, 2 above the first row).
menu_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool mousemove $((SX + $1)) $((SY + 10)) click 1
  wait_count $(($(echo "$before" | wc -l) + 1)) || fail "the menu at $1 did not open"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1)
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $2 / $3)) click 1
  window_gone "$popup" || fail "the menu at $1 stayed open"
}
# The Panel menu's row $1 (0 for the first) of its seventeen.
panel_menu() { menu_row 142 $((8 + 12 * $1)) 208; }
# Waits until the area settles on a picture that differs from $2 in more than $3 pixels; the picture is left in $4.
settled_change() {
  for _ in $(seq 1 20); do
    settled_shot "$1" "$4" || return 1
    [ "$(differing "$2" "$4")" -gt "$3" ] && return 0
  done
  return 1
}
# Waits until the project is there again: a save replaces the file whole, so it is there written or not at all.
wait_saved() {
  for _ in $(seq 1 150); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
answer_save_as() {
  find_window "Save As" >/dev/null || fail "File > Save Scene As showed no file dialog"
  for _ in $(seq 1 12); do xdotool key BackSpace; done
  xdotool type --delay 5 "$1"
  xdotool key Return
}
save_as() {
  rm -f "$1"
  file_menu "$setup" "$SAVE_AS"
  answer_save_as "$1"
  wait_saved "$1" || fail "Save Scene As wrote no $1"
}
# Where channel $2 of the screenshot $1 stands out over channels $3 and $4 by more than $5 percent: white in $6.
channel_above() {
  convert "$1" -separate \( -clone "$2" -clone "$3" -compose minus_src -composite \) \
    \( -clone "$2" -clone "$4" -compose minus_src -composite \) -delete 0-2 -compose darken -composite \
    -threshold "$5%" "$6"
}
# Starts the program ($program) on a new empty project; the set-up window is $setup at $SX, $SY ($SW by $SH, the
# crop geometry $window_area), its first settled picture $home/start.png.
start_empty_project() {
  XDG_CURRENT_DESKTOP="" "$program" &
  pid=$!
  dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  # "Create an Empty Scene"
  xdotool mousemove $((X + 145)) $((Y + 187)) click 1
  setup=$(find_window Untitled) || fail "the empty scene did not open the set-up window"
  eval "$(xdotool getwindowgeometry --shell "$setup")"
  SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
  window_area="${SW}x${SH}+$SX+$SY"
  xdotool mousemove $((SX + 2)) $((SY + 300))
  settled_shot "$window_area" "$home/start.png" || fail "the set-up window never settled"
}
# The Object Drawing panel's Text tool clicked on its canvas; the 3D Text window it opens is $text_window at X, Y
# (WIDTH by HEIGHT), its text field clicked.
open_text_window() {
  shelf_button $DRAWING_TEXT
  xdotool mousemove $((SX + 120)) $((SY + 480)) click 1
  text_window=$(find_window "3D Text") || fail "the Text tool's click opened no 3D Text window"
  eval "$(xdotool getwindowgeometry --shell "$text_window")"
  xdotool mousemove $((X + 450)) $((Y + 150)) click 1
  # A new text opens centred; the Text tool's title is set from the click to the right: "Align Left".
  xdotool mousemove $((X + 454)) $((Y + 30)) click 1
  text_font_dejavu
}
# Starts program $1 in the background ($pid) and chooses "Create 3D Text" in its start-up dialog; the 3D Text window
# that opens is $text_window at X, Y (WIDTH by HEIGHT).
open_startup_text_window() {
  XDG_CURRENT_DESKTOP= "$1" &
  pid=$!
  local dialog
  dialog=$(find_window Kinemora 294x286) || fail "no start-up dialog appeared"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + 145)) $((Y + 30)) click 1
  text_window=$(find_window "3D Text") || fail "Create 3D Text opened no 3D Text window"
  eval "$(xdotool getwindowgeometry --shell "$text_window")"
}
# Starts program $1 with a new title $2 typed into the 3D Text window of its start-up dialog and taken with OK;
# $setup gets the set-up window that opens.
start_with_title() {
  open_startup_text_window "$1"
  text_editor_click
  xdotool type --delay 40 "$2"
  text_ok
  window_gone "$text_window" || fail "OK did not close the 3D Text window"
  setup=$(find_window Untitled) || fail "the set-up window did not open after the text"
}
# Saves with Ctrl+S and waits until $project differs from $1 ($2 says after what, for the failure).
save_changed() {
  xdotool key ctrl+s
  for _ in $(seq 1 150); do
    [ -s "$project" ] && ! cmp -s "$project" "$1" && return 0
    sleep 0.1
  done
  fail "Ctrl+S did not write the project again after $2"
}
# The first visible window that is not among the sorted window list $1 (a pop-up that opened since), waited for.
new_window() {
  local found
  for _ in $(seq 1 100); do
    found=$(comm -13 <(echo "$1") <(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort) | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# The middle of the set-up window, where the 3D Preview's main view shows what is made; sessions that look
# elsewhere define their own.
preview_area() { echo "$((SW * 11 / 20))x$((SH * 3 / 10))+$((SX + SW * 3 / 10))+$((SY + SH * 7 / 20))"; }
# The pointer at a point of the Object Controls' client area, which begins 8 and 52 pixels into the set-up window.
controls_at() { xdotool mousemove $((SX + 8 + $1)) $((SY + 52 + $2)); }
# In the 3D Text window at X, Y (WIDTH by HEIGHT): a click into the editor below the attribute rows, and OK, the top
# button at the right edge.
text_editor_click() { xdotool mousemove $((X + 450)) $((Y + 150)) click 1; }
text_ok() { xdotool mousemove $((X + WIDTH - 45)) $((Y + 15)) click 1; }
# In the 3D Text window: Ctrl+F to the font list, "dej" typed ahead, Enter back to the editor.
text_font_dejavu() {
  xdotool key ctrl+f
  xdotool type --delay 40 "dej"
  xdotool key Return
}
# The Animation Timeline's rows in the set-up window at SX, SY (SW wide), over the visible frames 0 to 300, measured
# on a picture of the window ($1) that shows rows 0 to $2: rows stand 20 pixels apart from window y 151, and the
# rows' black frames give their left edge L and width W.
TIMELINE_ROW_TOP=151
timeline_rows() {
  read -r L R < <(track_row_edges "$1" "$SW" $TIMELINE_ROW_TOP $(($2 + 1)))
  [ -n "$L" ] && [ $((R - L)) -gt 300 ] || fail "the track area shows no rows"
  W=$((R - L + 1))
}
# The screen y of the middle of row $1 (0 the first).
row_y() { echo $((SY + TIMELINE_ROW_TOP + 20 * $1 + 10)); }
# The row's frame at row x $1, the row x of the left edge of frame $1 (the bar's 1-pixel margin in), and the screen
# x of row x $1.
frame_at() { echo $(((600 * ($1 - 2) + W - 4) / (2 * (W - 4)))); }
row_x_of() { echo $((1 + (W - 2) * $1 / 300)); }
screen_x() { echo $((SX + L + $1)); }
# "start end description" of segment $3 (1 the first) of track $2 (1 the first) in project file $1.
segment_of() {
  awk -v track="$2" -v wanted="$3" '/^  begin AnimTrack$/ {t++; s = 0}
       t == track && /^   begin Anim(Pose|Transition)$/ {s++}
       t == track && s == wanted && /^    frameStart / {start = int($2)}
       t == track && s == wanted && /^    frameEnd / {end = int($2)}
       t == track && s == wanted && /^    description / {d = $2}
       END {print start, end, d}' "$1"
}
# After a material dropped on the sphere in the 3D Preview (the session's preview_area, first seen in
# $home/plain.png): the drop changed the preview, Ctrl+Z gives back the sphere's first look and Ctrl+Y the drop.
sphere_drop_undone_and_redone() {
  settled_change "$(preview_area)" "$home/plain.png" 50 "$home/dropped.png" || fail "the drop changed nothing in the 3D Preview"
  shot dropped
  xdotool key ctrl+z
  settled_change "$(preview_area)" "$home/dropped.png" 50 "$home/undone.png" || fail "Ctrl+Z changed nothing"
  [ "$(differing "$home/plain.png" "$home/undone.png")" -le 50 ] ||
    fail "Ctrl+Z did not give back the sphere's first look: $(differing "$home/plain.png" "$home/undone.png") pixels differ"
  xdotool key ctrl+y
  settled_change "$(preview_area)" "$home/undone.png" 50 "$home/redone.png" || fail "Ctrl+Y changed nothing"
  [ "$(differing "$home/dropped.png" "$home/redone.png")" -le 50 ] || fail "Ctrl+Y did not bring the dropped material"
}
