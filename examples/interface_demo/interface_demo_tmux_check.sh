#!/usr/bin/env bash
# Drives the interface demo inside tmux: the frame and its document, which
# the cursor keys scroll, a menu opened by Alt+letter, the input box run
# from it and answered, and the exit command's confirmation ending the
# program with status 0.
# Usage: interface_demo_tmux_check.sh PROGRAM
set -uo pipefail
program=$1

check_name="interface demo check"
# shellcheck source=../../testing/tmux_harness.sh
source "$(dirname "$0")/../../testing/tmux_harness.sh"
pane=demo:0
keys() { tm send-keys -t "$pane" "$@"; }

tm new-session -d -s demo -x 90 -y 28 \
  "env TERM=tmux-256color '$program'; echo \"ended with status \$?\"; exec sleep 600"

expect_text "ZT/DOS" "the frame's title"
expect_text "  1  The quick brown fox" "the document's first line"
expect_text "Boxes" "the menu bar"

keys Down Down
expect_text " 15  The quick brown fox" "the rows Down twice brought in"
wait_gone "  1  The quick brown fox" || fail "line 1 stays on top after Down twice"
keys End
expect_text "100  The quick brown fox" "the document's last line after End"
keys Home
expect_text "  1  The quick brown fox" "the document's first line after Home"

keys M-b
expect_text "Input box" "the Boxes pull-down opened by Alt+B"
keys i
expect_text "Go to line" "the input box"
expect_text " 42 " "the input box's starting text"
keys 1 7 Enter
expect_text 'You typed "17".' "the message box with the text typed"
keys Enter
wait_gone 'You typed' || fail "the message box stays after Enter"

keys M-x
expect_text "Leave the demo?" "the exit confirmation"
keys Enter
expect_text "ended with status 0" "the end of the program after Ok"

finish
