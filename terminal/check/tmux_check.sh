#!/usr/bin/env bash
# Drives the terminal check program inside tmux: the glyphs and colours it
# draws, keys and a mouse click it decodes, a resize, no processor use
# while idle, and the terminal put back after it ends normally and after
# SIGTERM.
# Usage: tmux_check.sh PROGRAM
set -uo pipefail
program=$1

check_name="terminal check"
# shellcheck source=../../testing/tmux_harness.sh
source "$(dirname "$0")/../../testing/tmux_harness.sh"
screen() { tm capture-pane -p -t "$1"; }
format() { tm display-message -p -t "$1" "$2"; }
# Waits up to 10 s for the pane to show TEXT.
wait_for() {
  for _ in $(seq 100); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
expect_text() { wait_for "$1" "$2" || fail "pane $1 does not show '$2'"; }
expect_format() {
  local value
  value=$(format "$1" "$2")
  [ "$value" = "$3" ] || fail "$2 is '$value', not '$3' ($4)"
}
# The escape sequences capture-pane -e writes before TEXT on its line.
colours_before() { tm capture-pane -p -e -t "$1" | grep -F -- "$2" | head -1 | sed "s/$2.*//"; }
has_sgr() { [[ "$1" =~ $'\e['([0-9]+\;)*"$2"(\;[0-9]+)*m ]]; }
send_bytes() { tm send-keys -t "$1" -H "${@:2}"; }

# The program runs under a shell that outlives it, so that what it left
# behind can be read from a live pane.
start() {
  tm new-window -d -t check -n "$1" \
    "env TERM=tmux-256color '$program'; echo \"ended with status \$?\"; exec sleep 600"
  wait_for "check:$1" "ZT check" || fail "the program did not draw its screen in window $1"
}
expect_restored() {
  expect_format "$1" '#{alternate_on}' 0 "alternate screen left $2"
  expect_format "$1" '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}' 000 \
    "mouse reporting off $2"
  expect_format "$1" '#{cursor_flag}' 1 "cursor shown $2"
}

tm new-session -d -s check -x 80 -y 25 -n idle "sleep 600"

# A normal run.
start run
pane=check:run
drawn=$(screen "$pane")
for text in "╔════════╗" "║ZT check║" "╚════════╝" "☺ ░▒▓ ≡ é ▲▼ ⌂" "size 25x80"; do
  grep -qF -- "$text" <<<"$drawn" || fail "glyphs '$text' are not on the screen"
done
expect_format "$pane" '#{alternate_on}' 1 "alternate screen while running"
expect_format "$pane" '#{mouse_sgr_flag}' 1 "SGR mouse reports while running"
expect_format "$pane" '#{mouse_any_flag}' 1 "mouse moves reported while running"
expect_format "$pane" '#{cursor_flag}' 0 "cursor hidden while running"

colour=$(colours_before "$pane" Colour)
has_sgr "$colour" 31 && has_sgr "$colour" 46 ||
  fail "'Colour' is not red on cyan: $(printf %q "$colour")"
frame=$(colours_before "$pane" "ZT check" | sed 's/║$//')
has_sgr "$frame" 97 && has_sgr "$frame" 44 ||
  fail "the frame is not bright white on blue: $(printf %q "$frame")"

send_bytes "$pane" 1b 5b 31 3b 35 44  # ESC [ 1 ; 5 D: Ctrl+Left
expect_text "$pane" "key 7300/04"
tm send-keys -t "$pane" -l x
expect_text "$pane" "key 2D78/00"
send_bytes "$pane" 1b 5b 31 37 3b 33 7e  # ESC [ 1 7 ; 3 ~: Alt+F6
expect_text "$pane" "key 6D00/08"
tm send-keys -t "$pane" -l é  # UTF-8 in, code page 437 out
expect_text "$pane" "key 0082/00"
send_bytes "$pane" 1b  # a lone Esc, settled after a pause
expect_text "$pane" "key 011B/00"
send_bytes "$pane" 1b 5b 3c 30 3b 31 31 3b 36 4d  # ESC [ < 0 ; 1 1 ; 6 M
expect_text "$pane" "mouse 10,5 left down"
send_bytes "$pane" 1b 5b 3c 30 3b 31 31 3b 36 6d  # the release
expect_text "$pane" "mouse 10,5 left up"

tm resize-window -t "$pane" -x 100 -y 30
expect_text "$pane" "size 30x100"

tm send-keys -t "$pane" -l q
wait_for "$pane" "ended with status 0" && expect_restored "$pane" "after the end" ||
  fail "the program did not end with status 0 on q"

# Ended by SIGTERM.
start term
pane=check:term
pid=$(screen "$pane" | sed -n 's/^pid \([0-9]*\)$/\1/p')
# Idle, it sleeps on the terminal: at most 0.1 s of processor time in 2 s.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before))
[ "$used" -le "$(($(getconf CLK_TCK) / 10))" ] || fail "idle for 2 s, it used $used clock ticks"
kill -TERM "$pid"
wait_for "$pane" "ended with status 143" && expect_restored "$pane" "after SIGTERM" ||
  fail "the program did not end by SIGTERM"

finish
