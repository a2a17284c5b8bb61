#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the two pictures that show the example before and after cutting, at
# twice their size: examples/doll-before.png (the picture as painted) and
# examples/doll-after.png (what the window shows after Make cels: each frame
# painted over, its cel's name above it). Needs netpbm (apt-get install netpbm).
#   examples/make-images.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/doll/doll.bmp examples/doll/doll.cpn "$work/"
XDG_CONFIG_HOME="$work/config" "$build/pictrim-cut" --preview "$work/after.bmp" "$work/doll.cpn" \
  >/dev/null
for picture in before:"$work/doll.bmp" after:"$work/after.bmp"; do
  bmptopnm -quiet "${picture#*:}" | pamscale 2 | pnmtopng -quiet >"examples/doll-${picture%%:*}.png"
done
echo "examples/doll-before.png examples/doll-after.png"
