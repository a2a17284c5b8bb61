#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cuts the example set with --cnf and takes a screenshot of it open in a real
# KiSS viewer, Debian's gnomekiss, under Xvfb, as the README shows it:
#
#   scripts/viewer-screenshot.sh OUT.png [BUILD_DIR]
#
# The viewer is driven as a user would: File, Open Configuration..., the
# configuration's path typed into the file chooser. There is no window
# manager, so the chooser is moved onto the screen first. Needs gnomekiss and
# xdotool (apt-get install gnomekiss xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:?output PNG}")
build=$(realpath "${2:-build}")
[ -x "$build/pictrim-cut" ] || { echo "viewer-screenshot: $build/pictrim-cut not built" >&2; exit 1; }
for tool in gnomekiss xdotool xvfb-run; do
  command -v "$tool" >/dev/null || { echo "viewer-screenshot: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/set" "$work/screen" "$work/home"
cp "$root"/examples/doll/doll.bmp "$root"/examples/doll/doll.cpn "$work/set/"
XDG_CONFIG_HOME="$work/home" "$build/pictrim-cut" --cnf "$work/set/doll.cpn" >/dev/null

export HOME="$work/home" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $work/screen" bash -c '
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
    xdotool mousemove 19 12 click 1; sleep 0.7      # File
    xdotool mousemove 90 62 click 1; sleep 1.5      # Open Configuration...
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
  sleep 1
  cp "$2/Xvfb_screen0" "$2/shot.xwd"
  kill "$viewer" 2>/dev/null || true
  wait "$viewer" 2>/dev/null || true
  [ "$opened" = 1 ]
' screenshot "$work/set/doll.cnf" "$work/screen" ||
  { echo "viewer-screenshot: the configuration did not open" >&2; exit 1; }

# The viewer's window: its menu, its set buttons and the playfield.
python3 "$root/scripts/xwd-png.py" "$work/screen/shot.xwd" "$out" 0 0 600 290
echo "viewer-screenshot: $out"
