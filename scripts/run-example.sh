#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs Pictrim's main job on the bundled example: cuts the
# example picture's frames into KiSS cels and writes its palette file and the
# set's KiSS configuration. Installs only what building and cutting need, and
# builds pictrim-cut alone in a folder of its own (build-example), so that a
# build/ of your own is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --example
build=build-example
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPICTRIM_QT=OFF -DPICTRIM_TESTS=OFF -DPICTRIM_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target pictrim-cut
out=${1:-out/example}
rm -rf "$out"
mkdir -p "$out"
cp examples/doll/* "$out"/
echo "== cutting $out/doll.cpn"
"$build"/pictrim-cut --cnf --preview "$out/preview.bmp" "$out/doll.cpn"
echo "== written to $out"
ls -l "$out"
