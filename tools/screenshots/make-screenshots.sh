#!/bin/sh
# Makes the README's screenshots from the real programs on a private X server:
#   tools/screenshots/make-screenshots.sh [BUILD_DIR [SHOTS_DIR]]
# writes docs/tarvik.png, docs/tarvik-sheet.png, docs/ovelin.png and
# docs/ovelin-drag.png, and for a reviewer the file dialog, a mapping dialog with its
# action list open and an open colour list into SHOTS_DIR (default:
# BUILD_DIR/screenshots). Needs Xvfb, xdotool and ImageMagick (scripts/install-deps
# installs them).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
vekpreset=$build/tools/vekpreset/vekpreset
shots=${2:-$build/screenshots}
mkdir -p "$shots"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    pkill -P $$ 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

# Waits for a window whose title starts with $1 and prints its id.
window() {
    for _ in $(seq 100); do
        id=$(xdotool search --name "^$1" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    echo "no window '$1'" >&2
    exit 1
}

# The key-mapping editor: a second-family preset with Grip 1 mapped.
cat >"$work/keys.sql" <<'SQL'
CREATE TABLE info(version);
INSERT INTO info VALUES(16);
CREATE TABLE parameters(name UNIQUE, value);
CREATE TABLE vek_tarvik(version, camera_type UNIQUE DEFAULT NULL);
INSERT INTO vek_tarvik VALUES(1, 'TARVIK_CAMERA_DUROMA');
INSERT INTO parameters VALUES('KEY_MAPPING_983326', 45);
INSERT INTO parameters VALUES('KEY_MAPPING_983327', '65:Day_Exterior');
INSERT INTO parameters VALUES('KEY_MAPPING_983328', '65:Night_Interior');
INSERT INTO parameters VALUES('KEY_MAPPING_983331', 2);
INSERT INTO parameters VALUES('KEY_MAPPING_983587', 6);
SQL
"$vekpreset" build "$work/keys.sql" "$work/A-Camera Day 1.preset" >/dev/null
"$build/tarvik/bin/tarvik" "$work/A-Camera Day 1.preset" >/dev/null 2>&1 &
id=$(window "$work/A-Camera Day 1.preset")
xdotool windowfocus --sync "$id"
sleep 0.5
# From the first tab back round, past All Mappings, to Grip 1.
xdotool key --clearmodifiers ctrl+shift+Tab ctrl+shift+Tab ctrl+shift+Tab ctrl+shift+Tab
sleep 1.5
import -window "$id" "$root/docs/tarvik.png"
# The toolkit's file dialog beside the preset, with a folder and a second file.
mkdir -p "$work/Looks"
cp "$work/A-Camera Day 1.preset" "$work/B-Camera Night.preset"
xdotool key --clearmodifiers ctrl+o
sleep 1
import -window root "$shots/tarvik-file-dialog.png"
xdotool key --clearmodifiers Escape
sleep 0.5
# A key's mapping dialog, reached with the keyboard from the first focusable
# control, with its action list open further down, where the long dialog names are.
xdotool windowfocus --sync "$id"
dialog=""
for _ in $(seq 12); do
    xdotool key --clearmodifiers Tab space
    sleep 0.3
    dialog=$(xdotool search --onlyvisible --name "^Set Key Mapping" 2>/dev/null | head -1) && [ -n "$dialog" ] && break
done
[ -n "$dialog" ] || { echo "no mapping dialog" >&2; exit 1; }
xdotool windowfocus --sync "$dialog"
# The first row's action box sits 40 px below the dialog's top, right of the check box.
xdotool mousemove --window "$dialog" 180 40 click 1
sleep 0.5
xdotool key --clearmodifiers Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down
sleep 0.3
import -window root "$shots/tarvik-action-list.png"
xdotool key --clearmodifiers Escape Escape
sleep 0.3
xdotool windowfocus --sync "$id"
xdotool key --clearmodifiers ctrl+q

# A mapping sheet page as the program prints it: Grip 2 of a first-family preset,
# its navigation keys and jog wheel mapped.
cat >"$work/sheet.sql" <<'SQL'
CREATE TABLE info(version);
INSERT INTO info VALUES(16);
CREATE TABLE parameters(name UNIQUE, value);
CREATE TABLE vek_tarvik(version, camera_type UNIQUE DEFAULT NULL);
INSERT INTO vek_tarvik VALUES(1, 'TARVIK_CAMERA_TANO_BRISOLA');
INSERT INTO parameters VALUES('KEY_MAPPING_65822', 45);
INSERT INTO parameters VALUES('KEY_MAPPING_66587', 6);
INSERT INTO parameters VALUES('KEY_MAPPING_67611', 7);
INSERT INTO parameters VALUES('KEY_MAPPING_65823', '65:Day_Exterior');
INSERT INTO parameters VALUES('KEY_MAPPING_65824', '65:Night_Interior');
INSERT INTO parameters VALUES('KEY_MAPPING_65825', 2);
INSERT INTO parameters VALUES('KEY_MAPPING_65826', 3);
INSERT INTO parameters VALUES('KEY_MAPPING_65827', 4);
SQL
"$vekpreset" build "$work/sheet.sql" "$work/Camera A Day 3.preset" >/dev/null
"$build/tarvik/bin/tarvik" --export-sheet "$work/Camera A Day 3.preset" "$work/sheet.png" >/dev/null 2>&1
convert "$work/sheet.png" -resize 1400x "$root/docs/tarvik-sheet.png"

# The guide editor: a 2.39:1 frame guide with a 90% action guide, grid and shading.
"$vekpreset" dump "$build/ovelin/templates/6.4.x/Scope.preset" \
    | sed -e "s/'GUIDE_GRID_GUIDE',-1/'GUIDE_GRID_GUIDE',0/" -e "s/'GUIDE_FRAME_1_MODE',0/'GUIDE_FRAME_1_MODE',-2/" \
    >"$work/guides.sql"
"$vekpreset" build "$work/guides.sql" "$work/Scope 4K.preset" >/dev/null
"$build/ovelin/ovelin" "$work/Scope 4K.preset" >/dev/null 2>&1 &
id=$(window "$work/Scope 4K.preset")
sleep 0.5
import -window "$id" "$root/docs/ovelin.png"
xdotool windowfocus --sync "$id"
# The frame guide's colour list, open: from the Appearance row to its colour box.
xdotool key --clearmodifiers alt+a Tab F4
sleep 0.5
import -window root "$shots/ovelin-colour-list.png"
xdotool key --clearmodifiers Escape
# The action guide resized by its bottom-right handle, caught in the middle of the
# drag; Escape then cancels it, so the window closes without a question.
xdotool mousemove --window "$id" 322 430 click 1
sleep 0.3
xdotool mousemove --window "$id" 587 316
sleep 0.2
xdotool mousedown 1
for d in 5 10 20 30 40 47; do
    xdotool mousemove --window "$id" $((587 - d)) $((316 - d / 2))
    sleep 0.05
done
sleep 0.4
import -window "$id" "$root/docs/ovelin-drag.png"
xdotool key --clearmodifiers Escape
xdotool mouseup 1
xdotool key --clearmodifiers ctrl+q
sleep 0.5
echo "wrote docs/tarvik.png, docs/tarvik-sheet.png, docs/ovelin.png, docs/ovelin-drag.png and the reviewer's shots in $shots"
