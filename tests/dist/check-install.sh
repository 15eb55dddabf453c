#!/bin/sh
# Installs the build into a fresh prefix and checks what the desktop and a shell
# read: the layout, the commands in bin/ started from elsewhere, launchers,
# metainfo, icons, manual pages and the preset file type.
set -eu
build=$1
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$prefix" "$elsewhere"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
fail() { echo "FAIL: $*"; exit 1; }

# The directory a program moved to after its start: relative paths (templates)
# resolve against it.
working_directory() {
    QT_QPA_PLATFORM=offscreen "$1" >/dev/null 2>&1 &
    app_pid=$!
    moved=""
    for _ in $(seq 100); do
        moved=$(readlink "/proc/$app_pid/cwd" 2>/dev/null) || true
        [ -n "$moved" ] && [ "$moved" != "$elsewhere" ] && break
        sleep 0.1
    done
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$moved"
}

cd "$elsewhere"
for program in tarvik ovelin; do
    id=com.vek.$program
    command=$prefix/bin/$program
    [ -L "$command" ] || fail "$command is not a link to the program"
    real=$(readlink -f "$command")
    [ "$real" != "${real#"$prefix/lib/vek-$program/"}" ] || fail "$command leads to $real, not into lib/vek-$program"
    [ -x "$real" ] || fail "$command leads to $real, which is not a program"
    [ "$(working_directory "$command")" = "$(dirname "$real")" ] \
        || fail "$program started as $command does not run from its own directory"

    desktop=$share/applications/$id.desktop
    [ -f "$desktop" ] || fail "no launcher $desktop"
    desktop-file-validate "$desktop" || fail "$desktop does not validate"
    grep -q '^MimeType=application/x-vek-preset;$' "$desktop" || fail "$desktop does not open presets"
    exec=$(sed -n 's/^Exec="\(.*\)" %f$/\1/p' "$desktop")
    [ "$exec" = "$command" ] || fail "$desktop starts '$exec', not $command"
    appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" >/dev/null \
        || fail "$id.metainfo.xml does not validate"
    for size in 16 22 24 32 48 64 128 256; do
        icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$icon" ] || fail "no icon $icon"
        [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon is not $size x $size"
    done
    [ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon of $program"
done
[ -x "$prefix/bin/vekpreset" ] && [ ! -L "$prefix/bin/vekpreset" ] || fail "no vekpreset in $prefix/bin"
[ -z "$(ls -A "$prefix" | grep -vx -e bin -e lib -e share)" ] || fail "$prefix holds more than bin, lib and share"
[ "$(find "$prefix/lib/vek-tarvik/Resources/templates" -name '*.preset' | wc -l)" -eq 13 ] \
    || fail "not the 13 key-mapping templates"
template=$prefix/lib/vek-ovelin/templates/4.0.x/Default.preset
[ -f "$template" ] || fail "no guide templates"
# The export reads the default template beside the real program.
"$prefix/bin/ovelin" --export-preview "$template" preview.png --size 64x36 || fail "ovelin found no template"
[ -f preview.png ] || fail "ovelin wrote no preview"
for page in tarvik ovelin vekpreset; do
    man=$share/man/man1/$page.1.gz
    [ -f "$man" ] || fail "no manual page $man"
    zcat "$man" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1 " || fail "$man is not page $page(1)"
done
grep -q 'pattern="\*.preset"' "$share/mime/packages/vek-preset.xml" || fail "no preset file type"
echo "install layout, commands, launchers, metainfo, icons, manual pages and file type: ok"
