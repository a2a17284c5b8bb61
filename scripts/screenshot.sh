#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a screenshot of the desktop program under Xvfb, as the README shows it.
#
#   scripts/screenshot.sh SCENARIO OUT.png [BUILD_DIR]
#
#   idle      the main window right after start-up
#   picture   the example picture opened (dropped on the window as its list)
#   settings  the settings dialog, as it opens for a new profile
#
# The program takes the shot itself (PICTRIM_SCREENSHOT, honoured by the Qt
# backend) and goes on running; this script ends it once the file is there.
# LANG alone chooses the interface's language: LANG=ja_JP.UTF-8 (the
# default here) takes the Japanese shots, any other language the English
# ones (docs/idle-en.png, docs/settings-en.png).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scenario=${1:?scenario: idle, picture or settings}
out=$(realpath -m "${2:?output PNG}")
build=$(realpath "${3:-build}")
[ -x "$build/pictrim" ] || { echo "screenshot: $build/pictrim not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/pictrim"
ini="$XDG_CONFIG_HOME/pictrim/Pictrim.Ini"
known_profile() { printf '[0]\r\nbEraseFrame=1\r\nbCPNDropMake=0\r\n' >"$ini"; }

unset PICTRIM_SCREENSHOT_DROP
case "$scenario" in
  idle) known_profile ;;
  picture)
    known_profile
    cp "$root"/examples/doll/doll.bmp "$root"/examples/doll/doll.cpn "$work"/
    export PICTRIM_SCREENSHOT_DROP="$work/doll.cpn"
    ;;
  settings) ;;  # no profile yet: the settings dialog opens at start-up
  *) echo "screenshot: unknown scenario $scenario" >&2; exit 2 ;;
esac
rm -f "$out"
export PICTRIM_SCREENSHOT="$out:1500"
export QT_QPA_PLATFORM=xcb
export LANG=${LANG:-ja_JP.UTF-8}
unset LANGUAGE LC_ALL LC_MESSAGES

# Inside the virtual display: start the program, wait for its shot, end it.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" &
  pid=$!
  for _ in $(seq 1 200); do
    [ -s "$2" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' screenshot "$build/pictrim" "$out"

[ -s "$out" ] || { echo "screenshot: no picture was taken" >&2; exit 1; }
echo "screenshot: $out"
