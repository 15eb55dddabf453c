#!/bin/sh
# Starts a real editor on an X server with a preset argument, as a launcher does,
# waits for its window, leaves through File > Exit (Ctrl+Q) and checks that the
# program ended cleanly and left the preset byte-identical.
# usage: real-window.sh PROGRAM PRESET TITLE-SUFFIX
set -eu
program=$1
source_preset=$2
suffix=$3

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && tail -20 "$work/log"; exit 1; }

# A display of its own, so parallel tests never meet.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X server"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

preset="$work/Day 1 'A' cam.preset"
cp "$source_preset" "$preset"
before=$(sha256sum <"$preset")

"$program" "$preset" >"$work/log" 2>&1 &
app_pid=$!

title="$preset - $suffix"
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name "^$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')" 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "$program ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title'"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+q
status=""
for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid" && status=0 || status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "$program did not exit on Ctrl+Q"
app_pid=""
[ "$status" -eq 0 ] || fail "$program exited with $status"
[ "$(sha256sum <"$preset")" = "$before" ] || fail "the preset changed although nothing was edited"
echo "$program: window '$title' shown, Exit left the preset unchanged"
