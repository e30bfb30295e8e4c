#!/usr/bin/env bash
# The program started where there is no X display to show it on: with DISPLAY unset, and with DISPLAY naming a
# display no server answers, it ends at once with a failure status and one line that names the cause and the way
# to run it on a private X server, instead of waiting on the headless display for a click nobody can give.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "$*" >&2; exit 1; }

# A display number no server listens on.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done

check() {
  local what=$1 cause=$2
  shift 2
  local status=0
  env -u KINEMORA_DISPLAY HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" "$@" \
    timeout 5 "$program" 2>"$home/said" >/dev/null || status=$?
  [ "$status" -ne 124 ] || fail "$what: the program was still running after 5 s"
  [ "$status" -ne 0 ] || fail "$what: the program ended with status 0"
  [ "$(wc -l <"$home/said")" -eq 1 ] || fail "$what: the program said $(wc -l <"$home/said") lines: $(cat "$home/said")"
  grep -q 'scripts/with-xvfb.sh' "$home/said" || fail "$what: the line does not name scripts/with-xvfb.sh: $(cat "$home/said")"
  grep -qF "$cause" "$home/said" || fail "$what: the line does not name the cause: $(cat "$home/said")"
  # Nothing of the program's start was written: it ended before it began.
  [ ! -e "$home/share" ] || fail "$what: the program wrote its data folder before it ended"
  echo "$what: $(cat "$home/said")"
}

check "no DISPLAY" 'DISPLAY is not set' env -u DISPLAY
check "DISPLAY=:$number" "\":$number\" cannot be opened" env DISPLAY=":$number"
