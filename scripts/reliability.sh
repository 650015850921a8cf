#!/usr/bin/env bash
# Scenarios of faults, load and long use, each run on the real ztd in a
# private tmux server with a home of its own: whatever happens, the user's
# data files stay whole and the program answers.  One function per row;
# each prints PASS, FAIL or SKIP with what it saw.  The full form is run by
# hand; the short form (--short) takes under a minute and runs among the
# tests.  Randomness comes from one seed, printed, which --seed repeats.
#
# Usage: reliability.sh [--short] [--seed N] [--only ROW]... [--huge FILE] [PROGRAM]
# PROGRAM defaults to build/shell/ztd/main/ztd.  FILE is the 10 GB file of
# the full form's memory_limit row, by default the one of the benchmarks
# (bench/run makes it, in $TMPDIR/zt-bench).  Status 0 when no row failed,
# 1 otherwise, 77 when tmux is missing.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
form=full
seed=2424
only=()
huge=${TMPDIR:-/tmp}/zt-bench/huge-10240.txt
program=
while [ $# -gt 0 ]; do
  case $1 in
    --short) form=short ;;
    --seed) seed=$2; shift ;;
    --only) only+=("$2"); shift ;;
    --huge) huge=$2; shift ;;
    *) program=$1 ;;
  esac
  shift
done
program=$(realpath "${program:-$root/build/shell/ztd/main/ztd}")
short() { [ "$form" = short ]; }

check_name="reliability scenarios"
# shellcheck source=../testing/tmux_harness.sh
source "$root/testing/tmux_harness.sh"
mounts=()
cleanup_all() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  cleanup
}
trap cleanup_all EXIT

RANDOM=$seed
echo "reliability: $form form, seed $seed, program $program"

# ---- what every row uses ---------------------------------------------------

