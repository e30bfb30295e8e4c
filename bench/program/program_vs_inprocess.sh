#!/usr/bin/env bash
# The program on a private X display beside the same work done in-process on the headless display, in pairs
# of randomly ordered runs in one call:
#   start: from the program's start to its mapped set-up window (started with a new scene's project, so no
#          start-up dialog stands between), less the splash's 2 s; beside application set-up, the same project
#          opened and the set-up window built without a display loop (program_timing start).
#   open:  File > Open of a 40-glyph title project, from the Return that accepts the typed path to the set-up
#          window retitled with the project's name; beside the same work without windows: the document reader
#          and one OpenGL picture of the scene at the 3D Preview's size (program_timing open-render), and the
#          reader alone (program_timing open); the scene manager's whole open of it (program_timing open-scene)
#          is shown too, to tell the reader's share from the rest of the open, and the same File > Open in the
#          set-up window in-process on the headless display (program_timing open-app), to tell the X side.
# In-process figures are timed inside the process; the whole timing process is also timed from outside, so the
# process start (loading, the first allocations) that the program pays shows apart.
#   bench/program/program_vs_inprocess.sh [build folder, default build] [pairs, default 9]
# Windows are found by polling xdotool every 10 ms: xdotool search --sync retries only every half second,
# which would swamp the figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
pairs=${2:-9}
if [ "${KINEMORA_DISPLAY:-}" != x11 ]; then
  exec "$source_dir/scripts/with-xvfb.sh" "$0" "$build" "$pairs"
fi
program=$build/app/kinemora
timing=$build/bench/program/program_timing
readonly splash_seconds=2

home=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_CURRENT_DESKTOP=
mkdir -p "$XDG_CONFIG_HOME"
"$timing" write-projects "$home" || { echo "the projects could not be written" >&2; exit 1; }
empty=$home/empty.ova
title=$home/title40.ova

fail() { echo "$*" >&2; exit 1; }
now() { echo "$EPOCHREALTIME"; }
seconds_between() { echo "$2 - $1" | bc -l; }
# The visible window whose title is exactly $1, polled every 10 ms for up to 30 s.
wait_window() {
  local found
  for _ in $(seq 1 3000); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.01
  done
  return 1
}
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }

# One run of the program: prints the seconds to the mapped set-up window less the splash, and those of File >
# Open to the retitled window.
windowed_run() {
  local started mapped window before popup accepted retitled
  started=$(now)
  "$program" "$empty" >/dev/null 2>&1 &
  pid=$!
  window=$(wait_window empty.ova) || fail "the set-up window did not appear"
  mapped=$(now)
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  before=$(visible_windows)
  xdotool mousemove $((X + 18)) $((Y + 10)) click 1
  for _ in $(seq 1 100); do
    popup=$(comm -13 <(echo "$before") <(visible_windows) | head -1)
    [ -n "$popup" ] && break
    sleep 0.05
  done
  [ -n "$popup" ] || fail "the File menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  # File > Open is the second row: its middle is 20 of the menu's 160 dialog units.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 20 / 160)) click 1
  sleep 0.5
  for _ in $(seq 1 12); do xdotool key BackSpace; done
  xdotool type --delay 5 "$title"
  sleep 0.3
  accepted=$(now)
  xdotool key Return
  wait_window title40.ova >/dev/null || fail "File > Open did not open the title project"
  retitled=$(now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "$(echo "$(seconds_between "$started" "$mapped") - $splash_seconds" | bc -l) $(seconds_between "$accepted" "$retitled")"
}

# One in-process run of a mode: prints the seconds inside the process and those of the whole process.
inprocess_run() {
  local started inside ended
  started=$(now)
  inside=$("$timing" "$1" "$2") || fail "program_timing $1 failed"
  ended=$(now)
  echo "$inside $(seconds_between "$started" "$ended")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$home/results
: >"$results"
# The first pair warms the caches and writes the desktop files; it is not counted.
for pair in $(seq 0 "$pairs"); do
  if ((RANDOM % 2)); then
    windowed=$(windowed_run)
    start=$(inprocess_run start "$empty")
    open=$(inprocess_run open "$title")
    open_scene=$(inprocess_run open-scene "$title")
    open_render=$(inprocess_run open-render "$title")
    open_app=$(inprocess_run open-app "$title")
  else
    start=$(inprocess_run start "$empty")
    open=$(inprocess_run open "$title")
    open_scene=$(inprocess_run open-scene "$title")
    open_render=$(inprocess_run open-render "$title")
    open_app=$(inprocess_run open-app "$title")
    windowed=$(windowed_run)
  fi
  [ "$pair" -eq 0 ] && continue
  echo "$windowed $start $open $open_scene $open_render $open_app" >>"$results"
done

column() { awk -v c="$1" '{ print $c }' "$results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$results" | median; }
echo "pairs: $pairs (medians; ratios are medians of the per-pair ratios)"
printf 'start to mapped set-up window less splash: program %.1f ms, in-process %.1f ms (whole process %.1f ms); ratio %.2f (whole process %.2f)\n' \
  "$(echo "$(column 1) * 1000" | bc -l)" "$(echo "$(column 3) * 1000" | bc -l)" "$(echo "$(column 4) * 1000" | bc -l)" \
  "$(ratio 1 3)" "$(ratio 1 4)"
printf 'File > Open of the 40-glyph title to the retitled window: program %.1f ms, reader and preview picture %.1f ms; ratio %.2f\n' \
  "$(echo "$(column 2) * 1000" | bc -l)" "$(echo "$(column 9) * 1000" | bc -l)" "$(ratio 2 9)"
printf '  the same open beside the reader alone: program %.1f ms, reader alone %.1f ms (whole process %.1f ms); ratio %.2f (whole process %.2f)\n' \
  "$(echo "$(column 2) * 1000" | bc -l)" "$(echo "$(column 5) * 1000" | bc -l)" "$(echo "$(column 6) * 1000" | bc -l)" \
  "$(ratio 2 5)" "$(ratio 2 6)"
printf "  the scene manager's whole open in-process: %.1f ms (ratio of the program's %.2f)\n" \
  "$(echo "$(column 7) * 1000" | bc -l)" "$(ratio 2 7)"
printf "  the same File > Open in the set-up window in-process (headless display): %.1f ms (ratio of the program's %.2f)\n" \
  "$(echo "$(column 11) * 1000" | bc -l)" "$(ratio 2 11)"
if [ -n "${KINEMORA_BENCH_RAW:-}" ]; then cat "$results"; fi
