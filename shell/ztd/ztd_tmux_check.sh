#!/usr/bin/env bash
# Runs the real program inside tmux on a small file: the first screen with
# the view and its status line, the hex toggle there and back, a search
# that moves the status line and marks its hit in reverse, in the text and
# in the dump, until a line up, the list of hits, a sum on the calculator,
# the ASCII chart, Alt+X with its confirmation, the terminal put back, exit
# status 0 and the two data files written in the per-user directory; then
# a missing file's warning naming it, after which the menus still answer;
# Escape answered within a second during a long Find and a long List, the
# view left on its line; no wake-ups while idle with a view open; a resize
# under a dialog; a pager's keys, F1, Ctrl+Z and fg under a shell, and q;
# a UTF-8 file in its cells, a typed è found and marked, and Alt+8;
# and the end as by Exit, the view's place saved, within a
# second, by SIGHUP when the terminal goes away and by SIGTERM, under a view
# and under a dialog.  Then a pipe as standard input: its lines shown as
# "(standard input)" while it stays open, with the keys from the terminal
# and no wake-ups while it is idle, and one that brings nothing; a file
# followed as it grows and until it is deleted; and, as root, a copy of a
# pipe that fills a small tmpfs, which says so and keeps what it holds.
# Usage: ztd_tmux_check.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")

check_name="ztd check"
# shellcheck source=../../testing/tmux_harness.sh
source "$(dirname "$0")/../../testing/tmux_harness.sh"
pane=ztd:0

mkdir -p "$work/home" "$work/files"
printf 'hello world\n\tindented by a tab\nthe third line\n' >"$work/files/greeting.txt"

tm new-session -d -s ztd -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' greeting.txt 2>'$work/stderr'; \
   echo \"ended with status \$?\"; exec sleep 600"

expect_text "ZT/DOS" "the frame's title"
expect_text "File   Info   Arrange   Window" "the frame's menu bar"
expect_text "1#    1>   0%      46 Bytes  $work/files/greeting.txt" "the view's status line"
expect_text "hello world" "the first line"
expect_text "        indented by a tab" "the tab expanded to column 8"

# The program under the pane's shell.
program_pid() { pgrep -P "$(tm display-message -p -t "$1" '#{pane_pid}')" | head -1; }
# Idle, it sleeps on the terminal until something comes: the 2 s hold next
# to no switches into the kernel's scheduler (a polling loop makes several).
pid=$(program_pid "$pane")
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$pid/status"; }
before=$(switches)
sleep 2
woken=$(($(switches) - before))
[ "$woken" -le 2 ] || fail "idle for 2 s with a view open, it woke up $woken times"

send_bytes 1b 68  # Alt+H
expect_text "00000000 68 65 6c 6c 6f 20 77 6f 72 6c 64 0a 09 69 6e 64" "the first dump line"
send_bytes 1b 68
expect_text "the third line" "the text again after a second Alt+H"

send_bytes 1b 73  # Alt+S
expect_text "Search Text" "the search dialog"
tm send-keys -t "$pane" -l third
send_bytes 0d
expect_text "3#    1>  67%      46 Bytes" "the status line on the hit"

# The hit in the selection colours, black on light grey: the view's white
# on black reversed; in a dump in the hex and the character columns.  A
# line up takes the mark away.
# The colour numbers of the pane's escape sequences right before TEXT.
colours_before() {
  tm capture-pane -e -p -t "$pane" | grep -aF -- "$1" | head -1 |
    sed -nE "s/.*[^m]((\x1b\[[0-9;]*m)+)$1.*/\1/p" | grep -oE '[0-9]+' | tr '\n' ' '
}
# Waits up to 10 s for TEXT in black (30) on light grey (47).
reversed_before() {
  local colours
  for _ in $(seq 100); do
    colours=" $(colours_before "$1")"
    [[ "$colours" == *" 30 "* && "$colours" == *" 47 "* ]] && return 0
    sleep 0.1
  done
  fail "'$1' is not drawn black on light grey ($2): colours '$colours'"
}
reversed_before "third" "the hit"
send_bytes 1b 5b 41  # Up
expect_text "2#    1>  26%" "the status line a line up"
unmarked=no
for _ in $(seq 100); do
  tm capture-pane -e -p -t "$pane" | grep -qaF "the third line" && { unmarked=yes; break; }
  sleep 0.1
