#!/usr/bin/env bash
# Installs what Kinemora needs, builds everything and runs the program's main job.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" build
if [ -x "$top/build/app/kinemora" ]; then
  exec "$top/build/app/kinemora" "$@"
fi
echo "Built the libraries, tests and benchmarks in build/, but not build/app/kinemora." >&2
exit 1
