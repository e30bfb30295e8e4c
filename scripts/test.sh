#!/usr/bin/env bash
# Installs what Kinemora needs, builds it, and runs the whole test suite:
#   1. every test program of the default build,
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer (label "nosan" opts out),
#   3. each libFuzzer target for a short bounded time on its seed corpus.
# The builds precompile no headers, and a stage's build folder is removed once its tests pass, so the run needs
# little disk (about 2.5 GB at most); KINEMORA_KEEP_BUILDS=1 keeps the folders.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

finished() {
  [ "${KINEMORA_KEEP_BUILDS:-0}" = 1 ] || rm -rf "${top:?}/$1"
}

"$top/scripts/install-deps.sh"

echo "== default build (warnings are errors)"
"$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINEMORA_WERROR=ON -DKINEMORA_PCH=OFF
# The tests that drive the program on a private X display wait on windows a loaded machine may map late: a test
# that fails is run once more, and only a second failure fails the stage.
ctest --test-dir "$top/build" -j"$jobs" --output-on-failure --timeout 600 --repeat until-pass:2
finished build

echo "== sanitizer build"
"$top/scripts/build.sh" build-san -DCMAKE_BUILD_TYPE=Debug -DKINEMORA_SANITIZE=ON -DKINEMORA_BENCH=OFF -DKINEMORA_PCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build-san" -j"$jobs" -LE nosan --output-on-failure --timeout 900 --repeat until-pass:2
finished build-san

echo "== fuzz smoke"
"$top/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINEMORA_FUZZ=ON -DKINEMORA_PCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
"$top/scripts/fuzz-smoke.sh" "$top/build-fuzz"
finished build-fuzz
