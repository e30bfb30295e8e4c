# The xdotool helpers of the program's sessions on the private Xvfb display, sourced by the session scripts. They
# expect $pid (the program's process) and, for shot, KINEMORA_SHOTS.
fail() { echo "$*" >&2; exit 1; }
shot() { [ -n "${KINEMORA_SHOTS:-}" ] && import -window root -resize 50% "$KINEMORA_SHOTS/$1.png" || true; }
alive() { kill -0 "$pid" 2>/dev/null; }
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
