#!/usr/bin/env bash
# Drives the demo's menus, dialog and window moves inside tmux: a pull-down
# opened by Alt+letter and switched with an arrow, the dialog run from the
# File menu and ended with Enter, the system menu, a pull-down opened by a
# click, a window dragged by its title, and Alt+F4 ending the program.
# Presses whose release is lost: Escape after a press on a menu title puts
# the focus back, and Escape during a title drag puts the window back.
# The dialog's check box is toggled by hot letter and by a click.
# Usage: menus_tmux_check.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")

check_name="menu check"
# shellcheck source=../../testing/tmux_harness.sh
source "$(dirname "$0")/../../testing/tmux_harness.sh"
pane=demo:0
send() { tm send-keys -t "$pane" -l "$1"; sleep 0.3; }
# The column and row, counted from 1, where TEXT first shows on the pane.
locate() {
  local line row=0 prefix
  while IFS= read -r line; do
    row=$((row + 1))
    if [[ $line == *"$1"* ]]; then
      prefix=${line%%"$1"*}
      echo "$((${#prefix} + 1)) $row"
      return 0
    fi
  done < <(screen)
  echo "0 0"
}
click() {  # column and row counted from 1, as the terminal reports them
  send $'\e[<0;'"$1;$2M"
  send $'\e[<0;'"$1;$2m"
}

# The directory list shows the current directory: a known one.
mkdir "$work/listed" "$work/listed/subdir"
cd "$work/listed" || exit 1
tm new-session -d -s demo -x 100 -y 30 -c "$work/listed" \
  "env TERM=tmux-256color '$program'; echo \"ended with status \$?\"; exec sleep 600"

if ! wait_for "   File   Window   Options"; then
  screen
  echo "FAIL: the demo did not show its menu bar"
  exit 1
fi

send $'\ef'  # Alt+F
expect_text "│ Dialog...  │" "the File pull-down after Alt+F"
send $'\e[C'  # Right
expect_text "│ Next      │" "the Window pull-down after Right"
expect_gone "│ Dialog...  │" "the File pull-down after Right"
send $'\e'  # Esc
expect_gone "│ Next      │" "the Window pull-down after Esc"

send $'\ef'
send "d"
expect_text "Every control" "the dialog's title"
expect_text "[ ] Case sensitive" "the check box"
expect_text "$work/listed" "the directory above the directory list"
expect_text "│[subdir]" "the subdirectory in the directory list"
expect_text "│[..]" "the parent in the directory list"
send "x"     # replaces the highlighted "guest"
send $'\ec'  # Alt+C checks the box
expect_text "[X] Case sensitive" "the check box after Alt+C"
# A click on the box unchecks it and leaves the dialog where it is; Alt+C
# checks it again.
read -r box_column box_row < <(locate "[X] Case sensitive")
click "$box_column" "$box_row"
expect_text "[ ] Case sensitive" "the check box after a click"
expect_text "Every control" "the dialog after a click on its check box"
send $'\ec'
expect_text "[X] Case sensitive" "the check box after Alt+C again"
send $'\r'  # Enter in the edit box: the default button, Ok
expect_gone "Every control" "the dialog after Enter"
expect_text "ZT windows: x, case, Red, [/]" "the frame's title after Ok"

send $'\e '  # Alt+Space: the active document's system menu
expect_text "│ Restore        │" "the system menu"
expect_text "│ Maximize       │" "the system menu"
send $'\e'
expect_gone "│ Restore        │" "the system menu after Esc"

click 20 2  # Options in the menu bar
expect_text "│ Bell on commands  │" "the Options pull-down after a click"
click 60 25  # outside: closes it
expect_gone "│ Bell on commands  │" "the Options pull-down after a click outside"

# A press on File whose release comes only after Escape: the pull-down
# closes, the second document has the focus again and Alt+F6 works.
active_second="╔ ≡                Second"
click 40 12  # into the second document
expect_text "$active_second" "the second document active before the press on File"
send $'\e[<0;5;2M'
expect_text "│ Dialog...  │" "the File pull-down after a press on File"
send $'\e'
expect_gone "│ Dialog...  │" "the File pull-down after Esc with the button down"
expect_text "$active_second" "the second document active again after Esc"
send $'\e[<0;5;2m'
expect_text "$active_second" "the second document active after the late release"
send $'\e[17;3~'  # Alt+F6
expect_text "╔ ≡                First" "the first document active after Alt+F6"
send $'\e[17;3~'
expect_text "$active_second" "the second document active after Alt+F6 again"

# A drag of the second document's title whose release comes late: Escape
# takes the outline away and leaves the window where it was, Alt+F then
# opens the File menu, and the late release moves nothing.
before_drag=$(screen)
send $'\e[<0;31;8M'
send $'\e[<32;41;12M'
expect_text "┌──────────────────────────────────────────┐" "the outline of the drag"
send $'\e'
sleep 0.5
[ "$(screen)" = "$before_drag" ] || fail "Esc during the drag did not put the screen back"
send $'\ef'
expect_text "│ Dialog...  │" "the File pull-down after Alt+F following the drag"
send $'\e'
expect_gone "│ Dialog...  │" "the File pull-down after Esc"
send $'\e[<0;41;12m'
sleep 0.5
[ "$(screen)" = "$before_drag" ] || fail "the late release of the drag changed the screen"

# The second document, its title on row 8, dragged 10 right and 4 down:
# the first document shows whole where the second one covered it, and the
# second one's title is on row 12.
send $'\e[<0;31;8M'
send $'\e[<32;41;12M'
send $'\e[<0;41;12m'
wait_for "└──────────────────────────╔ ≡                Second" ||
  fail "the second document is not where it was dragged to"
screen | sed -n 8p | grep -qF "│ Alt+F4 ends the demo.                    │" ||
  fail "the first document is not uncovered where the second one was"

send $'\e[1;3S'  # Alt+F4
wait_for "ended with status 0" || fail "the demo did not end with status 0 on Alt+F4"

[ "$failures" -ne 0 ] && screen
finish
