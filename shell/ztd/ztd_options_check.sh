#!/usr/bin/env bash
# Runs the real program with no terminal on a few command lines: help and
# version on standard output with status 0, an unknown option on standard
# error with the usage and status 2, and a name after "--" taken as a name,
# so that the program goes on to want its terminal (status 1).
# Usage: ztd_options_check.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

usage="Usage: ztd [OPTION]... [+LINE] [FILE]..."
no_terminal="Fatal Error: Standard input and output must be a terminal."

# check NAME STATUS OUT_FIRST_LINE ERR_FIRST_LINE ARGUMENT...: the status
# and the first line of each stream ("" for an empty stream).
check() {
  local name=$1 status=$2 out=$3 err=$4
  shift 4
  (cd "$work" && "$program" "$@" <"$work/none" >"$work/out" 2>"$work/err")
  local got=$?
  local got_out got_err
  got_out=$(head -n 1 "$work/out")
  got_err=$(head -n 1 "$work/err")
  if [ "$got" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
    echo "FAIL $name: status $got, out '$got_out', err '$got_err'"
    echo "     wanted status $status, out '$out', err '$err'"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

: >"$work/none"
check "help" 0 "$usage" "" --help
check "short help beside names" 0 "$usage" "" a.txt -h b.txt
check "version" 0 "ztd Version 1.1r0 for MS-DOS" "" --version
check "short version" 0 "ztd Version 1.1r0 for MS-DOS" "" -V
check "unknown option" 2 "" "ztd: unknown option '-x'" -x a.txt
check "a dash name is an option" 2 "" "ztd: unknown option '-name'" -name
check "a dash name after --" 1 "" "$no_terminal" -- -name
check "a line and a name" 1 "" "$no_terminal" +99999999999999999999 a.txt

# The usage after an unknown option is the whole of the help text.
"$program" --help >"$work/help"
"$program" -x 2>"$work/refused"
if ! tail -n +2 "$work/refused" | cmp -s - "$work/help"; then
  echo "FAIL the usage after an unknown option differs from --help"
  failures=$((failures + 1))
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
