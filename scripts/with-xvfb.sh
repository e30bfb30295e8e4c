#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the X11 back-end chosen:
#   scripts/with-xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] <command> [arguments...]
# The screen is 1280x1024x24 unless --screen gives another.
set -euo pipefail
screen=1280x1024x24
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
# -noreset: the server stays as it is when its last client leaves, so that a program started again at once (a
# session that exits and reopens its project) finds the display instead of a server resetting itself.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo"
export DISPLAY=":$number" KINEMORA_DISPLAY=x11
"$@"
