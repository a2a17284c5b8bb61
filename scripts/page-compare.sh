#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares a set's page with the set open in a real KiSS viewer, Debian's
# gnomekiss, at start: the viewer's screen is dumped under Xvfb (driven as
# scripts/viewer-screenshot.sh drives it), the page's canvas is read in
# headless Chromium, and every pixel of the playfield is compared.
#
#   scripts/page-compare.sh SET.cnf [BUILD_DIR] [SET_NUMBER]
#
# Prints the pixels that differ and where; a PNG of each side and of the
# differences lands beside the configuration (SET-viewer.png, SET-page.png,
# SET-diff.png). Needs gnomekiss, xdotool, chromium, chromium-driver and
# python3-selenium. Measurement only: no test runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cnf=$(realpath "${1:?SET.cnf}")
build=$(realpath "${2:-build}")
number=${3:-0}  # the set shown: its key is pressed in both
for tool in gnomekiss xdotool xvfb-run; do
  command -v "$tool" >/dev/null || { echo "page-compare: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/screen" "$work/home"
"$build/pictrim-page" -o "$work/page.html" "$cnf" >/dev/null || true

export HOME="$work/home" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $work/screen" bash -c '
  set -u
  cnf=$1
  (cd "$(dirname "$cnf")" && exec gnomekiss) >/dev/null 2>&1 &
  viewer=$!
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^GnomeKiss$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  opened=0
  for _ in 1 2 3; do
    xdotool mousemove 19 12 click 1; sleep 0.7
    xdotool mousemove 90 62 click 1; sleep 1.5
    chooser=$(xdotool search --onlyvisible --name "Select Config file" | head -1)
    [ -n "$chooser" ] || continue
    xdotool windowsize "$chooser" 800 500 windowmove "$chooser" 100 100; sleep 0.5
    xdotool key ctrl+l; sleep 0.3; xdotool key ctrl+a BackSpace; sleep 0.3
    xdotool type --delay 0 "$cnf"; sleep 0.7
    xdotool key Return; sleep 2
    if [ -z "$(xdotool search --onlyvisible --name "Select Config file")" ]; then
      opened=1
      break
    fi
    xdotool key Escape; sleep 0.5
  done
  window=$(xdotool search --onlyvisible --name "GnomeKiss" | head -1)
  xdotool windowsize "$window" 1270 1000; xdotool mousemove 1279 1023; sleep 2
  [ "$3" = 0 ] || { xdotool windowfocus "$window" key "$3"; sleep 1.5; }
  cp "$2/Xvfb_screen0" "$2/shot.xwd"
  kill "$viewer" 2>/dev/null || true
  wait "$viewer" 2>/dev/null || true
  [ "$opened" = 1 ]
' compare "$cnf" "$work/screen" "$number" ||
  { echo "page-compare: the configuration did not open in gnomekiss" >&2; exit 1; }

/usr/bin/python3 "$root/scripts/page-compare.py" "$work/screen/shot.xwd" "$work/page.html" \
  "${cnf%.*}" "$number"
