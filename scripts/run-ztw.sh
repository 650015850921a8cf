#!/usr/bin/env bash
# Installs what is missing, builds the desktop program and runs it on the
# named files (relative names are taken from where this is run).  With no
# name it opens a short sample text that comes with the project.  It needs
# a desktop: DISPLAY or WAYLAND_DISPLAY set.
# Usage: scripts/run-ztw.sh [FILE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
# The same build directory and options as scripts/run.sh and
# scripts/test.sh, so each command reuses what the others built.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=g++ -DZT_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target ztw

if [ $# -eq 0 ]; then
  set -- "$root/examples/sample.txt"
fi
exec "$root/build/shell/ztw/main/ztw" "$@"
