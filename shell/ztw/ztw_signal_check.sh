#!/usr/bin/env bash
# Ends the real desktop program, offscreen, with SIGTERM and with SIGHUP
# while it shows a file: each ends it by that signal, with the file's
# place and the settings written as the frame's close writes them.
# Usage: ztw_signal_check.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
seq 1 5000 >"$work/numbers.txt"

# run SIGNAL STATUS: the status once SIGNAL came, and the files written.
run() {
  local signal=$1 status=$2
  rm -rf "$work/config"
  (cd "$work" && exec env QT_QPA_PLATFORM=offscreen HOME="$work" XDG_CONFIG_HOME="$work/config" \
    "$program" numbers.txt </dev/null >/dev/null 2>"$work/err") &
  local pid=$!
  # Shown once the view holds the file open; 10 s at most.
  local waited=0
  until ls -l "/proc/$pid/fd" 2>/dev/null | grep -q numbers.txt; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge 100 ]; then
      echo "FAIL $signal: the file was never opened"
      kill -9 "$pid" 2>/dev/null
      failures=$((failures + 1))
      return
    fi
  done
  kill "-$signal" "$pid"
  wait "$pid"
  local got=$?
  local settings environment
  settings=$(stat -c %s "$work/config/zt/ztcfgw.dat" 2>/dev/null)
  environment=$(cat "$work/config/zt/ztenv.dat" 2>/dev/null)
  if [ "$got" != "$status" ] || [ "$settings" != 108 ] || [[ "$environment" != *numbers.txt* ]]; then
    echo "FAIL $signal: status $got (wanted $status), settings '$settings' bytes," \
      "environment '$environment'"
    failures=$((failures + 1))
  else
    echo "ok   $signal"
  fi
}

run TERM 143
run HUP 129
echo "$failures failed"
[ "$failures" -eq 0 ]
