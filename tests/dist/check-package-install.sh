#!/bin/sh
# Installs the package with apt-get, dependencies and all, on a fresh Debian 12
# made with debootstrap, and runs there what a crew runs first. Needs root and
# the Debian mirror (VEK_DEBIAN_MIRROR, else deb.debian.org); where either is
# missing it says why and is skipped (exit code 77).
# usage: check-package-install.sh PACKAGE-DIR TARVIK-VERSION
set -eu
dir=$1
tarvik_version=$2
mirror=${VEK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$log" ] && tail -20 "$log"; exit 1; }

log=""
deb=$(find "$dir" -maxdepth 1 -name 'vek-editors_*.deb' | head -1)
[ -n "$deb" ] || fail "no package in $dir"
[ "$(id -u)" -eq 0 ] || skip "making a Debian 12 chroot needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps installs it)"

root=$(mktemp -d /var/tmp/vek-debian12.XXXXXX)
log=$root.log
cleanup() {
    if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
    rm -rf --one-file-system "$root" "$log"
}
trap cleanup EXIT
/usr/lib/apt/apt-helper -o Acquire::http::Timeout=20 download-file "$mirror/dists/bookworm/InRelease" \
    "$root.release" >"$log" 2>&1 || skip "the Debian mirror $mirror cannot be reached"
rm -f "$root.release"

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 || {
    tail -5 "$log"
    skip "debootstrap cannot make a Debian 12 chroot here"
}
# The programs find their data through /proc/self/exe, as on any running system.
mount -t proc proc "$root/proc" || skip "cannot mount /proc in the chroot"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_chroot() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_chroot apt-get update -q >"$log" 2>&1 || fail "apt-get update in the chroot"
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" desktop-file-utils \
    >"$log" 2>&1 || fail "apt-get install of $(basename "$deb")"
echo "installed $(basename "$deb") with $(grep -c '^Setting up' "$log") packages on Debian $(cat "$root/etc/debian_version")"

if [ -n "$tarvik_version" ]; then expected="VEK Tarvik $tarvik_version"; else expected="VEK Tarvik (engineering build)"; fi
[ "$(in_chroot tarvik --version)" = "$expected" ] || fail "tarvik --version: $(in_chroot tarvik --version 2>&1)"
in_chroot ovelin --help | grep -q '^usage: ovelin ' || fail "ovelin --help"
template=$(cd "$root" && find usr/lib/vek-tarvik/Resources/templates -name Default.preset | head -1)
in_chroot vekpreset check "/$template" | grep -qx 'integrity check: ok' || fail "vekpreset check /$template"
in_chroot desktop-file-validate /usr/share/applications/com.vek.tarvik.desktop \
    /usr/share/applications/com.vek.ovelin.desktop || fail "the launchers do not validate"
# Through the command in /usr/bin, from another directory, with no display.
in_chroot sh -c 'cd /tmp && ovelin --export-preview /usr/lib/vek-ovelin/templates/4.0.x/Default.preset p.png' \
    || fail "ovelin --export-preview in the chroot"
[ -s "$root/tmp/p.png" ] || fail "no preview picture"
echo "tarvik --version, ovelin --help and --export-preview, vekpreset check, desktop-file-validate: ok"
