# Sourced by the checks that drive a program inside tmux: a private tmux
# server in a temporary directory that goes when the check ends, and a count
# of failed expectations.  The sourcing script sets check_name first.

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed, so the $check_name cannot run."
  exit 77
fi

work=$(mktemp -d)
export LC_ALL=C.UTF-8
tm() { tmux -S "$work/socket" -f /dev/null -u "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Ends the check: status 1 with the count when anything failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$check_name passed"
}
