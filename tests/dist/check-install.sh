#!/bin/sh
# Installs the build into a fresh prefix and checks what the desktop reads:
# launchers, metainfo, icons and the preset file type.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
fail() { echo "FAIL: $*"; exit 1; }

for program in tarvik ovelin; do
    id=com.vek.$program
    desktop=$share/applications/$id.desktop
    [ -f "$desktop" ] || fail "no launcher $desktop"
    desktop-file-validate "$desktop" || fail "$desktop does not validate"
    grep -q '^MimeType=application/x-vek-preset;$' "$desktop" || fail "$desktop does not open presets"
    exec=$(sed -n 's/^Exec="\(.*\)" %f$/\1/p' "$desktop")
    [ -x "$exec" ] || fail "$desktop starts '$exec', which is not an installed program"
    [ -x "$prefix/bin/$program" ] || fail "no $program in $prefix/bin"
    appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" >/dev/null \
        || fail "$id.metainfo.xml does not validate"
    for size in 16 22 24 32 48 64 128 256; do
        icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$icon" ] || fail "no icon $icon"
        [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon is not $size x $size"
    done
    [ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon of $program"
done
[ -x "$prefix/bin/vekpreset" ] || fail "no vekpreset in $prefix/bin"
[ "$(find "$prefix/tarvik/Resources/templates" -name '*.preset' | wc -l)" -eq 13 ] || fail "not the 13 key-mapping templates"
[ -f "$prefix/ovelin/templates/4.0.x/Default.preset" ] || fail "no guide templates"
grep -q 'pattern="\*.preset"' "$share/mime/packages/vek-preset.xml" || fail "no preset file type"
echo "install layout, launchers, metainfo, icons and file type: ok"
