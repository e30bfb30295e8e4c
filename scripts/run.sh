#!/usr/bin/env bash
# Installs what building and running Kinemora needs (scripts/packages-program.txt), builds the program alone in
# build/ and starts it: bash scripts/run.sh [project.ova]
# The program wants an X display; without one, run it on a private X server: scripts/with-xvfb.sh build/app/kinemora
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" program
# The test command builds the tests and benchmarks into the same folder; the program's own build asks for neither,
# so that it needs none of their packages.
"$top/scripts/build.sh" build --target kinemora -- -DKINEMORA_TESTS=OFF -DKINEMORA_BENCH=OFF
exec "$top/build/app/kinemora" "$@"
