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
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$top/$dir" "${targets[@]}"
