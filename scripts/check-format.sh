#!/usr/bin/env bash
# Fails when a C++ source of the tree is not in the project's style (.clang-format), naming the places that
# differ. Runs as the test "format"; mend a file with `clang-format -i <file>`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
formatter=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' | grep -v '^tests/data/' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "no sources found"
  exit 1
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! "$formatter" --style=file --dry-run --Werror "${files[@]}" 2> "$errors"; then
  grep -E '^[^ ].*: error:' "$errors" | cut -d: -f1 | sort -u | sed 's/^/not in the project style: /'
  exit 1
fi
echo "${#files[@]} sources in the project style"