done
[ "$unmarked" = yes ] || fail "the hit is still marked after a line up"
send_bytes 1b 68  # Alt+H
expect_text "00000000 68 65 6c 6c 6f 20 77 6f 72 6c 64 0a" "the dump before the Find"
send_bytes 1b 73
expect_text "Search Text" "the search dialog in the dump"
tm send-keys -t "$pane" -l world
send_bytes 0d
expect_gone "Search Text" "the search dialog after Enter"
reversed_before "77 6f 72 6c 64" "the hit's bytes in hex"
reversed_before "world" "the hit's bytes as characters"
send_bytes 1b 68
expect_text "the third line" "the text again after the dump's Find"

send_bytes 1b 6c  # Alt+L
expect_text "Search Text" "the search dialog of List"
tm send-keys -t "$pane" -l e
send_bytes 0d
expect_text '3 occurences of "E"' "the List dialog's title"
expect_text "000001:  indented by a tab" "a List entry"
send_bytes 1b
expect_gone "occurences of" "the List dialog after Esc"

send_bytes 1b 63  # Alt+C
expect_text "Calculator" "the calculator"
tm send-keys -t "$pane" -l '12+5='
expect_text "12 +" "the calculator's tape"
expect_text " 17 " "the calculator's sum"
send_bytes 1b
expect_gone "Calculator" "the calculator after Esc"

send_bytes 1b 7a  # Alt+Z
expect_text "ASCII Chart" "the ASCII chart"
expect_text "64 40 |  @  A  B  C" "the chart's row of 64"
send_bytes 1b
expect_gone "ASCII Chart" "the chart after Esc"

send_bytes 1b 3d  # Alt+=
expect_text "[EM16384K Mgr" "the memory-status box's caption"
expect_text "[#S" "the memory-status box's heap figures"
send_bytes 0d
expect_gone "[EM16384K" "the memory-status box after Enter"

send_bytes 1b 78  # Alt+X
expect_text "Exit ZT/DOS?" "the exit confirmation"
send_bytes 0d  # Enter on "Ok"
if wait_for "ended with status 0"; then
  [ "$(tm display-message -p -t "$pane" '#{alternate_on}')" = 0 ] ||
    fail "the alternate screen is still on after the end"
  [ "$(tm display-message -p -t "$pane" '#{cursor_flag}')" = 1 ] ||
    fail "the cursor is still hidden after the end"
else
  fail "ztd did not end with status 0 after the confirmed exit"
fi
for file in ztenv.dat ztcfgd.dat; do
  [ -s "$work/home/.config/zt/$file" ] || fail "$file was not written in the per-user directory"
done
grep -q "$work/files/greeting.txt" "$work/home/.config/zt/ztenv.dat" ||
  fail "ztenv.dat does not record the viewed file"

# A command line of which nothing opens: the warning naming the file and
# why, then the frame's menus still answer the keys.
pane=missing:0
tm new-session -d -s missing -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' no-such-file.txt 2>>'$work/stderr'; \
   echo \"ended with status \$?\"; exec sleep 600"
expect_text "No file could be opened." "the warning for a missing file"
expect_text "Can't open no-such-file.txt: no such file or directory." "the missing file named"
send_bytes 0d
expect_gone "No file could be opened." "the warning after Enter"
send_bytes 1b 78  # Alt+X
expect_text "Exit ZT/DOS?" "the exit confirmation with no view open"
send_bytes 0d
wait_for "ended with status 0" || fail "ztd did not end with status 0 with no view open"

# The terminal shrinks to almost nothing under the search dialog and grows
# back: the dialog is drawn whole over the view's lines, and after Esc the
# lines it covered are back, also once the view has scrolled.
for n in $(seq -w 1 40); do
  printf 'row %s %s\n' "$n" "$(printf 'abcdefghij%.0s' $(seq 9))"
done >"$work/files/wide.txt"
pane=resize:0
tm new-session -d -s resize -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' wide.txt 2>>'$work/stderr'; \
   echo \"ended with status \$?\"; exec sleep 600"
expect_text "row 01 abcdefghij" "the wide file's first line"
send_bytes 1b 73  # Alt+S
expect_text "Search Text" "the search dialog before the resize"
tm resize-window -t "$pane" -x 10 -y 3
sleep 0.3
tm resize-window -t "$pane" -x 100 -y 30
sleep 0.5
expect_text "[ ] cAse sensitive  ║" "the search dialog drawn whole after the resize"
send_bytes 1b
expect_gone "Search Text" "the search dialog after Esc"
send_bytes 1b 5b 42  # Down
expect_text "2#    1>" "the view scrolled by Down after the resize"
for n in 10 12 15; do
  expect_text "row $n $(printf 'abcdefghij%.0s' $(seq 9))" "line $n, under the dialog, after Esc"
