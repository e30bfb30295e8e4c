# The installer sessions' helpers, sourced after tests/app/x11_session_helpers.sh. They expect $plantaro, $sendavo,
# $tool and $home (a private folder), and the session's $root.

# A package in $1 made by the package tool with the further arguments, with copies of the installer and the
# helper beside its "install files", as a user unpacks one. The desktop's opener is a stand-in that notes the
# address it was given in $home/opened.
make_package() {
  local package=$1
  shift
  python3 "$tool" "$package" "$@"
  cp "$plantaro" "$package/plantaro"
  cp "$sendavo" "$package/sendavo"
  mkdir -p "$home/bin"
  printf '#!/bin/sh\nprintf "%%s" "$1" >"%s/opened"\n' "$home" >"$home/bin/xdg-open"
  chmod +x "$home/bin/xdg-open"
  export PATH="$home/bin:$PATH"
  installer_package=$package
}
# Starts the package's installer on $root ($pid) and waits for its window "Install " + $1 ($window at $WX, $WY).
start_installer() {
  "$installer_package/plantaro" --root "$root" &
  pid=$!
  window=$(find_window "Install $1" 620x420) || fail "the installer showed no window \"Install $1\""
  eval "$(xdotool getwindowgeometry --shell "$window")"
  WX=$X WY=$Y
  settled_shot "620x420+$WX+$WY" "$home/window.png" || fail "the installer's window never settled"
}
# A click at a point of the installer's client area.
click_at() { xdotool mousemove $((WX + $1)) $((WY + $2)) click 1; }
# Ticks "I accept." and presses Install.
accept_and_install() {
  click_at 110 216
  click_at 77 390
}
# Quit, where Install was: pressed away from the Install press, so that a quick one is not taken for the second
# press of a double-click.
quit_installer() { click_at 100 392; }
wait_for_file() {
  for _ in $(seq 1 300); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits until the user's trash, as the desktop lists it (gio over the trash of a session bus of its own), lists a
# folder named $1.
wait_for_trash() {
  for _ in $(seq 1 300); do
    dbus-run-session -- gio trash --list 2>/dev/null | grep -q "/$1\$" && return 0
    sleep 0.1
  done
  return 1
}
# Fails unless the two folders differ only in files whose names begin with a dot.
only_dot_files() {
  local differences
  differences=$(diff -r "$1" "$2" | grep -v '^Only in [^:]*: \.' || true)
  [ -z "$differences" ] || fail "$2 differs from $1: $differences"
}
# The visible message box "Attention !" is answered with its OK button (Enter).
answer_attention() {
  local box
  box=$(find_window "Attention !") || fail "no message box appeared ($1)"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  window_gone "$box" || fail "the message box stayed open ($1)"
}