# The row's verdict: problems collected while it runs, then PASS or FAIL.
problems=()
problem() { problems+=("$*"); }
verdict() {
  local row=$1 saw="${*:2}"
  if [ ${#problems[@]} -eq 0 ]; then
    echo "PASS $row: $saw"
  else
    echo "FAIL $row: $saw"
    local p
    for p in "${problems[@]}"; do echo "     - $p"; done
    failures=$((failures + 1))
  fi
  problems=()
}
skipped=0
skip() {
  echo "SKIP $1: $2"
  skipped=$((skipped + 1))
}

# A fresh home for the row: $home, its $config, and $data, where ztd keeps
# its files.
fresh_home() {
  home="$work/$1/home"
  config="$home/.config"
  data="$config/zt"
  rm -rf "$work/$1"
  mkdir -p "$home" "$work/$1/files"
  files="$work/$1/files"
}

# launch SESSION DIRECTORY ARGUMENT...: ztd in a tmux session of its own,
# started in DIRECTORY with the row's home.  Arguments pass through a file,
# so any byte but NUL reaches the program as it is.  $work/SESSION.pid gets
# the program's id, .status its exit status, .stderr what it printed.
# With $file_limit set, the program runs under that `ulimit -f`, with
# $memory_limit under that `ulimit -v`; the assignments in the array
# launch_environment are added to its environment.
launch_environment=()
launch() {
  local session=$1 directory=$2
  shift 2
  local base="$work/$session"
  : >"$base.args"
  [ $# -gt 0 ] && printf '%s\0' "$@" >"$base.args"
  rm -f "$base.status" "$base.pid"
  cat >"$base.run" <<EOF
cd $(printf %q "$directory") || exit 1
mapfile -d '' -t arguments <$(printf %q "$base.args")
HOME=$(printf %q "$home") XDG_CONFIG_HOME=$(printf %q "$config") TERM=tmux-256color \\
  ${launch_environment[*]+$(printf '%q ' "${launch_environment[@]}")}\\
  bash -c 'echo \$\$ >"\$0"; ${file_limit:+ulimit -f $file_limit;} ${memory_limit:+ulimit -v $memory_limit;} exec "\$@"' \\
  $(printf %q "$base.pid") $(printf %q "$program") \\
  "\${arguments[@]}" 2>$(printf %q "$base.stderr")
echo \$? >$(printf %q "$base.status")
EOF
  tm new-session -d -s "$session" -x 100 -y 30 "bash $(printf %q "$base.run"); exec sleep 600"
  pane=$session:0
  for _ in $(seq 100); do
    [ -s "$base.pid" ] && break
    sleep 0.02
  done
}
pid_of() { cat "$work/$1.pid" 2>/dev/null; }

# Waits up to $2 seconds (10) for the session's program to end; its status
# or "none".
status_of() {
  local session=$1 tries=$((${2:-10} * 20))
  for _ in $(seq "$tries"); do
    [ -s "$work/$session.status" ] && break
    sleep 0.05
  done
  cat "$work/$session.status" 2>/dev/null || echo none
}

# Alt+X and Enter on "Ok" of the confirmation.
confirm_exit() {
  send_bytes 1b 78
  wait_for "Exit ZT/DOS?" || problem "no exit confirmation in $pane"
  send_bytes 0d
}
page_down() {
  local n
  for n in $(seq "$1"); do send_bytes 1b 5b 36 7e; done
}
# The number of the line on top of the view on top, from its status line.
top_line() { screen | sed -n 3p | grep -o '[0-9]*#' | head -1 | tr -d '#'; }
# Waits for the status line of the view on top to name FILE.
wait_view() { wait_for "Bytes  $1" || problem "no view of $1 in $pane"; }

# Sanitizer and crash reports in what the sessions printed.
check_reports() {
  local f
  for f in "$work"/*.stderr; do
    [ -f "$f" ] || continue
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation' "$f"; then
      problem "a report in $(basename "$f"): $(grep -m1 -E 'Sanitizer|runtime error|Segmentation' "$f")"
    fi
    rm -f "$f"
  done
}

millis() { echo $(($(date +%s%N) / 1000000)); }
now_us() { echo "${EPOCHREALTIME/./}"; }

# keyed check FILE: "N records" when FILE is a whole keyed-string file
# (signature, count, exactly that many pairs, nothing after them).
# keyed get FILE KEYFILE: the value under the key held in KEYFILE.
# keyed keys FILE: every key, each followed by a NUL.
keyed() {
  perl -e '
    my ($what, $file, $keyfile) = @ARGV;
    open(my $h, "<:raw", $file) or do { print "missing\n"; exit 1 };
    local $/; my $b = <$h>;
    substr($b, 0, 6) eq "VERIRU" or do { print "no signature\n"; exit 1 };
    my $n = unpack("v", substr($b, 6, 2)); my $p = 8; my @pairs;
    for my $i (1 .. $n) {
      my @texts;
      for (1, 2) {
        $p + 2 <= length($b) or do { print "cut in pair $i\n"; exit 1 };
        my $l = unpack("v", substr($b, $p, 2)); $p += 2;
        ($l > 0 && $p + $l <= length($b) && substr($b, $p + $l - 1, 1) eq "\0")
          or do { print "bad text in pair $i\n"; exit 1 };
        push @texts, substr($b, $p, $l - 1); $p += $l;
      }
      push @pairs, [@texts];
    }
    $p == length($b) or do { print "bytes after the pairs\n"; exit 1 };
    if ($what eq "check") { print scalar(@pairs), " records\n"; exit 0 }
    if ($what eq "keys") { print map { "$_->[0]\0" } @pairs; exit 0 }
    open(my $k, "<:raw", $keyfile) or exit 1; my $key = <$k>;
    for (@pairs) { if ($_->[0] eq $key) { print $_->[1]; exit 0 } }
    exit 1;
  ' "$@"
}
# The value ztenv.dat in $data holds under KEY.
place_of() {
  printf '%s' "$1" >"$work/key"
  keyed get "$data/ztenv.dat" "$work/key"
}
# The record of line LINE of FILE on top of a text view.
record_of_line() { echo "0,0,$(head -n $(($2 - 1)) "$1" | wc -c)"; }
settings_valid() {
  [ "$(head -c 6 "$1" 2>/dev/null)" = VOVEVE ] && [ "$(stat -c %s "$1")" = 108 ]
}
# Entries of a directory other than those named.
stray_entries() {
  local directory=$1
  shift
  local entry name known n
  for entry in "$directory"/.* "$directory"/*; do
    name=$(basename "$entry")
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    [ "$name" = . ] || [ "$name" = .. ] && continue
    known=0
    for n in "$@"; do [ "$name" = "$n" ] && known=1; done
    [ "$known" = 0 ] && printf '%s ' "$name"
  done
}

# ---- rows --------------------------------------------------------------

# Two ztd on one data directory, each viewing a file of its own and one
# they share, ending in either order: the places of both runs are kept,
# the shared file's from the run that ended last.
row_two_runs() {
  local saw=""
  for order in AB BA; do
    fresh_home "two-$order"
    seq 1 400 >"$files/shared.txt"
    seq 1001 1400 >"$files/a.txt"
    seq 2001 2400 >"$files/b.txt"
    local -A top=()
    local run own pages
    for run in A B; do
      own=$([ $run = A ] && echo a.txt || echo b.txt)
      pages=$([ $run = A ] && echo 1 || echo 2)
      launch "$run-$order" "$files" shared.txt "$own"
      wait_view "$files/shared.txt"
      page_down "$pages"
      wait_for ! "     1#" || problem "$run did not page down"
      top[$run-shared]=$(top_line)
      send_bytes 1b 6d  # Alt+M, the next file in the view
      wait_view "$files/$own"
      page_down "$pages"
      wait_for ! "     1#" || problem "$run did not page down in $own"
      top[$run-own]=$(top_line)
    done
    local first=${order:0:1} last=${order:1:1}
    pane=$first-$order:0
    confirm_exit
    [ "$(status_of "$first-$order")" = 0 ] || problem "$first ($order) did not end with 0"
    pane=$last-$order:0
    confirm_exit
    [ "$(status_of "$last-$order")" = 0 ] || problem "$last ($order) did not end with 0"

    local valid
    valid=$(keyed check "$data/ztenv.dat") || problem "ztenv.dat after $order: $valid"
    settings_valid "$data/ztcfgd.dat" || problem "ztcfgd.dat after $order is not a settings file"
    local a b s
    a=$(place_of "$files/a.txt")
    b=$(place_of "$files/b.txt")
    s=$(place_of "$files/shared.txt")
    [ "$a" = "$(record_of_line "$files/a.txt" "${top[A-own]}")" ] ||
      problem "$order: a.txt, viewed by A only, holds '$a', not line ${top[A-own]}"
    [ "$b" = "$(record_of_line "$files/b.txt" "${top[B-own]}")" ] ||
      problem "$order: b.txt, viewed by B only, holds '$b', not line ${top[B-own]}"
    [ "$s" = "$(record_of_line "$files/shared.txt" "${top[$last-shared]}")" ] ||
      problem "$order: shared.txt holds '$s', not line ${top[$last-shared]} of $last, which ended last"
    place_of DEFAULT_PATH >/dev/null || problem "$order: no DEFAULT_PATH"
    saw+="$order: $valid, a.txt '$a', b.txt '$b', shared.txt '$s' ($last's); "
    tm kill-session -t "A-$order"
    tm kill-session -t "B-$order"
  done
  check_reports
  verdict two_runs "${saw%; }"
}

# The data files are symbolic links into a dotfiles directory: written
# through to their targets, the links left as they were.  A link that
# leads nowhere, to itself or to a directory is refused with a message.
row_symlink() {
  local saw=""
  fresh_home links
  printf 'first\n' >"$files/first.txt"
  printf 'second\n' >"$files/second.txt"
  launch links-make "$files" first.txt
  wait_view "$files/first.txt"
  confirm_exit
  status_of links-make >/dev/null
  local dotfiles="$work/links/dotfiles" name
  mkdir -p "$dotfiles"
  for name in ztenv.dat ztcfgd.dat ZODEZODE.CFG; do
    mv "$data/$name" "$dotfiles/$name"
    ln -s "../../../dotfiles/$name" "$data/$name"
  done
  launch links "$files" second.txt
  wait_view "$files/second.txt"
  confirm_exit
  [ "$(status_of links)" = 0 ] || problem "the run over links did not end with 0"
  screen | grep -q "Warning" && problem "a warning over good links: $(screen | grep "Can't")"
  for name in ztenv.dat ztcfgd.dat ZODEZODE.CFG; do
    [ -L "$data/$name" ] && [ "$(readlink "$data/$name")" = "../../../dotfiles/$name" ] ||
      problem "$name is no longer the link it was"
  done
  [ "$(place_of "$files/second.txt")" = 0,0,0 ] ||
    problem "the target of ztenv.dat does not hold the file viewed"
  local stray
  stray="$(stray_entries "$data" ztenv.dat ztcfgd.dat ZODEZODE.CFG)$(stray_entries "$dotfiles" ztenv.dat ztcfgd.dat ZODEZODE.CFG)"
  [ -z "$stray" ] || problem "left behind: $stray"
  saw+="over links: $(find "$data" -maxdepth 1 -type l | wc -l) links after Exit,"
  saw+=" the target of ztenv.dat $(keyed check "$dotfiles/ztenv.dat"); "

  local kind
  for kind in dangling loop directory; do
    rm -f "$data/ztenv.dat"
    case $kind in
      dangling) ln -s ../../../dotfiles/nothing "$data/ztenv.dat" ;;
      loop) ln -s ztenv.dat "$data/ztenv.dat" ;;
      directory) mkdir -p "$dotfiles/adir" && ln -s ../../../dotfiles/adir "$data/ztenv.dat" ;;
    esac
    local link
    link=$(readlink "$data/ztenv.dat")
    launch "links-$kind" "$files" second.txt
    wait_view "$files/second.txt"
    confirm_exit
    local message=""
    if wait_for "ztenv.dat"; then
      message=$(screen | grep -o "Can't[^║]*ztenv.dat[^║]*" | sed 's/ *$//' | head -1)
      send_bytes 0d
    fi
    [ -n "$message" ] || problem "no message for a $kind link"
    [ "$(status_of "links-$kind")" = 0 ] || problem "the run over a $kind link did not end with 0"
    [ -L "$data/ztenv.dat" ] && [ "$(readlink "$data/ztenv.dat")" = "$link" ] ||
      problem "the $kind link was replaced"
    [ -e "$dotfiles/nothing" ] && problem "the dangling link's target was made"
    [ -z "$(ls -A "$dotfiles/adir" 2>/dev/null)" ] || problem "something was written in the directory"
    stray=$(stray_entries "$data" ztenv.dat ztcfgd.dat ZODEZODE.CFG)
    [ -z "$stray" ] || problem "left behind after the $kind link: $stray"
    saw+="$kind: '$message'; "
  done
  check_reports
  verdict symlink "${saw%; }"
}

# The data directory cannot take the files at Exit: one message box, the
# old files as they were byte for byte, status 0.  HOW is "tmpfs" (the
# data directory on a full file system) or "ulimit" (a file-size limit of
# 0); the saw text goes to $saw.
files_refused_at_exit() {
  local how=$1
  printf 'viewed\n' >"$files/viewed.txt"
  # Old files from an earlier run, kept aside to compare with.
  launch "full-$how-old" "$files" viewed.txt
  wait_view "$files/viewed.txt"
  confirm_exit
  status_of "full-$how-old" >/dev/null
  local old="$work/full-$how/old"
  mkdir -p "$old"
  cp -a "$data/." "$old/"
  printf 'another\n' >"$files/another.txt"
  if [ "$how" = tmpfs ]; then
    dd if=/dev/zero of="$config/filler" bs=4k 2>/dev/null
  else
    file_limit=0
  fi
  launch "full-$how" "$files" another.txt
  file_limit=
  wait_view "$files/another.txt"
  confirm_exit
  # Each box is answered; one that follows it is counted too.
  local boxes=0 message=""
  wait_for "Warning"
  while [ $boxes -lt 4 ] && screen | grep -q "Warning"; do
    boxes=$((boxes + 1))
    message+=$(screen | grep -o "Can't[^║]*" | sed 's/ *$//' | tr '\n' ' ')
    send_bytes 0d
    sleep 0.5
  done
  local status name stray
  status=$(status_of "full-$how")
  [ "$status" = 0 ] || problem "ended with status $status"
  [ $boxes = 1 ] || problem "$boxes message boxes"
  [ -n "$message" ] || problem "the message names no file"
  for name in ztenv.dat ztcfgd.dat ZODEZODE.CFG; do
    cmp -s "$data/$name" "$old/$name" || problem "$name changed or went"
  done
  stray=$(stray_entries "$data" ztenv.dat ztcfgd.dat ZODEZODE.CFG)
  [ -z "$stray" ] || problem "left behind: $stray"
  saw="status $status, $boxes box: '${message% }'"
  check_reports
}

# The data directory on a full file system: a tmpfs of 128 KB, filled.
row_disk_full() {
  fresh_home full-tmpfs
  mkdir -p "$config"
  if ! mount -t tmpfs -o size=128k tmpfs "$config" 2>/dev/null; then
    skip disk_full "mounting a tmpfs needs root, and this machine refused it"
    return
  fi
  mounts+=("$config")
  local saw
  files_refused_at_exit tmpfs
  umount "$config"
  unset 'mounts[-1]'
  verdict disk_full "$saw"
}

# The data files over the file-size limit (ulimit -f 0), which raises
# SIGXFSZ at the first byte past it.
row_size_limit() {
  fresh_home full-ulimit
  local saw
  files_refused_at_exit ulimit
  verdict size_limit "$saw"
}

# kill -9 at a random moment of the saves at Exit: each data file is then
# the old one or the new one, whole.  A clean end first times the saves:
# from Exit's Enter to the last file replaced; the kills fall anywhere in
# that span and a little after it.
row_kill_at_exit() {
  local rounds=100
  short && rounds=12
  fresh_home kill
  seq 1 3000 >"$files/lines.txt"
  # The old files: the view's place one page down.  The new: two pages.
  launch kill-old "$files" lines.txt
  wait_view "$files/lines.txt"
  page_down 1
  wait_for ! "     1#"
  confirm_exit
  status_of kill-old >/dev/null
  local old="$work/kill/old" new="$work/kill/new"
  mkdir -p "$old" "$new"
  # Old settings and colours that a run writes back otherwise: the guides'
  # switch as 2 (read as on, written as 1), bytes after the colours.
  printf '\2' | dd of="$data/ztcfgd.dat" bs=1 seek=20 conv=notrunc 2>/dev/null
  printf 'more' >>"$data/ZODEZODE.CFG"
  cp -a "$data/." "$old/"
  launch kill-new "$files" lines.txt
  wait_view "$files/lines.txt"
  page_down 2
  wait_for ! "     1#"
  send_bytes 1b 78
  wait_for "Exit ZT/DOS?"
  touch "$work/kill/before"
  local started span name
  send_bytes 0d
  started=$(now_us)
  until [ "$data/ZODEZODE.CFG" -nt "$work/kill/before" ] || [ $(($(now_us) - started)) -gt 2000000 ]; do :; done
  span=$(($(now_us) - started))
  status_of kill-new >/dev/null
  cp -a "$data/." "$new/"
  for name in ztenv.dat ztcfgd.dat ZODEZODE.CFG; do
    cmp -s "$old/$name" "$new/$name" && problem "the old and new $name are the same"
  done

  local round delay deadline pid left=0 kind
  local -A seen=()
  for round in $(seq "$rounds"); do
    # The old files again; what an earlier kill left beside them stays.
    cp -a "$old/." "$data/"
    launch kill-$round "$files" lines.txt
    wait_view "$files/lines.txt"
    page_down 2
    wait_for ! "     1#"
    send_bytes 1b 78
    wait_for "Exit ZT/DOS?" || problem "round $round: no confirmation"
    pid=$(pid_of kill-$round)
    delay=$(((RANDOM * 32768 + RANDOM) % (span * 5 / 4 + 1)))
    send_bytes 0d
    deadline=$(($(now_us) + delay))
    while [ "$(now_us)" -lt $deadline ]; do :; done
    kill -KILL "$pid" 2>/dev/null
    status_of kill-$round >/dev/null
    local state=""
    for name in ztenv.dat ztcfgd.dat ZODEZODE.CFG; do
      if cmp -s "$data/$name" "$new/$name"; then
        kind=new
      elif cmp -s "$data/$name" "$old/$name"; then
        kind=old
      else
        kind=torn
        problem "round $round (kill after $delay us): $name is neither the old nor the new file" \
          "($(stat -c %s "$data/$name" 2>/dev/null || echo missing) bytes)"
      fi
      state+="$kind "
    done
    seen[${state% }]=$((${seen[${state% }]:-0} + 1))
    [ -n "$(stray_entries "$data" ztenv.dat ztcfgd.dat ZODEZODE.CFG)" ] && left=$((left + 1))
    tm kill-session -t kill-$round
  done
  # A clean end removes what the killed runs left.
  launch kill-last "$files" lines.txt
  wait_view "$files/lines.txt"
  confirm_exit
  status_of kill-last >/dev/null
  local stray
  stray=$(stray_entries "$data" ztenv.dat ztcfgd.dat ZODEZODE.CFG)
  [ -z "$stray" ] || problem "left after a clean end: $stray"
  local tally=""
  for kind in "${!seen[@]}"; do tally+="${seen[$kind]} '$kind', "; done
  check_reports
  verdict kill_at_exit "$rounds kills within $((span * 5 / 4)) us of Exit's Enter (the saves" \
    "end after $span us); ztenv.dat, ztcfgd.dat, ZODEZODE.CFG were ${tally%, };" \
    "$left rounds found a temporary file after the kill, none was left after a clean end"
}

# Many files on the command line: the first view within 2 s; Next from it
# round to the last file; the Window menu scrolled to its end, where "More
# windows..." finds any file by part of its name; views opened until the
# command table's room is used, then refused with a message; memory
# bounded; and Exit keeps a record for every file.
row_many_files() {
  local count=5000
  fresh_home many
  local i names=()
  for i in $(seq -w 1 $count); do
    echo "file $i" >"$files/f$i.txt"
    names+=("f$i.txt")
  done
  local started ready
  started=$(millis)
  launch many "$files" "${names[@]}"
  wait_view "$files/f0001.txt"
  ready=$(($(millis) - started))
  [ $ready -le 2000 ] || problem "the first view came after $ready ms"
  local pid rss_start
  pid=$(pid_of many)
  rss_start=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  send_bytes 1b 6d  # Alt+M, Next: round to the last
  wait_view "$files/f$count.txt"
  send_bytes 1b 77  # Alt+W
  wait_for "f0002.txt" || problem "the Window menu does not open"
  send_bytes 1b 5b 46  # End
  wait_for "More windows..." || problem "the Window menu has no More windows... at its end"
  send_bytes 0d
  wait_for "More Windows" || problem "More windows... shows no dialog"
  local listed
  listed=$(screen | grep -o "[0-9]* of $count names shown")
  tm send-keys -t "$pane" -l "f4321"
  wait_for "1 of 1 names shown" || problem "the dialog does not narrow to one name"
  send_bytes 0d
  wait_view "$files/f4321.txt"
  # Views from the Window menu, until one is refused.
  local views=2 refused="" rss_before
  rss_before=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  for i in $(seq 2 40); do
    send_bytes 1b 77
    send_bytes 1b 5b 48  # Home
    wait_for "f0002.txt" || break
    local k
    for k in $(seq "$i"); do send_bytes 1b 5b 42; done
    send_bytes 0d
    # A view past the first dozen may open where its title is off the
    # screen: each choice either opens one or is refused in a box.
    sleep 0.3
    if ! screen | grep -q "Too many"; then
      views=$((views + 1))
      continue
    fi
    refused=$(screen | grep -o "Too many windows[^║]*" | sed 's/ *$//')
    send_bytes 0d
    break
  done
  [ -n "$refused" ] || problem "no view was refused after $views views"
  screen | grep -q "Fatal" && problem "a fatal error: $(screen | grep -A2 Fatal)"
  local rss_views per_view
  rss_views=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  per_view=$(((rss_views - rss_before) / (views > 2 ? views - 2 : 1)))
  [ $((rss_views / 1024)) -le 256 ] || problem "resident size $((rss_views / 1024)) MB"
  local exit_started took
  send_bytes 1b 78
  wait_for "Exit ZT/DOS?" || problem "no exit confirmation"
  exit_started=$(millis)
  send_bytes 0d
  [ "$(status_of many 20)" = 0 ] || problem "did not end with status 0"
  took=$(($(millis) - exit_started))
  [ $took -le 2000 ] || problem "Exit took $took ms"
  local records missing=0
  records=$(keyed check "$data/ztenv.dat") || problem "ztenv.dat: $records"
  keyed keys "$data/ztenv.dat" | tr '\0' '\n' | sort >"$work/many.keys"
  missing=$(printf "$files/%s\n" "${names[@]}" | sort | comm -23 - "$work/many.keys" | wc -l)
  [ "$missing" = 0 ] || problem "$missing of the $count files have no record"
  check_reports
  verdict many_files "$count files: first view after $ready ms, resident $((rss_start / 1024)) MB;" \
    "More windows... lists ${listed:-nothing}; $views views, then '$refused';" \
    "resident $((rss_before / 1024)) MB before $((views - 2)) more views, $((rss_views / 1024)) MB" \
    "after ($per_view kB a view);" \
    "Exit in $took ms, ztenv.dat $records"
}

# A path of 4000 bytes and a name holding every byte from 1 to 255 but
# '/': viewed, kept in ztenv.dat exactly, and reopened from it.
row_odd_names() {
  fresh_home odd
  local long="$files/long" part
  part=$(printf 'd%.0s' $(seq 99))
  while [ $((${#long} + 101)) -lt 4000 ]; do long+="/$part"; done
  mkdir -p "$long"
  local stem=$((4000 - ${#long} - 1 - 4))
  long+="/$(printf 'f%.0s' $(seq "$stem")).txt"
  printf 'the long path\n' >"$long"
  local odd="$files/"
  odd+=$(perl -e 'print map { chr } grep { $_ != 47 } 1 .. 255')
  printf 'the odd name\n' >"$odd" || problem "the odd name cannot be made here"
  [ ${#long} = 4000 ] || problem "the long path is ${#long} bytes"

  # The status line shows each name from its start, as far as it goes, a
  # control character as its glyph.
  launch odd "$files" "$long" "$odd"
  wait_for "the long path" || problem "the long path's file is not shown"
  screen | sed -n 3p | grep -qF "$files/long/ddd" || problem "the status line lacks the long path"
  send_bytes 1b 6d  # Alt+M
  wait_for "the odd name" || problem "the odd name's file is not shown"
  screen | sed -n 3p | grep -qF "$files/☺☻♥♦♣♠•◘○◙♂♀♪♫☼►" ||
    problem "the status line does not show the odd name's first bytes as glyphs"
  confirm_exit
  [ "$(status_of odd)" = 0 ] || problem "the first run did not end with 0"
  local a b
  a=$(place_of "$long") || problem "ztenv.dat holds no record under the long path"
  b=$(place_of "$odd") || problem "ztenv.dat holds no record under the odd name"

  launch odd-again "$files"
  wait_for "the long path" || wait_for "the odd name" || problem "nothing reopened"
  local first
  first=$(screen | grep -o "the long path\|the odd name" | head -1)
  send_bytes 1b 6d
  if [ "$first" = "the long path" ]; then
    wait_for "the odd name" || problem "the odd name did not reopen"
  else
    wait_for "the long path" || problem "the long path did not reopen"
  fi
  confirm_exit
  [ "$(status_of odd-again)" = 0 ] || problem "the second run did not end with 0"
  place_of "$long" >/dev/null || problem "the long path's record went after reopening"
  place_of "$odd" >/dev/null || problem "the odd name's record went after reopening"
  check_reports
  verdict odd_names "a ${#long}-byte path ('$a') and a name of bytes 1-255 but '/' ('$b')," \
    "both reopened from ztenv.dat ($(keyed check "$data/ztenv.dat"))"
}

# The text rows of the view on top (a 100 x 30 pane, one view), without
# the frame and the scroll bar.
view_rows() { screen | sed -n '4,29p' | sed 's/^.//; s/.$//; s/ *$//'; }
# Line K of the numbered files below.
numbered_line() { printf '%010d the line of this number' "$1"; }
# Problems with rows of the view that are not the file's lines: each row
# from line TOP on must be its line, or the start of LAST, the file's last
# line when it was cut in the middle; the rows end at line LAST.  Sets
# $shown to the last line shown.
check_numbered_rows() {
  local last=$2 line=$1 text
  shown=0
  while IFS= read -r text; do
    [ -z "$text" ] && break
    if [ "$text" != "$(numbered_line "$line")" ] &&
      ! { [ "$line" = "$last" ] && [[ "$(numbered_line "$line")" == "$text"* ]]; }; then
      problem "line $line shows '$text'"
    fi
    shown=$line
    line=$((line + 1))
  done < <(view_rows)
  [ "$shown" = "$last" ] || problem "the last row shown is line $shown, not $last"
}

# Whether PROGRAM is a sanitizer build, whose shadow memory takes more
# address space than any limit below leaves.
sanitized() { grep -q __asan_init "$program"; }

# End on a 10 GB file (short: 256 MB of short lines) with the address
# space limited to 512 MB: the scan ends with the last line of the file on
# the last row, or with a clear message; never a crash.
row_memory_limit() {
  if sanitized; then
    skip memory_limit "a sanitizer build cannot start under a limit of its address space"
    return
  fi
  fresh_home memory
  local name=$huge wait=180
  if short; then
    name="$files/short-lines.txt"
    yes 'a short line of text' | head -c 256M >"$name"
    wait=30
  elif [ ! -f "$name" ]; then
    skip memory_limit "no 10 GB file at $name (bench/run makes one; --huge names another)"
    return
  fi
  memory_limit=524288
  launch memory "$files" "$name"
  memory_limit=
  wait_view "$name"
  local pid started took
  pid=$(pid_of memory)
  started=$(millis)
  send_bytes 1b 5b 46  # End
  wait_for "Scanning"
  local tries
  for tries in $(seq $((wait / 10))); do wait_for ! "Scanning" && break; done
  took=$(($(millis) - started))
  screen | grep -q "Scanning" && problem "End did not end within $wait s"
  local peak rss first
  first=$(top_line)
  peak=$(awk '/VmPeak/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  local message last_row last_line
  message=$(screen | grep -oE "(Fatal Error|Warning|Out of|DS[0-9A-Z]+:|Can't)[^║]*" | head -1)
  if [ -n "$message" ]; then
    answer_boxes
  else
    last_row=$(view_rows | grep -v '^$' | tail -1)
    last_line=$(tail -c 4096 "$name" | tail -n 1)
    [[ "$last_line" == "$last_row"* ]] && [ -n "$last_row" ] ||
      problem "the last row '$last_row' is not the file's last line"
    confirm_exit
  fi
  local status
  status=$(status_of memory)
  if [ -n "$message" ]; then
    [ "$status" = 1 ] || problem "ended with status $status after '$message'"
  else
    [ "$status" = 0 ] || problem "ended with status $status"
  fi
  check_restored memory
  check_reports
  verdict memory_limit "ulimit -v 512 MB, End on $(($(stat -c %s "$name") >> 20)) MB:" \
    "${message:-the last line shown, line ${first:-?} on top,} after $took ms, address space at most $((peak / 1024)) MB," \
    "resident $((rss / 1024)) MB; status $status"
}

# One random event of the soak, sent to $pane; counted in $sent.  Keys of
# a view, Alt+letter commands that toggle a setting or change the view's
# file, SGR mouse reports inside the view (presses, releases and the
# wheel, none on the menu bar or a frame, where a click could close a
# view, minimise it or reach Exit) and resizes.  Nothing ends the program,
# stops it (Ctrl+Z), closes, moves or layers a view, or opens a window.
# No lone Esc is sent: one read together with the bytes after it, while
# the program is busy, is an Alt with them (Esc then k, Alt+K, Close).
soak_keys=(1b5b41 1b5b42 1b5b43 1b5b44 1b5b357e 1b5b367e 1b5b48 1b5b46 1b5b313b3544
  1b5b313b3543 6a 6b 62 20 67 47)
soak_toggles=(68 72 67 6d 75)  # Alt+H, R, G, M, U
soak_event() {
  local kind=$((RANDOM % 10))
  if [ $kind -lt 5 ]; then
    local key=${soak_keys[RANDOM % ${#soak_keys[@]}]}
    local bytes
    read -ra bytes <<<"$(sed 's/../& /g' <<<"$key")"
    send_bytes "${bytes[@]}"
    sent[key]=$((sent[key] + 1))
  elif [ $kind -lt 7 ]; then
    local x=$((3 + RANDOM % (columns - 6))) y=$((5 + RANDOM % (lines - 8)))
    local button=$(((RANDOM % 3 == 0) ? 64 + RANDOM % 2 : 0))
    tm send-keys -t "$pane" -l $'\e'"[<$button;$x;${y}M"
    [ $button = 0 ] && tm send-keys -t "$pane" -l $'\e'"[<0;$x;${y}m"
    sent[mouse]=$((sent[mouse] + 1))
  elif [ $kind -lt 9 ]; then
    send_bytes 1b "${soak_toggles[RANDOM % ${#soak_toggles[@]}]}"
    sent[alt]=$((sent[alt] + 1))
  else
    columns=$((80 + RANDOM % 61)) lines=$((24 + RANDOM % 27))
    tm resize-window -t "$session" -x $columns -y $lines
    sent[resize]=$((sent[resize] + 1))
  fi
}
# The heartbeat: F1's box shown, then closed by Esc, each within 1 s.  A
# scan the burst started (End, a jump, Wrap on a large file) takes only
# Esc and drops the other keys: F1 is sent again every 250 ms, and while
# a scan's progress window shows, Esc must close it within 1 s, after
# which F1 has its second right away.  Sets $answer to the slowest step.
heartbeat() {
  local t0 now next=0 took shown=no
  answer=0
  t0=$(millis)
  while now=$(millis) && [ $((now - t0)) -le 1000 ]; do
    if [ "$now" -ge $next ]; then
      send_bytes 1b 4f 50  # F1
      next=$((now + 250))
    fi
    if screen | grep -qF "Keys and Menus"; then
      shown=yes
      break
    fi
    if screen | grep -qF "Scanning"; then
      now=$(millis)
      send_bytes 1b
      wait_within 1000 ! "Scanning" || problem "beat $beats: Esc did not stop a scan within 1 s"
      took=$(($(millis) - now))
      [ $took -gt $answer ] && answer=$took
      stops=$((stops + 1))
      t0=$(millis) next=0
    fi
    sleep 0.02
  done
  took=$(($(millis) - t0))
  [ $took -gt $answer ] && answer=$took
  if [ $shown = no ]; then
    problem "beat $beats: F1 not answered within 1 s"
    return
  fi
  t0=$(millis)
  send_bytes 1b
  wait_within 1000 ! "Keys and Menus" || problem "beat $beats: Esc did not close F1's box within 1 s"
  took=$(($(millis) - t0))
  [ $took -gt $answer ] && answer=$took
}
# wait_within MS [!] TEXT: wait_for with a limit in milliseconds.
wait_within() {
  local limit=$1 absent=0 deadline
  shift
  [ "$1" = "!" ] && { absent=1; shift; }
  deadline=$(($(millis) + limit))
  while [ "$(millis)" -le $deadline ]; do
    if screen | grep -qF -- "$1"; then
      [ $absent = 0 ] && return 0
    else
      [ $absent = 1 ] && return 0
    fi
    sleep 0.02
  done
  return 1
}

# A soak: random keys, mouse reports, resizes and Alt+letter commands for
# 10 minutes (short: 20 s) on the sanitizer build, over a file that grows
# while it runs, a binary and a 1 GB log (short: 64 MB).  Between bursts
# of 20 events a heartbeat must be answered within 1 s at each step; the
# resident size, sampled at each, must stay within 16 MB and a tenth
# of the largest seen in the first minute (short: the first 10 s).  The
# sanitizer's quarantine of freed memory is kept to 8 MB, so that it does
# not grow the resident size by its own 256.  At the end Exit, status 0,
# the terminal restored, no sanitizer report.
row_soak() {
  local duration=600 settle=60
  short && duration=20 settle=10
  local soaked=$program how="the sanitizer build"
  if ! sanitized; then
    if [ -x "$root/build-asan/shell/ztd/main/ztd" ]; then
      soaked=$(realpath "$root/build-asan/shell/ztd/main/ztd")
    else
      how="the normal build (no sanitizer build in $root/build-asan)"
    fi
  fi
  fresh_home soak
  local log=$files/service.log
  local bench_log=${huge%/*}/search-1024.log
  if ! short && [ -f "$bench_log" ]; then
    log=$bench_log
  else
    yes '1700000000 host service[42]: a request served in 12 ms from the cache' |
      head -c "$(short && echo 64M || echo 1G)" >"$log"
  fi
  cp "$soaked" "$files/binary"
  seq 1 1000 >"$files/growing.txt"
  (
    n=1000
    while :; do
      n=$((n + 1))
      echo "line $n appended while the soak runs" >>"$files/growing.txt"
      sleep 0.01
    done
  ) &
  local appender=$!
  local saved=$program
  program=$soaked
  launch_environment=("ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=8")
  local session=soak
  launch soak "$files" growing.txt binary "$log"
  launch_environment=()
  program=$saved
  wait_view "$files/growing.txt"
  local pid
  pid=$(pid_of soak)
  local columns=100 lines=30
  local -A sent=([key]=0 [mouse]=0 [alt]=0 [resize]=0)
  local started beats=0 slowest=0 rss settled=0 largest=0 i answer stops=0
  started=$(millis)
  while [ $(($(millis) - started)) -lt $((duration * 1000)) ]; do
    for i in $(seq 20); do soak_event; done
    heartbeat
    [ $answer -gt $slowest ] && slowest=$answer
    beats=$((beats + 1))
    kill -0 "$pid" 2>/dev/null || {
      problem "the program ended during the soak"
      break
    }
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    if [ $(($(millis) - started)) -lt $((settle * 1000)) ]; then
      [ "$rss" -gt "$settled" ] && settled=$rss
    else
      [ "$rss" -gt "$largest" ] && largest=$rss
    fi
  done
  kill "$appender"
  wait "$appender" 2>/dev/null
  local allowed=$((settled + settled / 10 + 16384))
  [ "$largest" -le "$allowed" ] ||
    problem "resident $((largest / 1024)) MB after the first $settle s, over $((allowed / 1024)) MB"
  tm resize-window -t soak -x 100 -y 30
  confirm_exit
  local status
  status=$(status_of soak 30)
  [ "$status" = 0 ] || problem "ended with status $status"
  check_restored soak
  check_reports
  verdict soak "$how, seed $seed, $((duration)) s: ${sent[key]} keys, ${sent[mouse]} mouse" \
    "reports, ${sent[alt]} Alt+letter commands, ${sent[resize]} resizes; $beats heartbeats" \
    "($stops scans stopped by Esc on the way), the slowest step answered in $slowest ms; resident at most $((settled / 1024)) MB in the first" \
    "$settle s, $((largest / 1024)) MB after (allowed $((allowed / 1024)) MB); status $status"
}

# A read error while End scans the file.  Where the kernel has the device
# mapper, its error target would give one; elsewhere the file is cut short
# under the scan: numbered lines, then a hole that takes the scan a while,
# cut back into the lines while End reads the hole.  The view then ends at
# the last line left, every row the file's own, and the program answers.
row_read_error() {
  local lines=1000000 hole=4096
  short && lines=300000 hole=1024
  fresh_home read-error
  local how="the file cut short under the scan"
  dmsetup targets 2>/dev/null | grep -q '^error' ||
    how+=" (no device mapper in this kernel for an error target)"
  local name="$files/numbered.txt"
  perl -e 'printf "%010d the line of this number\n", $_ for 1 .. $ARGV[0]' "$lines" >"$name"
  local line_bytes=35
  truncate -s "$((lines * line_bytes + hole * 1048576))" "$name"
  printf 'after the hole\n' >>"$name"
  # The cut: in the second half of the lines, inside a line or after one.
  local cut_line=$((lines / 2 + (RANDOM * 32768 + RANDOM) % (lines / 2)))
  local inside=$((RANDOM % line_bytes))
  local cut=$(((cut_line - 1) * line_bytes + inside)) last=$((inside > 0 ? cut_line : cut_line - 1))
  launch read-error "$files" numbered.txt
  wait_view "$name"
  send_bytes 1b 5b 46  # End
  wait_for "Scanning" || problem "End shows no scan"
  # A scan that ended before the cut would leave the hole's line on the
  # last page, which the rows below would not match.
  truncate -s "$cut" "$name"
  wait_for ! "Scanning" || problem "the scan did not end"
  sleep 0.3
  local first
  first=$(top_line)
  check_numbered_rows "${first:-0}" "$last"
  local end_rows=$shown
  screen | grep -q "Can't read" && problem "a message for a file that only got shorter"
  send_bytes 1b 5b 48  # Home
  wait_for "     1#" || problem "Home after the cut does not answer"
  check_numbered_rows 1 26
  confirm_exit
  local status
  status=$(status_of read-error)
  [ "$status" = 0 ] || problem "ended with status $status"
  check_reports
  verdict read_error "$how: cut to $cut bytes (line $cut_line, $inside bytes in) while" \
    "End scanned a ${hole} MB hole after $lines lines;" \
    "End then shows lines $first to $end_rows, each the file's own; status $status"
}

# Answers every message box the pane shows, one after another, until none
# is left; $boxes gets the messages in order, each followed by " | ".
answer_boxes() {
  boxes=""
  local n
  for n in $(seq 8); do
    screen | grep -qE "Warning|Fatal Error" || break
    boxes+="$(screen | grep -oE "(Can't|Bad file name|TEMP environment|DS[0-9A-Z]+:|Out of)[^║]*" |
      sed 's/ *$//' | head -1) | "
    send_bytes 0d
    sleep 0.3
  done
}
# Problems when the session's terminal is not as it was before ztd.
check_restored() {
  [ "$(tm display-message -p -t "$pane" '#{alternate_on}')" = 0 ] ||
    problem "$1: the alternate screen is still on"
  [ "$(tm display-message -p -t "$pane" '#{cursor_flag}')" = 1 ] ||
    problem "$1: the cursor is still hidden"
}

# The temporary directory, where the virtual memory keeps its scratch
# file, missing, read-only (a tmpfs mounted so) or full (a tmpfs of 1 MB)
# while End indexes a file of 400 million empty lines, whose line starts
# need more than the memory region holds.  Missing or read-only, the
# scratch file cannot be made at start-up: its three messages, then the
# end.  Full, the paging out fails: the fatal message of the virtual
# memory.  Each ends with status 1, the terminal restored, no core.
row_tmpdir() {
  fresh_home tmpdir
  local saw="" how dir expected
  printf 'viewed\n' >"$files/small.txt"
  head -c 400M /dev/zero | tr '\0' '\n' >"$files/feeds.txt"
  for how in missing read-only full; do
    dir="$work/tmpdir/$how"
    case $how in
      missing) ;;
      read-only | full)
        mkdir -p "$dir"
        local options=ro,size=64k
        [ $how = full ] && options=size=1m
        if ! mount -t tmpfs -o "$options" tmpfs "$dir" 2>/dev/null; then
          saw+="$how: not tried (mounting a tmpfs was refused); "
          continue
        fi
        mounts+=("$dir")
        ;;
    esac
    # TEMP, which comes first, empty: TMPDIR is taken.
    launch_environment=(TEMP= "TMPDIR=$dir")
    if [ $how = full ]; then
      launch "tmpdir-$how" "$files" feeds.txt
      wait_view "$files/feeds.txt"
      send_bytes 1b 5b 46  # End
      expected="DS0003: Out of virtual memory. | "
      local tries
      for tries in $(seq 6); do wait_for "Fatal Error" && break; done
    else
      launch "tmpdir-$how" "$files" small.txt
      expected="Can't open RODARUXXXXXX. | Bad file name $dir/RODARUXXXXXX. | TEMP environment var. bad. | "
      wait_for "Warning" || problem "$how: no message"
    fi
    launch_environment=()
    answer_boxes
    [ "$boxes" = "$expected" ] || problem "$how: the messages were '$boxes', not '$expected'"
    local status
    status=$(status_of "tmpdir-$how")
    [ "$status" = 1 ] || problem "$how: ended with status $status, not 1"
    check_restored "$how"
    [ -n "$(find "$files" "$home" -name 'core*')" ] && problem "$how: a core file"
    if [ $how = full ]; then
      [ -z "$(ls -A "$dir")" ] || problem "full: left in the directory: $(ls -A "$dir")"
      umount "$dir"
      unset 'mounts[-1]'
    fi
    saw+="$how: ${boxes% | } (status $status); "
  done
  check_reports
  verdict tmpdir "${saw%; }"
}

# Each row is the function row_NAME above, in this order; --only NAME runs
# the rows named.
rows=(two_runs symlink disk_full size_limit kill_at_exit many_files odd_names tmpdir memory_limit read_error soak)
for row in "${rows[@]}"; do
  if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qxF "$row"; then continue; fi
  "row_$row"
  tm kill-server >/dev/null 2>&1
done
if [ "$failures" -ne 0 ]; then
  echo "reliability: $failures row(s) failed (seed $seed)"
  exit 1
fi
echo "reliability: no row failed, $skipped skipped (seed $seed)"
