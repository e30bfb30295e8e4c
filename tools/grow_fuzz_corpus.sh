#!/usr/bin/env bash
# Grows the corpus of each named fuzz target (all when none is named) by fuzzing from it for SECONDS (default 120),
# then keeps the smallest set of inputs that reaches the same coverage in fuzz/<name>/corpus.
#   tools/grow_fuzz_corpus.sh build-fuzz [name...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
seconds=${SECONDS_PER_TARGET:-120}
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for target in "$build"/fuzz/*/fuzz_*; do names+=("$(basename "$target" | sed 's/^fuzz_//')"); done
fi
for name in "${names[@]}"; do
  target="$build/fuzz/$name/fuzz_$name"
  grown=$(mktemp -d)
  minimal=$(mktemp -d)
  cp -r "$top/fuzz/$name/corpus/." "$grown/"
  options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len="${MAX_LEN:-4096}")
  [ -f "$top/fuzz/$name/$name.dict" ] && options+=(-dict="$top/fuzz/$name/$name.dict")
  "$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$build/grow_$name-" \
    "$grown" >"$build/grow_$name.log" 2>&1 || true
  "$target" "${options[@]}" -merge=1 "$minimal" "$grown" >>"$build/grow_$name.log" 2>&1
  rm -rf "$top/fuzz/$name/corpus"
  mkdir -p "$top/fuzz/$name/corpus"
  cp "$minimal"/* "$top/fuzz/$name/corpus/"
  rm -rf "$grown" "$minimal"
  echo "$name: $(ls "$top/fuzz/$name/corpus" | wc -l) inputs, $(du -sk "$top/fuzz/$name/corpus" | cut -f1) KB"
done
