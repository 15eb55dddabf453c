#!/bin/sh
# Runs the artwork generator into an empty tree and checks that it draws exactly
# the pictures the programs and the launchers use, under the same names: a picture
# drawn under another name would never replace the one that is installed.
set -eu
generator=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

folders="resources/images ovelin/images tarvik/images dist/icons"
for folder in resources/images ovelin/images tarvik/images; do
    mkdir -p "$work/tree/$folder"
done
QT_QPA_PLATFORM=offscreen "$generator" "$work/tree" || fail "the generator failed"

(cd "$source" && find $folders -type f | sort) >"$work/committed"
(cd "$work/tree" && find $folders -type f 2>/dev/null | sort) >"$work/drawn"
diff "$work/committed" "$work/drawn" || fail "the generator draws other pictures than the committed ones (< committed, > drawn)"