done
send_bytes 1b 78 0d  # Alt+X, Enter on "Ok"
wait_for "ended with status 0" || fail "ztd did not end with status 0 after the resize"

# A pager's keys under a job-control shell: Space, b, G and g move the
# view, / finds a word and n the next line with it, F1 shows the keys, Ctrl+Z
# stops the program with the shell's screen back and fg brings it back with
# its screen drawn again, q asks the Exit question and Enter ends it with
# status 0.  The view shows 26 lines of the 300.
for n in $(seq 1 300); do
  case $n in
  150) echo "a marked line" ;;
  160) echo "another marked line" ;;
  *) echo "line $n" ;;
  esac
done >"$work/files/pager.txt"
pane=pager:0
tm new-session -d -s pager -x 100 -y 30 \
  "env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' TERM=tmux-256color PS1='$ ' \
   bash --norc --noprofile -i"
wait_for '$' || fail "the job-control shell did not start"
tm send-keys -t "$pane" -l "cd '$work/files' && '$program' pager.txt 2>>'$work/stderr'"
send_bytes 0d
top() { printf '%6d#    1>' "$1"; }
expect_text "$(top 1)" "the pager file's first line on top"
for step in "20:27" "62:1" "47:275" "67:1"; do  # Space, b, G, g
  send_bytes "${step%%:*}"
  expect_text "$(top "${step#*:}")" "line ${step#*:} on top after the key 0x${step%%:*}"
done
send_bytes 2f  # /
expect_text "Search Text" "the search dialog of /"
tm send-keys -t "$pane" -l marked
send_bytes 0d
expect_text "$(top 150)" "the first line with the word found by /"
send_bytes 6e  # n
expect_text "$(top 160)" "the next line with the word found by n"
send_bytes 1b 4f 50  # F1
expect_text "Keys and Menus" "the box of keys and menus"
expect_text "Page Up, Page Down, b, Space  a page up, down" "a line of the key box"
send_bytes 1b
expect_gone "Keys and Menus" "the key box after Esc"
send_bytes 1a  # Ctrl+Z
expect_text "Stopped" "the shell's report of the stopped program"
[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" = 0 ] ||
  fail "the alternate screen is still on while the program is stopped"
[ "$(tm display-message -p -t "$pane" '#{mouse_any_flag}')" = 0 ] ||
  fail "the mouse is still reported while the program is stopped"
tm send-keys -t "$pane" -l fg
send_bytes 0d
expect_text "$(top 160)" "the status line after fg"
expect_text "File   Info   Arrange   Window" "the menu bar after fg"
expect_text "║another marked line" "the view's top line after fg"
expect_text "║line 185" "the view's last line after fg"
send_bytes 71  # q
expect_text "Exit ZT/DOS?" "the exit confirmation of q"
send_bytes 0d
wait_gone "Exit ZT/DOS?" || fail "the exit confirmation stayed after Enter"
tm send-keys -t "$pane" -l 'echo "ended with status $?"'
send_bytes 0d
wait_for "ended with status 0" || fail "ztd did not end with status 0 after q and Enter"
tm kill-session -t pager

# Escape during a search that would run for seconds: a pattern without a
# literal, matched on every line of 256 MB.  The progress window goes within
# a second, the view stays on its first line, Find shows no box and List
# the hits found so far.
yes 'a line of text 0123456789 abcdefghij' | head -c 256M >"$work/files/long.txt"
pane=long:0
tm new-session -d -s long -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' long.txt 2>>'$work/stderr'; exec sleep 600"
expect_text "1#    1>   0% 268435456 Bytes" "the long file's status line"
# $1: the command's letter after Alt, as a byte; $2: "pattern" to check
# the dialog's regular-expression box first.
stop_search() {
  send_bytes 1b "$1"
  expect_text "Search Text" "the search dialog"
  [ "${2:-}" = pattern ] && send_bytes 1b 72  # Alt+R
  tm send-keys -t "$pane" -l '[a-z]+ [0-9]+q'
  send_bytes 0d
  expect_text "Searching" "the progress window"
  local started=$(date +%s%N)
  send_bytes 1b
  wait_gone "Searching" || fail "Escape did not stop the search"
  local took=$((($(date +%s%N) - started) / 1000000))
  [ "$took" -le 1000 ] || fail "Escape stopped the search after $took ms"
}
stop_search 73 pattern  # Alt+S, Find
expect_gone "Not Found" "the box of a search that was stopped"
expect_text "1#    1>   0% 268435456 Bytes" "the status line after the stopped Find"
stop_search 6c  # Alt+L, List
expect_text 'First 0 occurences of "[A-Z]+ [0-9]+Q" (stopped)' "the stopped List's title"
send_bytes 1b
expect_gone "occurences of" "the List dialog after Esc"
expect_text "1#    1>   0% 268435456 Bytes" "the status line after the stopped List"
tm kill-session -t long

# A UTF-8 file shows its characters: accents, Chinese in two cells each
# and an emoji; a typed é finds its two bytes and marks them, and Alt+8
# shows every byte as its code page 437 glyph.
printf 'Caf\xc3\xa9 cr\xc3\xa8me\n\xe4\xb8\xad\xe6\x96\x87 text\nsmile \xf0\x9f\x98\x80 ok\n' \
  >"$work/files/utf8.txt"
pane=utf8:0
tm new-session -d -s utf8 -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' utf8.txt 2>>'$work/stderr'; exec sleep 600"
expect_text "Café crème" "accented letters"
expect_text "中文 text" "Chinese"
expect_text "smile 😀 ok" "an emoji"
send_bytes 1b 73  # Alt+S
expect_text "Search Text" "the search dialog on UTF-8 text"
tm send-keys -t "$pane" -l 'crè'
send_bytes 0d
expect_gone "Search Text" "the search dialog after a typed è"
reversed_before "crè" "the hit of a typed è"
send_bytes 1b 38  # Alt+8
expect_text "Caf├⌐ cr├¿me" "the bytes as code page 437 glyphs after Alt+8"
tm kill-session -t utf8

# The terminal goes away (its session is killed), or SIGTERM comes, under
# a view and under a dialog: the program ends as Exit does, without asking,
# the view's place and the directory kept in ztenv.dat, within a second and
# with status 129 or 143.  The pane's shell ignores the hang-up, so it
# outlives the pane and records the status; the program learns of the end
# from the signal or from the terminal.
seq 1 500 >"$work/files/lines.txt"
environment="$work/home/.config/zt/ztenv.dat"
for end in hangup:view hangup:dialog terminate:view terminate:dialog; do
  how=${end%%:*}
  under=${end#*:}
  session=$how-$under
  pane=$session:0
  rm -f "$environment"
  tm new-session -d -s "$session" -x 100 -y 30 \
    "trap '' HUP; cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
     TERM=tmux-256color '$program' lines.txt 2>>'$work/stderr'; echo \$? >'$work/$session.status'"
  expect_text "1892 Bytes" "the view before the $how under a $under"
  send_bytes 1b 5b 36 7e  # Page Down
  expect_gone "     1#    1>" "the first line on top after Page Down before the $how under a $under"
  top=$(screen | grep -o '[0-9]*#' | head -1)
  top=${top%#}
  if [ "$under" = dialog ]; then
    send_bytes 1b 73  # Alt+S
    expect_text "Search Text" "the search dialog before the $how"
  fi
  pid=$(program_pid "$pane")
  if [ "$how" = hangup ]; then
    tm kill-session -t "$session"
    expected=129
  else
    kill -TERM "$pid"
    expected=143
  fi
  for _ in $(seq 20); do
    state=$(ps -o stat= -p "$pid")
    [ -z "$state" ] || [[ "$state" == Z* ]] && break
    sleep 0.05
  done
  state=$(ps -o stat= -p "$pid")
  if [ -n "$state" ] && [[ "$state" != Z* ]]; then
    fail "ztd still runs a second after the $how under a $under"
    kill -KILL "$pid"
  fi
  for _ in $(seq 20); do
    [ -s "$work/$session.status" ] && break
    sleep 0.05
  done
  status=$(cat "$work/$session.status" 2>/dev/null)
  [ "$status" = "$expected" ] ||
    fail "ztd ended with status '$status', not $expected, after the $how under a $under"
  # The record of the line on top: its byte offset, as "0,0,offset".
  offset=$(head -n $((top - 1)) "$work/files/lines.txt" | wc -c)
  [ "$top" -gt 1 ] && grep -aq "0,0,$offset" "$environment" 2>/dev/null ||
    fail "ztenv.dat does not hold line $top (offset $offset) after the $how under a $under"
  grep -aq "DEFAULT_PATH" "$environment" 2>/dev/null ||
    fail "ztenv.dat does not hold the directory after the $how under a $under"
done

# A pipe that stays open after its first lines: they show at once, the keys
# come from the terminal, and the program sleeps while the pipe is idle.
# The pane's shell tells the status once the writer too has ended.
pane=pipe:0
tm new-session -d -s pipe -x 100 -y 30 \
  "cd '$work/files' && { printf 'first piped line\nsecond piped line\n'; exec sleep 7; } |
   env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' TERM=tmux-256color \
   '$program' 2>>'$work/stderr'; echo \"ended with status \$?\"; exec sleep 600"
expect_text "1#    1>   0%      35 Bytes  (standard input)" "the piped view's status line"
expect_text "second piped line" "the piped lines"
expect_text "······" "the rows of lines not come yet"
pid=$(program_pid "$pane")
before=$(switches)
sleep 2
woken=$(($(switches) - before))
[ "$woken" -le 2 ] || fail "idle for 2 s on an open pipe, it woke up $woken times"
send_bytes 1b 5b 42  # Down
expect_text "2#    1>" "Down from the terminal on a piped view"
send_bytes 1b 78 0d  # Alt+X, Enter on "Ok"
wait_for "ended with status 0" || fail "ztd did not end with status 0 on a pipe"
grep -aq "standard input" "$work/home/.config/zt/ztenv.dat" &&
  fail "ztenv.dat keeps a place for standard input"

# A pipe that closes without a byte is a file of length zero.
pane=empty-pipe:0
tm new-session -d -s empty-pipe -x 100 -y 30 \
  "cd '$work/files' && : | env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' - 2>>'$work/stderr'; echo \"ended with status \$?\"; \
   exec sleep 600"
expect_text "A file error ocurred or file is zero length." "the view of an empty pipe"
send_bytes 1b 78 0d
wait_for "ended with status 0" || fail "ztd did not end with status 0 on an empty pipe"

# Following a file: Alt+B puts its end on the last row and keeps it there
# as lines are appended; Up ends it; followed again, the file deleted ends
# it with a message.
seq 1 100 >"$work/files/follow.log"
pane=follow:0
tm new-session -d -s follow -x 100 -y 30 \
  "cd '$work/files' && env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
   TERM=tmux-256color '$program' follow.log 2>>'$work/stderr'; \
   echo \"ended with status \$?\"; exec sleep 600"
expect_text "1#    1>   0%     292 Bytes" "the followed file's first screen"
send_bytes 1b 62  # Alt+B
expect_text "75#    1>" "the end of the file on the last row"
seq 101 150 >>"$work/files/follow.log"
expect_text "125#    1>  78%     492 Bytes" "the lines appended while following"
send_bytes 1b 5b 41  # Up
expect_text "124#    1>" "Up while following"
seq 151 160 >>"$work/files/follow.log"
sleep 1
expect_text "124#    1>" "the view after Up, not following"
send_bytes 1b 62
expect_text "135#    1>" "the end again, following again"
rm "$work/files/follow.log"
expect_text "follow.log was deleted: following stopped." "the message for a deleted file"
send_bytes 0d
expect_gone "following stopped" "the message after Enter"
send_bytes 1b 78 0d
wait_for "ended with status 0" || fail "ztd did not end with status 0 after following"

# A pipe that never ends, copied into a tmpfs of 1 MB: End fills it, the
# view says so once and keeps what it holds, and the program goes on.
small="$work/small"
mkdir -p "$small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
  trap 'umount "$small" 2>/dev/null; cleanup' EXIT
  pane=full:0
  tm new-session -d -s full -x 100 -y 30 \
    "cd '$work/files' && yes | env HOME='$work/home' XDG_CONFIG_HOME='$work/home/.config' \
     TEMP='$small' TERM=tmux-256color '$program' 2>>'$work/stderr'; \
     echo \"ended with status \$?\"; exec sleep 600"
  expect_text "(standard input)" "the view of the endless pipe"
  send_bytes 1b 5b 46  # End
  expect_text "Reading (standard input) stopped after" "the message of a full copy"
  expect_text "no space left on device." "the reason of a full copy"
  send_bytes 0d
  expect_gone "stopped after" "the message after Enter"
  send_bytes 1b 5b 48  # Home
  expect_text "1#    1>   0%" "the view's first line after the copy filled"
  send_bytes 1b 78 0d
  wait_for "ended with status 0" || fail "ztd did not end with status 0 after a full copy"
  tm kill-session -t full
  umount "$small" || fail "the tmpfs could not be unmounted"
  trap cleanup EXIT
else
  echo "SKIPPED: the full-copy step needs root to mount a small tmpfs"
fi

finish
