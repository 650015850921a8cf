#!/usr/bin/env bash
# Installs the ztd package on a clean Debian 12 and runs it there: a fresh
# debootstrap chroot from Debian's mirror, the package installed by apt
# (which brings what it depends on), then `ztd --version`, `man ztd`, and
# `ztd /etc/services` in tmux inside the chroot, left with Alt+X.  man-db
# and tmux are installed in the chroot for the check itself: debootstrap's
# Debian has neither.
#
# Needs root (debootstrap, chroot and its mounts) and the mirror; installs
# debootstrap when it is missing.  It takes a few minutes, so it is run by
# hand, not by the tests.
#
# Usage: sudo scripts/check-deb-chroot.sh [PACKAGE.deb]
#   With no package, a release build in build-package/ makes one with
#   cpack -G DEB.  MIRROR names another Debian mirror; KEEP=1 leaves the
#   chroot behind (its directory is printed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mirror=${MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb-chroot: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap </dev/null
fi

step() { printf '\n== %s\n' "$*"; }

if [ $# -ge 1 ]; then
  package=$(realpath "$1")
else
  step "Building the package"
  cmake -S "$root" -B "$root/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=g++ -DZT_BUILD_TESTS=OFF >/dev/null
  # Every program the package set holds is built: cpack installs each.
  cmake --build "$root/build-package" -j "$(nproc)" >/dev/null
  rm -f "$root"/build-package/ztd_*.deb
  (cd "$root/build-package" && cpack -G DEB >/dev/null)
  package=$(ls "$root"/build-package/ztd_*.deb)
fi
step "Package $package"
dpkg-deb --field "$package" Package Version Depends

target=$(mktemp -d /var/tmp/zt-chroot.XXXXXX)
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" || true; done
  if [ "${KEEP:-0}" = 1 ]; then
    echo "The chroot stays in $target"
  else
    rm -rf --one-file-system "$target"
  fi
}
trap cleanup EXIT
in_chroot() { chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

step "debootstrap bookworm from $mirror into $target"
debootstrap bookworm "$target" "$mirror" >"$target.log" 2>&1 ||
  { tail -20 "$target.log"; exit 1; }
rm -f "$target.log"
for point in proc dev dev/pts; do
  case $point in
    proc) mount -t proc proc "$target/proc" ;;
    *) mount --bind "/$point" "$target/$point" ;;
  esac
  mounted+=("$target/$point")
done
cp /etc/resolv.conf "$target/etc/resolv.conf"

step "Installing the package, with man-db and tmux for the check"
cp "$package" "$target/tmp/"
in_chroot apt-get update -q >/dev/null
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$package")" man-db tmux </dev/null >"$target/tmp/apt.log" 2>&1 ||
  { tail -20 "$target/tmp/apt.log"; exit 1; }
grep -E '^Setting up ' "$target/tmp/apt.log"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

step "ztd --version"
version=$(in_chroot ztd --version </dev/null) || fail "ztd --version ended with $?"
echo "$version"
case $version in "ztd Version "*) ;; *) fail "no version line" ;; esac

step "man ztd (the first lines)"
page=$(in_chroot env MANWIDTH=80 man ztd 2>&1) || fail "man ztd ended with $?"
printf '%s\n' "$page" | head -8
grep -q "ztd - view files of any size in the terminal" <<<"$page" || fail "man ztd shows no NAME line"

step "ztd /etc/services in tmux"
socket=/tmp/zt-check.sock
tm() { in_chroot tmux -S "$socket" -f /dev/null "$@"; }
tm new-session -d -s zt -x 100 -y 30 "ztd /etc/services; echo ended with status \$?; sleep 60"
screen=""
for _ in $(seq 50); do
  screen=$(tm capture-pane -p -t zt)
  grep -q "/etc/services" <<<"$screen" && grep -q "tcpmux" <<<"$screen" && break
  sleep 0.2
done
printf '%s\n' "$screen" | head -8
grep -q "Bytes  /etc/services" <<<"$screen" || fail "no view of /etc/services"
grep -q "tcpmux" <<<"$screen" || fail "the file's first entries are not shown"
tm send-keys -t zt M-x
sleep 0.5
tm send-keys -t zt Enter
for _ in $(seq 25); do
  screen=$(tm capture-pane -p -t zt)
  grep -q "ended with status" <<<"$screen" && break
  sleep 0.2
done
grep -o "ended with status [0-9]*" <<<"$screen" || true
grep -q "ended with status 0" <<<"$screen" || fail "Alt+X and Enter did not end it with status 0"
tm kill-server || true

step "Result"
if [ "$failures" -eq 0 ]; then
  echo "ztd runs on a clean Debian 12 from its package"
else
  echo "$failures checks failed"
fi
[ "$failures" -eq 0 ]
