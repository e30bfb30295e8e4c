#!/usr/bin/env bash
# Configures and builds one build folder:
#   build.sh <folder> [--target <target>]... [--] [cmake options...]
# Without a target everything the configuration holds is built. A compiler cache (ccache) is used when it is
# installed; it keys its entries on paths relative to the checkout, so another clone of the tree finds them too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
launcher=()
# It takes the compiler's own list of the headers a file read (depend mode), so a file it has not seen is compiled
# once, not preprocessed first; and it keeps files compiled with the test programs' precompiled header, whose
# compile time and definitions it is told to pass over.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$top/$dir" "${targets[@]}"
