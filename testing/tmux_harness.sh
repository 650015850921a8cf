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

# Helpers on one pane; the sourcing script sets pane (session:window)
# before it calls them.
screen() { tm capture-pane -p -t "$pane"; }
# Waits up to 10 s for the pane to show (or, with "!", no longer show) TEXT.
wait_for() {
  local absent=0
  [ "$1" = "!" ] && { absent=1; shift; }
  for _ in $(seq 100); do
    if screen | grep -qF -- "$1"; then
      [ "$absent" = 0 ] && return 0
    else
      [ "$absent" = 1 ] && return 0
    fi
    sleep 0.1
  done
  return 1
}
wait_gone() { wait_for ! "$1"; }
expect_text() { wait_for "$1" || fail "the pane does not show '$1' ($2)"; }
expect_gone() { wait_for ! "$1" || fail "the pane still shows '$1' ($2)"; }
send_bytes() { tm send-keys -t "$pane" -H "$@"; }
