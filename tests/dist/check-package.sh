#!/bin/sh
# Builds the Debian package as `make package` does and checks what dpkg, apt and
# lintian read: the control fields, the file list and the launchers inside.
# usage: check-package.sh BUILD-DIR PACKAGE-VERSION OUTPUT-DIR
set -eu
build=$1
version=$2
out=$3 # the package stays there for the install test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack made no package"; }
arch=$(dpkg --print-architecture)
deb=$out/vek-editors_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb; made: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vek-editors ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = video ] || fail "Section: $(field Section)"
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "Maintainer: $(field Maintainer)"
field Description | head -1 | grep -q '^editors for the preset files of VEK cinema cameras$' \
    || fail "Description: $(field Description | head -1)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0 libssl3 qt6-qpa-plugins; do
    echo "$depends" | grep -qx "$package" || fail "Depends lacks $package: $(field Depends)"
done

# Names as dpkg lists them, with link targets; every file root's.
dpkg-deb -c "$deb" >"$work/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" || fail "files not owned by root"
sed 's/^\([^ ]* *\)\{5\}//' "$work/contents" >"$work/files"
for expected in \
    "./usr/bin/tarvik -> ../lib/vek-tarvik/bin/tarvik" \
    "./usr/bin/ovelin -> ../lib/vek-ovelin/ovelin" \
    ./usr/bin/vekpreset \
    ./usr/lib/vek-tarvik/bin/tarvik \
    ./usr/lib/vek-ovelin/ovelin \
    ./usr/lib/vek-ovelin/templates/4.0.x/Default.preset \
    ./usr/share/applications/com.vek.tarvik.desktop \
    ./usr/share/applications/com.vek.ovelin.desktop \
    ./usr/share/metainfo/com.vek.tarvik.metainfo.xml \
    ./usr/share/metainfo/com.vek.ovelin.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/com.vek.tarvik.png \
    ./usr/share/icons/hicolor/scalable/apps/com.vek.ovelin.svg \
    ./usr/share/mime/packages/vek-preset.xml \
    ./usr/share/man/man1/tarvik.1.gz \
    ./usr/share/man/man1/ovelin.1.gz \
    ./usr/share/man/man1/vekpreset.1.gz \
    ./usr/share/doc/vek-editors/copyright \
    ./usr/share/doc/vek-editors/changelog.gz; do
    grep -qxF "$expected" "$work/files" || fail "the package lacks $expected"
done
[ "$(grep -c '^\./usr/lib/vek-tarvik/Resources/templates/.*\.preset$' "$work/files")" -eq 13 ] \
    || fail "not the 13 key-mapping templates"
# Only /usr, and none of the caches that dpkg triggers rebuild on the target.
stray=$(grep -v -e '^\./$' -e '^\./usr/' "$work/files" || true)
[ -z "$stray" ] || fail "outside /usr: $stray"
caches=$(grep -e '^\./usr/share/mime/' -e 'mimeinfo\.cache$' -e 'icon-theme\.cache$' "$work/files" \
    | grep -vx -e './usr/share/mime/' -e './usr/share/mime/packages/' -e './usr/share/mime/packages/vek-preset.xml' || true)
[ -z "$caches" ] || fail "the package carries caches of the building system: $caches"

dpkg-deb -x "$deb" "$work/root"
for program in tarvik ovelin; do
    desktop=$work/root/usr/share/applications/com.vek.$program.desktop
    grep -qx "Exec=\"/usr/bin/$program\" %f" "$desktop" || fail "$desktop starts $(grep ^Exec= "$desktop")"
    desktop-file-validate "$desktop" || fail "$desktop does not validate"
done

command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps installs it)"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || {
    cat "$work/lintian"
    fail "lintian reports errors"
}
cat "$work/lintian"
echo "$(basename "$deb"): control fields, files, launchers and lintian: ok"
