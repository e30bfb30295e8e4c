#!/usr/bin/env bash
# Runs every fuzz_<name> program of a fuzz build: first it replays, once each, the whole committed corpus
# (fuzz/<name>/corpus) and every crash reproducer (fuzz/<name>/regressions), then it fuzzes for FUZZ_SECONDS
# (default 20) from a copy of the corpus with the target's dictionary. Targets run side by side, FUZZ_JOBS at a
# time, so the whole pass takes about one target's time per round. By default the targets are spread evenly over
# as many rounds as there are cores' worth of them (47 targets on 15 cores: three rounds of 16 rather than three
# of 15 and a fourth of two that leaves the other cores idle), as far as the free memory gives each 1 GB (a target
# seldom passes 600 MB and is stopped at 2 GB).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
[ -d "$build/fuzz" ] || exit 0
# An input may take FUZZ_TIMEOUT seconds (default 25): the seeds of 100,000 points take a few seconds under the
# sanitizers on an idle machine, and the targets run side by side; a hang runs past any such bound.
export FUZZ_TOP=$top FUZZ_BUILD=$build FUZZ_SECONDS=${FUZZ_SECONDS:-20} FUZZ_MALLOC_MB=${FUZZ_MALLOC_MB:-1024}
export FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-25}
# One seed for every run, so a failure CI reports is the one a developer sees again; set FUZZ_SEED=0 for a fresh
# random seed when hunting.
export FUZZ_SEED=${FUZZ_SEED:-1}
targets=$(find "$build/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort)
target_count=$(printf '%s\n' "$targets" | grep -c . || true)
[ "$target_count" -gt 0 ] || exit 0
cores=$(nproc)
rounds=$(( (target_count + cores / 2) / cores ))
[ "$rounds" -ge 1 ] || rounds=1
even_jobs=$(( (target_count + rounds - 1) / rounds ))
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
memory_jobs=$(( free_mb / 1024 > 0 ? free_mb / 1024 : 1 ))
jobs=${FUZZ_JOBS:-$(( even_jobs < memory_jobs ? even_jobs : memory_jobs ))}

fuzz_one() {
  local target=$1 name
  name=$(basename "$target"); name=${name#fuzz_}
  local log="$FUZZ_BUILD/fuzz_$name.log"
  local options=(-timeout="$FUZZ_TIMEOUT" -rss_limit_mb=2048 -malloc_limit_mb="$FUZZ_MALLOC_MB" -print_final_stats=0
                 -artifact_prefix="$FUZZ_BUILD/fuzz_$name-")
  [ "$FUZZ_SEED" != 0 ] && options+=(-seed="$FUZZ_SEED")
  [ -f "$FUZZ_TOP/fuzz/$name/$name.dict" ] && options+=(-dict="$FUZZ_TOP/fuzz/$name/$name.dict")
  local known=()
  for folder in corpus regressions; do
    [ -d "$FUZZ_TOP/fuzz/$name/$folder" ] && known+=("$FUZZ_TOP/fuzz/$name/$folder")
  done
  local work
  work=$(mktemp -d)
  [ -d "$FUZZ_TOP/fuzz/$name/corpus" ] && cp -r "$FUZZ_TOP/fuzz/$name/corpus/." "$work/"
  local status=0
  echo "-- replay of ${known[*]:-nothing}" >"$log"
  if [ ${#known[@]} -gt 0 ]; then
    "$target" "${options[@]}" -runs=0 "${known[@]}" >>"$log" 2>&1 || status=$?
  fi
  if [ $status -eq 0 ]; then
    echo "-- fuzz for ${FUZZ_SECONDS}s" >>"$log"
    "$target" "${options[@]}" -max_total_time="$FUZZ_SECONDS" "$work" >>"$log" 2>&1 || status=$?
  fi
  rm -rf "$work"
  if [ $status -ne 0 ]; then
    tail -n 40 "$log"
    echo "fuzz $name FAILED (log: $log)"
    return 1
  fi
  echo "fuzz $name passed"
}
export -f fuzz_one

printf '%s\n' "$targets" | xargs -r -P "$jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
