#!/usr/bin/env bash
# Drives the window demo inside tmux: the desktop and its two documents, a
# click and Alt+F6 moving the focus, the frame following a resize, no
# processor use while idle, a burst of keys whose last sequence is split
# across two reads leaving the dialog open, and Alt+F4 ending the program
# with the terminal put back.
# Usage: demo_tmux_check.sh PROGRAM
set -uo pipefail
program=$1

check_name="demo check"
# shellcheck source=../../testing/tmux_harness.sh
source "$(dirname "$0")/../../testing/tmux_harness.sh"
pane=demo:0
# Writes BYTES, with backslash escapes as echo -e reads them, into the pane
# in one write.
paste_bytes() {
  printf '%b' "$1" >"$work/burst"
  tm load-buffer -b burst "$work/burst"
  tm paste-buffer -r -d -b burst -t "$pane"
}

# Active windows have double-line frames, the others single lines.
first_active="╔ ≡                First                 ↓↑╗"
first_inactive="┌ ≡                First                 ↓↑┐"
second_active="╔ ≡                Second                ↓↑╗"

tm new-session -d -s demo -x 100 -y 30 \
  "env TERM=tmux-256color '$program'; echo \"ended with status \$?\"; exec sleep 600"

expect_text "ZT windows" "the frame's title"
expect_text "$first_inactive" "the first document, inactive"
expect_text "$second_active" "the second document, active"
expect_text "░░░░░░░░░░░░░░░░" "the desktop"

# A click on the visible part of the first document.
send_bytes 1b 5b 3c 30 3b 31 30 3b 34 4d  # ESC [ < 0 ; 1 0 ; 4 M
send_bytes 1b 5b 3c 30 3b 31 30 3b 34 6d
expect_text "$first_active" "the first document after a click on it"
expect_text "Alt+F4 ends the demo." "the first document's text on top"

send_bytes 1b 5b 31 37 3b 33 7e  # ESC [ 1 7 ; 3 ~: Alt+F6
expect_text "$second_active" "the second document after Alt+F6"
expect_text "$first_inactive" "the first document after Alt+F6"

# The frame follows a resize of the terminal: the desktop fills the new
# last row.
tm resize-window -t "$pane" -x 110 -y 32
wide_desktop=$(printf '░%.0s' $(seq 110))
for _ in $(seq 50); do
  [ "$(screen | sed -n 32p)" = "$wide_desktop" ] && break
  sleep 0.1
done
[ "$(screen | sed -n 32p)" = "$wide_desktop" ] || fail "the desktop does not fill the resized screen"
expect_text "$second_active" "the second document after the resize"

# Idle, it sleeps on the terminal: at most 0.1 s of processor time in 2 s.
shell=$(tm display-message -p -t "$pane" '#{pane_pid}')
pid=$(pgrep -P "$shell" | head -1)
if [ -n "$pid" ]; then
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(cpu_ticks)
  sleep 2
  used=$(($(cpu_ticks) - before))
  [ "$used" -le "$(($(getconf CLK_TCK) / 10))" ] || fail "idle for 2 s, it used $used clock ticks"
else
  fail "the demo's process was not found"
fi

# The dialog stays open through a burst whose last sequence the program
# reads in two parts: the Esc that ends the first read is no key of its
# own.  Alt+C after the burst checks the box: the dialog is still there.
burst_check() {  # $1: the burst as for paste_bytes, $2: its name
  send_bytes 1b 66  # Alt+F
  expect_text "│ Dialog...  │" "the File pull-down before $2"
  send_bytes 64  # d
  expect_text "[ ] Case sensitive" "the dialog before $2"
  paste_bytes "$1"
  sleep 0.5
  send_bytes 1b 63  # Alt+C
  expect_text "[X] Case sensitive" "the dialog after $2"
  send_bytes 1b  # Esc: cancels the dialog
  wait_gone "Every control" || fail "Esc does not close the dialog after $2"
}
repeat() {  # TEXT COUNT
  local i
  for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done
}
burst_check "$(repeat '\t' 1023)\033[B" "1023 Tabs and a Down in one write"
burst_check "$(repeat '\033[Z' 342)" "342 Shift+Tabs in one write"

send_bytes 1b 5b 31 3b 33 53  # ESC [ 1 ; 3 S: Alt+F4
if wait_for "ended with status 0"; then
  [ "$(tm display-message -p -t "$pane" '#{alternate_on}')" = 0 ] ||
    fail "the alternate screen is still on after the end"
  [ "$(tm display-message -p -t "$pane" '#{cursor_flag}')" = 1 ] ||
    fail "the cursor is still hidden after the end"
else
  fail "the demo did not end with status 0 on Alt+F4"
fi

finish
