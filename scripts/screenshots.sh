#!/usr/bin/env bash
# Builds the desktop program and saves pictures of it on a virtual X
# server with a window manager: the text view of the bundled sample, the
# dump view of a small binary with the guides toggled on, the Search Text
# dialog, the list of hits, Edit Defaults and the calculator.
# Usage: scripts/screenshots.sh [FOLDER]   (default: build/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DZT_WERROR=ON >/dev/null
  cmake --build "$root/build" -j "$(nproc)" --target ztw
  out=$(realpath -m "${1:-$root/build/screenshots}")
  mkdir -p "$out"
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" --inside "$out"
fi

out=$2
program="$root/build/shell/ztw/main/ztw"
work=$(mktemp -d)
trap 'kill "$manager" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config"
cp "$root/examples/sample.txt" "$work/sample.txt"
# A small binary: every byte value once, then some text.
printf "$(printf '\\%03o' $(seq 0 255))" >"$work/bytes.bin"
printf 'A small binary file, for the dump.\n' >>"$work/bytes.bin"

openbox >/dev/null 2>&1 &
manager=$!
sleep 1

# wait_for NAME: the id of the shown window called NAME, within 10 s.
wait_for() {
  local id waited=0
  while [ "$waited" -lt 100 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "no window called '$1'" >&2
  return 1
}

keys() {
  xdotool key --delay 50 "$@"
  sleep 0.7
}

# shot NAME: the screen without the empty desktop around the windows.
shot() {
  import -window root -trim +repage "$out/$1.png"
  echo "$out/$1.png"
}

# run FILE: the program on FILE in a fresh home, its frame active.
run() {
  (cd "$work" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$program" "$1" </dev/null >/dev/null 2>&1) &
  pid=$!
  xdotool windowactivate --sync "$(wait_for "ZT/Windows")" >/dev/null
  sleep 1
}

finish() {
  keys alt+x
  wait_for "Exit" >/dev/null
  keys Return
  wait "$pid"
}

run sample.txt
shot text
keys alt+s
wait_for "Search Text" >/dev/null
xdotool type --delay 30 "view"
sleep 0.3
shot search
keys Return
keys alt+l
wait_for "Search Text" >/dev/null
keys Return
wait_for '[0-9]* occurences of "view"' >/dev/null
shot hits
keys Escape
keys alt+f d
wait_for "Edit Defaults" >/dev/null
shot defaults
keys Escape
keys alt+c
wait_for "Calculator" >/dev/null
xdotool type --delay 50 "12*3="
sleep 0.5
shot calculator
keys Escape
finish

run bytes.bin
keys alt+g
shot dump-guides
finish
