#!/usr/bin/env bash
# Runs every fuzz_<name> program of a fuzz build for a short bounded time on fuzz/<name>/corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${FUZZ_SECONDS:-20}
status=0
shopt -s nullglob
[ -d "$build/fuzz" ] || exit 0
for target in $(find "$build/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target"); name=${name#fuzz_}
  seeds="$top/fuzz/$name/corpus"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/"
  echo "-- fuzz $name (${seconds}s)"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$build/" "$work" >"$build/fuzz_$name.log" 2>&1; then
    tail -n 40 "$build/fuzz_$name.log"
    echo "fuzz $name FAILED"
    status=1
  fi
  rm -rf "$work"
done
exit $status
