#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cuts the example set with --cnf and takes a screenshot of it open in a real
# KiSS viewer, Debian's gnomekiss, under Xvfb, as the README shows it:
#
#   scripts/viewer-screenshot.sh OUT.png [BUILD_DIR]
#
# The viewer is driven by scripts/gnomekiss-shot.sh. Needs gnomekiss and
# xdotool (apt-get install gnomekiss xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:?output PNG}")
build=$(realpath "${2:-build}")
[ -x "$build/pictrim-cut" ] || { echo "viewer-screenshot: $build/pictrim-cut not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/set" "$work/home"
cp "$root"/examples/doll/doll.bmp "$root"/examples/doll/doll.cpn "$work/set/"
XDG_CONFIG_HOME="$work/home" "$build/pictrim-cut" --cnf "$work/set/doll.cpn" >/dev/null

scripts/gnomekiss-shot.sh "$work/set/doll.cnf" "$work/shot.xwd"

# The viewer's window: its menu, its set buttons and the playfield.
python3 "$root/scripts/xwd-png.py" "$work/shot.xwd" "$out" 0 0 600 290
echo "viewer-screenshot: $out"
