#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Opens a KiSS configuration in Debian's gnomekiss under Xvfb and dumps the
# screen (XWD), for the README's screenshot and the page's comparison:
#
#   scripts/gnomekiss-shot.sh SET.cnf OUT.xwd [SET_NUMBER [AT_MS]]
#
# The viewer is driven as a user would: File, Open Configuration..., the
# configuration's path typed into the file chooser (gnomekiss ignores a file
# on its command line). There is no window manager, so the chooser is moved
# onto the screen first. With SET_NUMBER the window fills the screen and that
# set's key is pressed. With AT_MS the screen is dumped that many ms after
# the configuration was opened (it fails when that time has passed before the
# set's key was pressed), and OUT.xwd.windows lists the viewer's other
# windows on the screen then (its error list, its messages), one "X Y WIDTH
# HEIGHT" a line. Needs gnomekiss, xdotool and xvfb-run.
set -euo pipefail
cnf=$(realpath "${1:?SET.cnf}")
out=$(realpath -m "${2:?OUT.xwd}")
number=${3:-}
at=${4:-}
for tool in gnomekiss xdotool xvfb-run; do
  command -v "$tool" >/dev/null || { echo "gnomekiss-shot: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/screen" "$work/home"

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
    xdotool mousemove 19 12 click 1; sleep 0.7      # File
    xdotool mousemove 90 62 click 1; sleep 1.5      # Open Configuration...
    chooser=$(xdotool search --onlyvisible --name "Select Config file" | head -1)
    [ -n "$chooser" ] || continue
    xdotool windowsize "$chooser" 800 500 windowmove "$chooser" 100 100; sleep 0.5
    xdotool key ctrl+l; sleep 0.3; xdotool key ctrl+a BackSpace; sleep 0.3
    xdotool type --delay 0 "$cnf"; sleep 0.7
    xdotool key Return
    opened_at=$(date +%s%N)
    sleep 2
    if [ -z "$(xdotool search --onlyvisible --name "Select Config file")" ]; then
      opened=1
      break
    fi
    xdotool key Escape; sleep 0.5
  done
  if [ -n "$3" ]; then
    window=$(xdotool search --onlyvisible --name "GnomeKiss" | head -1)
    xdotool windowsize "$window" 1270 1000; xdotool mousemove 1279 1023; sleep 2
    [ "$3" = 0 ] || { xdotool windowfocus "$window" key "$3"; sleep 1.5; }
  else
    sleep 1
  fi
  if [ -n "$5" ] && [ "$opened" = 1 ]; then
    wait_ns=$((opened_at + $5 * 1000000 - $(date +%s%N)))
    if [ "$wait_ns" -lt 0 ]; then
      echo "gnomekiss-shot: $5 ms after opening had passed before the screen was ready" >&2
      opened=0
    else
      sleep "$(printf "%d.%09d" $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
    fi
  fi
  cp "$2/Xvfb_screen0" "$4"
  : >"$4.windows"
  for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = GnomeKiss ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -gt 1 ] && echo "$X $Y $WIDTH $HEIGHT" >>"$4.windows"
  done
  kill "$viewer" 2>/dev/null || true
  wait "$viewer" 2>/dev/null || true
  [ "$opened" = 1 ]
' shot "$cnf" "$work/screen" "$number" "$out" "$at" ||
  { echo "gnomekiss-shot: the configuration did not open in gnomekiss" >&2; exit 1; }
