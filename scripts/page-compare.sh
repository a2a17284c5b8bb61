#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares a set's page with the set open in a real KiSS viewer, Debian's
# gnomekiss, at one time after opening: the viewer's screen is dumped under
# Xvfb that long after the configuration opened (by scripts/gnomekiss-shot.sh),
# the page's canvas is read in headless Chromium after its set's clock was
# driven to the same time, and every pixel of the playfield is compared but
# those under the viewer's own other windows (its error list).
#
#   scripts/page-compare.sh SET.cnf [BUILD_DIR] [SET_NUMBER] [AT_MS]
#
# AT_MS is 6000 unless given. Prints the pixels that differ and where; a PNG
# of each side and of the differences lands beside the configuration
# (SET-viewer.png, SET-page.png, SET-diff.png). Needs gnomekiss, xdotool,
# chromium, chromium-driver and python3-selenium. Measurement only: no test
# runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cnf=$(realpath "${1:?SET.cnf}")
build=$(realpath "${2:-build}")
number=${3:-0}  # the set shown: its key is pressed in both
at=${4:-6000}   # ms after opening
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/pictrim-page" -o "$work/page.html" "$cnf" >/dev/null || true

scripts/gnomekiss-shot.sh "$cnf" "$work/shot.xwd" "$number" "$at"

/usr/bin/python3 "$root/scripts/page-compare.py" "$work/shot.xwd" "$work/page.html" \
  "${cnf%.*}" "$number" "$at"
