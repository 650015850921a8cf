#!/usr/bin/env bash
# Runs the real desktop program where it has no desktop: help and version
# need none; anything else ends with one line on standard error and status
# 1, whether no display is named or the one named cannot be reached.
# Usage: ztw_display_check.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME STATUS OUT_FIRST_LINE ERR_TEXT ENVIRONMENT... -- ARGUMENT...:
# the status, the first line of standard output and all of standard error.
check() {
  local name=$1 status=$2 out=$3 err=$4
  shift 4
  local environment=()
  while [ "$1" != "--" ]; do
    environment+=("$1")
    shift
  done
  shift
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" "${environment[@]}" \
    "$program" "$@" <"$work/none" >"$work/out" 2>"$work/err")
  local got=$?
  local got_out got_err
  got_out=$(head -n 1 "$work/out")
  got_err=$(cat "$work/err")
  if [ "$got" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
    echo "FAIL $name: status $got, out '$got_out', err '$got_err'"
    echo "     wanted status $status, out '$out', err '$err'"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

: >"$work/none"
check "version without a display" 0 "ztw Version 1.1r0 for Microsoft Windows 3.x" "" -- --version
check "help without a display" 0 "Usage: ztw [OPTION]... [+LINE] [FILE]..." "" -- --help
check "no display named" 1 "" "ztw: no display: DISPLAY and WAYLAND_DISPLAY are not set" -- a.txt
check "a display that is not there" 1 "" \
  "ztw: cannot open the display: could not connect to display :97" DISPLAY=:97 -- a.txt
check "a platform Qt does not have" 1 "" \
  "ztw: cannot open the display: Could not find the Qt platform plugin \"none\" in \"\"" \
  QT_QPA_PLATFORM=none -- a.txt

if [ -e "$work/config/zt" ] || [ -e "$work/ztcfgw.dat" ]; then
  echo "FAIL a program that never started wrote its data files"
  failures=$((failures + 1))
fi
echo "$failures failed"
[ "$failures" -eq 0 ]
