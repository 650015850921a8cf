#!/usr/bin/env bash
# Runs the real desktop program on a virtual X server and drives it as a
# user would, with keys sent through the server: Alt+S, a text and Enter
# move the view to the first hit, and its caption's status line shows it;
# Alt+L lists the hits; Alt+X asks "Exit ZT/Windows?" and Enter ends the
# program with status 0 and its data files written.  A screenshot of the
# view must show more than one colour.  Then, under a window manager, its
# close button ends a second run as Alt+F4 does: no question, status 0,
# the view's place written.  Skipped (status 77) where xvfb-run, xdotool
# or ImageMagick is missing; the second run where openbox or wmctrl is.
# Usage: ztw_x_check.sh PROGRAM
set -uo pipefail

if [ "${1:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool import compare; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is missing (packages xvfb, xdotool, imagemagick)"
      exit 77
    fi
  done
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" --inside "$(realpath "$1")"
fi

program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
mkdir -p "$work/config"
{
  seq -f "line %g of the text" 1 300
  echo "the needle is here"
  seq -f "line %g after it" 1 300
} >"$work/text.txt"

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
ok() { echo "ok   $1"; }

# wait_for NAME: the id of the shown window called NAME, within 10 s.
wait_for() {
  local id waited=0
  while [ "$waited" -lt 100 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# gone NAME: true once no shown window is called NAME, within 10 s.
gone() {
  local waited=0
  while [ "$waited" -lt 100 ]; do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

keys() {
  xdotool key --delay 50 "$@"
  sleep 0.5
}

# The band of the frame just below its menu bar: the view's caption.
caption() { import -window "$frame" -crop "x24+0+19" +repage "$work/$1.png"; }

# start: the program on text.txt, in the background as $pid.  The
# session bus stays out of it: a run under the sanitizer would see its
# library's leak.
start() {
  (cd "$work" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$program" text.txt </dev/null >"$work/out" 2>"$work/err") &
  pid=$!
}

# ended WHAT: the program's end within 10 s, with status 0.
ended() {
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the program did not end"
    kill -9 "$pid"
  fi
  wait "$pid"
  local status=$?
  [ "$status" = 0 ] && ok "$1: status 0" || fail "$1: status $status: $(cat "$work/err")"
}

start

if ! frame=$(wait_for "ZT/Windows"); then
  fail "the frame never showed"
  kill -9 "$pid" 2>/dev/null
  cat "$work/err"
  exit 1
fi
sleep 1
ok "the frame shows"
caption before
# A loaded machine may show the frame some time before it is painted.
colours=1
for _ in $(seq 40); do
  import -window root "$work/screen.png"
  colours=$(convert "$work/screen.png" -format "%k" info:)
  [ "$colours" -gt 1 ] && break
  sleep 0.25
done
[ "$colours" -gt 1 ] && ok "the screenshot shows $colours colours" ||
  fail "the screenshot is blank"

keys alt+s
if wait_for "Search Text" >/dev/null; then
  ok "Alt+S shows Search Text"
  xdotool type --delay 30 "needle"
  keys Return
  gone "Search Text" && ok "Enter ends the dialog" || fail "Search Text stays"
  caption after
  if compare -metric AE "$work/before.png" "$work/after.png" null: 2>/dev/null; then
    fail "the caption's status line did not move"
  else
    ok "the caption's status line moved"
  fi
else
  fail "Alt+S showed no Search Text dialog"
fi

keys alt+l
if wait_for "Search Text" >/dev/null; then
  keys Return
  if wait_for '1 occurences of "needle"' >/dev/null; then
    ok "Alt+L lists the hits"
    keys Escape
    gone '1 occurences of "needle"' || fail "Esc leaves the list"
  else
    fail "Alt+L showed no list"
  fi
else
  fail "Alt+L asked for no text"
fi

keys alt+x
if wait_for "Exit" >/dev/null; then
  ok "Alt+X asks first"
  keys Return
else
  fail "Alt+X asked nothing"
fi

ended "Alt+X"
settings=$(stat -c %s "$work/config/zt/ztcfgw.dat" 2>/dev/null)
[ "$settings" = 108 ] && ok "ztcfgw.dat written" || fail "ztcfgw.dat is '$settings' bytes"
grep -q "text.txt" "$work/config/zt/ztenv.dat" 2>/dev/null && ok "ztenv.dat written" ||
  fail "ztenv.dat holds no place of text.txt"

if command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
  openbox >/dev/null 2>&1 &
  manager=$!
  sleep 1
  rm -rf "$work/config"
  start
  if frame=$(wait_for "ZT/Windows"); then
    sleep 1
    xdotool windowactivate --sync "$frame"
    keys Next
    wmctrl -c "ZT/Windows"
    ended "the window manager's close"
    place=$(tr '\0' ' ' <"$work/config/zt/ztenv.dat" 2>/dev/null)
    [[ "$place" =~ text\.txt.*,[1-9] ]] && ok "the view's place after Page Down written" ||
      fail "ztenv.dat holds no place past the start: $place"
  else
    fail "the second run's frame never showed"
    kill -9 "$pid"
  fi
  kill "$manager"
else
  echo "skipped: the window manager's close (openbox or wmctrl is missing)"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
