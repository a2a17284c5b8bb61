#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs Pictrim's main job on the bundled example: cuts the
# example picture's frames into KiSS cels and writes its palette file and the
# set's KiSS configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
out=${1:-out/example}
rm -rf "$out"
mkdir -p "$out"
cp examples/doll/* "$out"/
echo "== cutting $out/doll.cpn"
build/pictrim-cut --cnf --preview "$out/preview.bmp" "$out/doll.cpn"
echo "== written to $out"
ls -l "$out"
