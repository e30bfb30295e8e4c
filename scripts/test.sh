#!/usr/bin/env bash
# Installs what Kinemora and its tests need (scripts/packages-program.txt and scripts/packages-tests.txt), builds
# it, and runs the whole test suite:
#   1. every test program of the default build (the benchmarks are built there too),
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer (label "nosan" opts out),
#   3. each libFuzzer target for a short bounded time on its seed corpus (built with the sanitizer pass).
# Both builds precompile GoogleTest's header once for all test programs; the builds keep line tables as their
# debug information (enough for every backtrace a failing test or a sanitizer prints); a stage's build folder is removed once its tests pass, so the run needs
# little disk (under 3 GB); KINEMORA_KEEP_BUILDS=1 keeps the folders. Each stage's time is printed as
# it ends and all of them at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
times=()

finished() {
  [ "${KINEMORA_KEEP_BUILDS:-0}" = 1 ] || rm -rf "${top:?}/$1"
}

# stage <name> <command...>: runs the command and notes how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  times+=("$(printf '%-26s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name: $((SECONDS - start)) s"
}

# ctest starts the longest tests first once it knows how long they take; a new build folder does not know yet, so
# it is given the times of the longer tests from an earlier run (tests/test-costs.txt, the lines of a build
# folder's Testing/Temporary/CTestCostData.txt for tests of 1.5 s or more), and no long test is left to the end.
known_test_costs() {
  local costs="$top/$1/Testing/Temporary/CTestCostData.txt"
  [ -f "$costs" ] || { mkdir -p "$(dirname "$costs")" && cp "$top/tests/test-costs.txt" "$costs"; }
}

line_tables="-g1"
# lld links the programs in a third of the time the default linker takes (an instrumented test program is 70 MB).
linker="-fuse-ld=lld"
link_with_lld=("-DCMAKE_EXE_LINKER_FLAGS=$linker" "-DCMAKE_SHARED_LINKER_FLAGS=$linker" "-DCMAKE_MODULE_LINKER_FLAGS=$linker")
stage "packages" "$top/scripts/install-deps.sh" program tests

# The tests that drive the program on a private X display wait on windows a loaded machine may map late: a test
# that fails is run once more, and only a second failure fails the stage.
stage "default build" "$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINEMORA_WERROR=ON \
  -DKINEMORA_PCH=ON -DKINEMORA_TESTS=ON -DKINEMORA_BENCH=ON "${link_with_lld[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $line_tables -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $line_tables -DNDEBUG"
known_test_costs build
stage "default tests" ctest --test-dir "$top/build" -j"$jobs" --output-on-failure --timeout 600 --repeat until-pass:2
finished build

# One clang configuration holds the sanitizer pass and the fuzz targets, which want the same instrumented
# libraries: AddressSanitizer and UndefinedBehaviorSanitizer, and libFuzzer's coverage counters (the tests run a
# little slower for them, and the libraries are compiled once instead of twice). The sanitizers' own documentation
# asks for -O1: the checks are the same, and the tests run several times faster than unoptimised; assertions stay
# on.
stage "sanitizer build" "$top/scripts/build.sh" build-san -DCMAKE_BUILD_TYPE=Debug -DKINEMORA_SANITIZE=ON \
  -DKINEMORA_FUZZ=ON -DKINEMORA_TESTS=ON -DKINEMORA_BENCH=OFF -DKINEMORA_PCH=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${link_with_lld[@]}" \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 $line_tables" "-DCMAKE_C_FLAGS_DEBUG=-O1 $line_tables"
known_test_costs build-san
stage "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir "$top/build-san" -j"$jobs" -LE nosan --output-on-failure --timeout 900 \
  --repeat until-pass:2
stage "fuzz smoke" "$top/scripts/fuzz-smoke.sh" "$top/build-san"
finished build-san

echo "== times"
printf '%s\n' "${times[@]}"
